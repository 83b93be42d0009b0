// The giant general on the ride world: its mission's level table, the bombs on its feet, its feet's hit
// boxes and the sword's wave on the hero, the legs' bend, the first run's exit (once) and the crown it
// drops, which waits for the tap on its photo card.
#include <gtest/gtest.h>

#include <string>

#include "content/templates/build_parts.h"
#include "content/templates/missions/general_looks.h"
#include "content/templates/missions/mission_templates.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/bomb.h"
#include "game/missions/mt09_general.h"
#include "game/missions/mt09_general_parts.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/missions/mt_turn.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace {

using eng::vec3;
using game::mt09_general;
using game::mt09_general_skeleton;

// Everything stands ready after construction, but the general is not placed until wake(). Tests
// that set steps2attak on the mission must do so before wake(), which copies it.
struct general_world {
  ride_test::world w;
  mt09_general_skeleton* m = nullptr;
  mt09_general* g = nullptr;
  game::bomb* b = nullptr;

  // False makes it the first run, where the general leaves by the exit that the tutorial test
  // checks.
  explicit general_world(bool main_game = true) {
    w.build();
    w.runner.build([&] {
      eng::object* root = eng::scene::create_object("pool_objects");
      content::build_general(*w.po, root);
      g = w.po->general.try_get();
      eng::object* o = eng::instantiate(content::mission_template("mt09_general_skeleton"), vec3(0),
                                        eng::quat(1, 0, 0, 0), nullptr);
      m = o->get_component<mt09_general_skeleton>();
      m->feed_road = false;
      w.lv->current_mission = o;
      w.lv->last_mission = o;
      eng::object* bo = eng::scene::create_object("bomb");
      b = bo->add_component<game::bomb>();
      w.pl->help.main_game = main_game;
    });
    w.runner.step(1);
  }
  // The general woken at x, as the mission does it.
  void wake(float x) {
    // The general gets its mission before it is restarted and switched on. The step count is
    // copied last, so it holds whatever the restart sets.
    g->_GS = m;
    g->game_object().transform.set_position(vec3(x, 0, 0));
    g->restart_general();
    g->game_object().set_active(true);
    g->steps2attak = m->steps2attak;
  }
  // The object and both stored positions get the same point, so the foot is at rest; a differing
  // old position would leave it in the middle of a stride.
  void put_foot(int i, vec3 at) {
    g->step[static_cast<std::size_t>(i)].GO->transform.set_position(at);
    g->step[static_cast<std::size_t>(i)].pos = at;
    g->step[static_cast<std::size_t>(i)].old_pos = at;
  }
  // The point on the foot that bombs are measured against, which is not the same as the foot
  // object's own position.
  vec3 root_of(int i) const { return g->step[static_cast<std::size_t>(i)].root->transform.position(); }
};

// Levels 0 and 1 share a row, as do 6 and 9, so the table is held at both ends. The sword comes at
// 2, the third life at 4 and the walls at 5.
TEST(GeneralMission, TheLevelTableByRow) {
  struct row {
    int level;
    bool sword;
    int lives, steps;
    bool walls;
  };
  for (const row r : {row{0, false, 1, 1, false}, row{1, false, 1, 1, false}, row{2, true, 2, 1, false},
                      row{3, true, 2, 2, false}, row{4, true, 3, 3, false}, row{5, true, 3, 3, true},
                      row{6, true, 3, 4, true}, row{9, true, 3, 4, true}}) {
    const mt09_general_skeleton::level_row t = mt09_general_skeleton::level_table(r.level);
    EXPECT_EQ(t.using_sword, r.sword) << r.level;
    EXPECT_EQ(t.gen_lifes, r.lives) << r.level;
    EXPECT_EQ(t.steps2attak, r.steps) << r.level;
    EXPECT_EQ(t.walls, r.walls) << r.level;
  }
}

TEST(GeneralBombs, AFootTakesALifeAMegabombTwoAndOneBombCanHitBothFeet) {
  struct row {
    bool mega;
    bool both_feet;
    int lives_before, lives_after;
  };
  // Damage is one per foot, doubled for a megabomb, and lives stop at 0: a megabomb on both feet
  // would take 4 from 3 and leaves 0. The last row starts with no lives, where a bomb must do
  // nothing.
  for (const row r : {row{false, false, 3, 2}, row{true, false, 3, 1}, row{false, true, 3, 1},
                      row{true, true, 3, 0}, row{true, false, 1, 0}, row{false, false, 0, 0}}) {
    // The row's values are put into the failure message, since the checks inside the loop look the
    // same for each row.
    SCOPED_TRACE(std::to_string(r.mega) + " " + std::to_string(r.both_feet) + " " +
                 std::to_string(r.lives_before));
    general_world gw;
    gw.wake(20);
    gw.put_foot(0, vec3(30, 0, -1));
    // Unless both feet are to be hit, the second stands 4 further along z, well outside the bomb's
    // reach.
    gw.put_foot(1, r.both_feet ? vec3(30, 0, -1) : vec3(30, 0, 3));
    gw.m->gen_cur_lifes = r.lives_before;
    gw.g->pain = 0;
    // The reset picks the kind of bomb and comes first, so it cannot undo the dropped flag or the
    // position set after it.
    gw.b->reset_bomb(r.mega);
    gw.b->droped = true;
    gw.b->transform().set_position(gw.root_of(0));
    gw.m->bomb_flying(*gw.b);
    EXPECT_EQ(gw.m->gen_cur_lifes, r.lives_after);
    // Pain was cleared above, so a 1 can only come from this bomb, and it appears only if there
    // was a life to lose.
    EXPECT_EQ(gw.g->pain, r.lives_before > 0 ? 1.0f : 0.0f);
    EXPECT_EQ(gw.b->banged > 0, r.lives_before > 0) << "the bomb explodes only on a hit";
  }
}

TEST(GeneralBombs, ABombBesideTheFootOrAboveItMisses) {
  general_world gw;
  gw.wake(20);
  gw.put_foot(0, vec3(30, 0, 0));
  gw.put_foot(1, vec3(30, 0, 3));
  gw.b->reset_bomb(false);
  gw.m->gen_cur_lifes = 3;
  // The hit point's reach is 0.99; the box round the foot 0.69 across, 0.75 in height, 1.8 along.
  for (const vec3 at : {vec3(30.36f, 0.5f, 1.1f), vec3(30.36f, 1.6f, 0), vec3(32.2f, 0.5f, 0)}) {
    // With the hit point 0.36 ahead of the foot, the first bomb is 1.1 to the side, beyond both
    // 0.69 and 0.99. The last is 32.2 - 30.36 = 1.84 along, just over 1.8. Since all of them miss,
    // the same bomb can be used again.
    gw.b->transform().set_position(at);
    gw.m->bomb_flying(*gw.b);
    EXPECT_EQ(gw.m->gen_cur_lifes, 3) << at.x << " " << at.y << " " << at.z;
  }
  // Inside the box, though farther than 0.99 from the hit point.
  gw.b->transform().set_position(vec3(31.9f, 0.5f, 0));
  // This one is 31.9 - 30.36 = 1.54 along: too far for the hit point's reach of 0.99 but within
  // the box's 1.8, so either test alone is enough for a hit.
  gw.m->bomb_flying(*gw.b);
  EXPECT_EQ(gw.m->gen_cur_lifes, 2);
}

TEST(GeneralFeet, AVehicleUnderAFootLosesOneHeartAndIsSteeredAway) {
  general_world gw;
  gw.wake(-40);
  // Two hearts are given so that exactly one lost leaves one, and a second loss would show.
  gw.w.give_heart();
  gw.w.give_heart();
  // The sideways limit lies between these cases: 0.6 apart touches even at 1.9 along, while 0.75
  // apart does not at only 0.3 along. A foot 1.3 up is clear of the vehicle.
  EXPECT_TRUE(game::mt09_stopa_collider::touches(vec3(10, 0, 0.3f), vec3(11.9f, 0, -0.3f))) << "the long box";
  EXPECT_FALSE(game::mt09_stopa_collider::touches(vec3(10, 0, 0.75f), vec3(10.3f, 0, 0))) << "beside it";
  EXPECT_FALSE(game::mt09_stopa_collider::touches(vec3(10, 1.3f, 0), vec3(10, 0, 0))) << "a lifted foot";
  // A foot planted where the hero rides, the vehicle heading into it (-45 drives toward +z).
  gw.w.hv->movement_angle = -45;
  gw.w.hv->cur_movement_speed = 4;
  const vec3 hp = gw.w.hv->game_object().transform.position();
  // The first foot covers the hero with its centre 0.3 toward +z. The second is 3 further out, so
  // only one foot can do harm.
  for (int i = 0; i < 2; ++i)
    gw.put_foot(i, vec3(hp.x - 0.36f, 0, hp.z + 0.3f + 3.0f * static_cast<float>(i)));
  gw.g->phase = 0;
  gw.w.runner.step(1);
  EXPECT_EQ(gw.w.pl->hero_lifes.size(), 1u);
  EXPECT_EQ(gw.w.hv->movement_angle, 45) << "the vehicle is on the foot's -z side: steered toward -z";
  // One slowing gives 4 * 0.45 = 1.8. A second would give 0.81, which is outside the tolerance.
  EXPECT_NEAR(gw.w.hv->cur_movement_speed, 4 * 0.45f, 0.3f) << "heading into the foot: slowed once";
  for (int i = 0; i < 20; ++i) {
    // The vehicle is put back each frame, or it would steer out from under the foot and the test
    // would no longer prove the protection.
    gw.w.hv->game_object().transform.set_position(hp);
    gw.w.runner.step(1);
  }
  EXPECT_EQ(gw.w.pl->hero_lifes.size(), 1u) << "invulnerable while it stays under the foot";
}

TEST(GeneralLegs, TheBendReachesTheFootWithTwoEqualBones) {
  // The angle between thigh and the line to the foot is acos(d / 2 / bone). For distance 5 and
  // bone 5 that is acos(0.5) = 60 degrees, for 10 it is 0, and 12 must be held at 0 because no
  // angle reaches that far.
  EXPECT_NEAR(game::mt09_leg_ik::bend(10, 5), 0, 1e-3f) << "stretched";
  EXPECT_NEAR(game::mt09_leg_ik::bend(12, 5), 0, 1e-3f) << "beyond reach: straight toward the foot";
  EXPECT_NEAR(game::mt09_leg_ik::bend(5, 5), 60, 1e-3f);
  general_world gw;
  gw.wake(20);
  gw.w.runner.step(30);
  // The shin's end lands on the foot's ankle.
  for (int i = 0; i < 2; ++i) {
    const eng::object* hip = (i == 0 ? gw.g->leg_R : gw.g->leg_L).try_get();
    // The knee is two levels below the hip in the object tree, so rearranging the leg's objects
    // breaks this lookup.
    const eng::object* knee =
        hip->transform.child(0)->child(0) ? &hip->transform.child(0)->child(0)->game_object() : nullptr;
    ASSERT_NE(knee, nullptr);
    const vec3 k = knee->transform.position();
    const vec3 ankle = gw.g->step[static_cast<std::size_t>(i)].GO->transform.position() + vec3(0.7f, 1.5f, 0);
    // The thigh is measured from hip to knee and its length reused for the shin, which is right
    // only while both bones are equal.
    const float a = eng::mathf::distance(hip->transform.position(), k);
    // The shin runs along the knee's -y for the same length.
    const vec3 end = k - knee->transform.up() * a;
    EXPECT_LT(eng::mathf::distance(end, ankle), 0.3f) << i;
  }
}

TEST(GeneralTutorial, TheExitRunsOnceWhenTheGiantIsAlsoWithinFive) {
  general_world gw(false);
  // The running mission is first in the order. One hand-over removes it and leaves two entries; a
  // second would also drop the turn and leave one.
  gw.w.lv->missions_order = {&content::mission_template("mt09_general_skeleton"),
                             &content::mission_template("mt_turn_right"),
                             &content::mission_template("mt01_route")};
  gw.m->steps2attak = 1;
  const vec3 hp = gw.w.hero->transform.position();
  // The giant starts 3 behind the hero, inside the distance of 5 where a second cause for the exit
  // applies in the same frame.
  gw.wake(hp.x - 3);
  gw.g->active = true;
  gw.g->phase = 0.85f;
  gw.w.runner.step(1);
  EXPECT_FALSE(gw.g->active);
  ASSERT_NE(game::levels::kind_of<game::mt_turn>(gw.w.lv->current_mission), nullptr)
      << "one hand-over: the turn connector runs, it is not skipped";
  EXPECT_EQ(gw.w.lv->missions_order.size(), 2u);
}

}  // namespace

namespace {

// Pictures next to the test binary: the giant mid-stride over the road and its crown falling.
TEST(GeneralPictures, MidStrideAndTheCrownFalling) {
  // The offscreen target is set up before any object exists, and machines without a graphics
  // context skip the test instead of failing.
  if (!eng::render_system::use_offscreen(960, 540)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  general_world gw;
  eng::object* ground = eng::scene::create_object("ground");
  // The ground lies slightly below height 0, so it does not share a plane with anything drawn at
  // road height.
  ground->transform.set_position(vec3(0, -0.01f, 0));
  auto mat = std::make_shared<eng::material>("lit");
  mat->set_color(eng::color::hex(0xc9a46a));
  content::build_parts::look(*ground, eng::primitives::plane(eng::vec2(400, 12)), mat);
  eng::object* co = eng::scene::create_object("shot_camera");
  co->tag = "MainCamera";
  auto* c = co->add_component<eng::camera>();
  c->field_of_view = 55;
  c->background_color = eng::color::hex(0x7fbf5a);
  auto look = [&](vec3 from, vec3 at) {
    co->transform.set_position(from);
    co->transform.look_at(at);
  };
  // Walking: the hero ahead, the giant catching up, a foot in the air.
  gw.w.hv->game_object().transform.set_position(vec3(30, 0, 0.5f));
  gw.wake(5);
  gw.g->active = true;
  gw.m->first_loc = true;
  // The loop stops in a narrow part of the stride once the first foot is past x 20. The hero is
  // held at x 30 so that the giant comes up to him, and 600 frames bound the wait.
  for (int i = 0; i < 600 && !(gw.g->phase > 0.3f && gw.g->phase < 0.4f && gw.g->step[0].pos.x > 20); ++i) {
    gw.w.hv->game_object().transform.set_position(vec3(30, 0, 0.5f));
    gw.w.runner.step(1);
  }
  const vec3 g = gw.g->transform().position();
  look(g + vec3(-14, 14, -16), g + vec3(6, 3, 0));
  // A frame has to be drawn after the camera moves, or the picture would show the view from
  // before.
  gw.w.runner.step(1);
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("general_mid_stride.png"));

  // Beaten: the crown comes down in front of the hero.
  gw.m->using_crown = true;
  // The crown is enabled before the lives reach 0, so it is already allowed when the defeat is
  // noticed.
  gw.m->gen_cur_lifes = 0;
  for (int i = 0; i < 1000 && gw.g->crown_fall_phase < 0.24f; ++i) gw.w.runner.step(1);
  const vec3 cr = gw.g->big_crown.GO->transform.position();
  // The camera aims at 0.6 of the crown's height, below the crown itself, to bring the ground
  // beneath it into view.
  look(cr + vec3(-9, 0, -9), vec3(cr.x, cr.y * 0.6f, 0));
  gw.w.runner.step(1);
  EXPECT_TRUE(gw.g->big_crown.GO->active_self());
  EXPECT_GT(gw.g->big_crown.GO->transform.position().y, 1.5f) << "still falling";
  ASSERT_TRUE(eng::render_system::instance().save_screenshot("general_crown_falling.png"));
}

}  // namespace
