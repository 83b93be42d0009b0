// The fugitive rescue's combat: the figures' eight-way view, the bombs' flight and explosions, the
// bomb-drop place's aim with its fuse, and the rescue mission's spawn and give-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/bang.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/combat/sprite_sheet.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt02_save_the_fugitives.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "tests/game/core/core_fixture.h"

namespace game {
namespace {

using eng::vec3;

// The view is the wrapped d divided by 45, rounded down. For 202.6, d is 225.1 and the view 5.
// Views 5 to 7 have no rows of their own: they mirror rows 3, 2 and 1, which is 8 minus the view.
TEST(SpriteView, EightWaysAroundEachBoundaryWithTheMirroredRows) {
  struct row {
    float cam, own;
    int view, sheet_row;
    bool mirrored;
  };
  // d = cam - own + 22.5; each boundary at 45 k is tested just below and just above.
  const row rows[] = {
      {0, 22.6f, 7, 1, true},
      {0, 22.4f, 0, 0, false},
      {22.4f, 0, 0, 0, false},
      {22.6f, 0, 1, 1, false},
      {67.4f, 0, 1, 1, false},
      {67.6f, 0, 2, 2, false},
      {112.4f, 0, 2, 2, false},
      {112.6f, 0, 3, 3, false},
      {157.4f, 0, 3, 3, false},
      {157.6f, 0, 4, 4, false},
      {202.4f, 0, 4, 4, false},
      {202.6f, 0, 5, 3, true},
      {247.4f, 0, 5, 3, true},
      {247.6f, 0, 6, 2, true},
      {292.4f, 0, 6, 2, true},
      {292.6f, 0, 7, 1, true},
      {337.4f, 0, 7, 1, true},
      {337.6f, 0, 0, 0, false},
      // A difference of exactly 360 is view 0, not a ninth view past the sheet.
      {337.5f, 0, 0, 0, false},
      {90, 472.5f, 0, 0, false},
      // Negative differences wrap once or more.
      {0, 90, 6, 2, true},
      {-400, 0, 7, 1, true},
  };
  for (const row& r : rows) {
    // Wrapping has to cope with more than one turn: a camera at -400 gives d = -377.5, which needs
    // 720 added to become 342.5, view 7.
    const int v = sprite_sheet::eight_way(r.cam, r.own);
    EXPECT_EQ(v, r.view) << r.cam << " " << r.own;
    const sprite_sheet::view s = sprite_sheet::of(v);
    EXPECT_EQ(s.row, r.sheet_row) << r.cam << " " << r.own;
    EXPECT_EQ(s.mirrored, r.mirrored) << r.cam << " " << r.own;
  }
  // The cell: six to a row, the animation column after the view's row; a 6 x 5 sheet.
  EXPECT_EQ(sprite_sheet::frame_of(2, 3.9f), 16);
  eng::vec2 scale, offset;
  // Frames count from 1: row 2 and column 3 give 2 * 6 + 3 + 1 = 16. Texture offsets run from the
  // bottom, so row 2 of 5 from the top starts at 1 - 3/5 = 0.4, and column 3 of 6 at 0.5.
  coin::sheet_cell(16, 6, 5, scale, offset);
  EXPECT_NEAR(offset.x, 0.5f, 1e-6f) << "column 3";
  EXPECT_NEAR(offset.y, 0.4f, 1e-6f) << "row 2 from the top";
}

// ---- in the main scene ----

class fugitive_scene : public ::testing::Test {
 protected:
  core_test::main_scene m;

  // The scene gets 30 frames to settle before the tutorial is marked done and the clock set to
  // full speed, so that what the start-up does cannot undo these values. The frame counts in the
  // tests rely on that speed.
  void SetUp() override {
    m.start();
    m.runner.step(30);
    m.pl().help.main_game = true;
    NUI_menu& nui = *S::NUI;
    nui.pause = false;
    nui.time_scale = nui.time_scaleGO = 1;
  }
  vec3 ahead(float dx, float z) const { return vec3(S::cam_root->transform.position().x + dx, 0.5f, z); }
  // A pooled bomb stays idle until droped is set, so the direction goes in first. A zero direction
  // leaves it in place, which the tests use to hold a chosen distance. Null comes back when the
  // pool hands out nothing.
  bomb* throw_bomb(vec3 at, vec3 dir, bool mega = false) {
    eng::object* o = S::POOL->add_bomb(at, mega);
    bomb* b = o ? o->get_component<bomb>() : nullptr;
    if (!b) return nullptr;
    b->direct = dir;
    b->droped = true;
    return b;
  }
  // cur_bang is the index of the latest explosion in a ring, and % keeps the sign in C++, hence
  // the added n. In a ring of 10, going from 8 to 1 gives -7, then 3. A full turn of n explosions
  // would read as 0.
  int bangs_since(int from) const {
    const int n = static_cast<int>(S::POOL->bangs.size());
    return ((S::POOL->cur_bang - from) % n + n) % n;
  }
  // The run started and nothing else of it stopping or holding the clock (the route's lesson, a wreck):
  // the hero rides.
  bike* ride() {
    player& pl = m.pl();
    pl.help.mt01_first = true;
    pl.leave_tavern();
    m.runner.step(120);
    return pl.Hero_bike.try_get();
  }
  // Called before each step, because the running scene can pause, slow the clock or change the
  // biker's state again at any frame. The pinned speed keeps the hero moving evenly.
  void hold_riding(bike& hv) {
    NUI_menu& nui = *S::NUI;
    nui.pause = false;
    nui.held_time_scale = -1;
    nui.slomo_timer = 0;
    m.pl().Hero_biker->biker_do = biker::_biker_do::ride_bike;
    hv.cur_movement_speed = 5;
  }
  // The riding hero (`v`) picks up a place laid under it; the aim arrow is `arrow`.
  bike* v = nullptr;
  eng::object* arrow = nullptr;
  // Null means that the bike was gone or that the place was not picked up within pick_up's 300
  // frames, so callers must check it before using `arrow`.
  bomb_drop_place* start_aim() {
    v = ride();
    if (!v) return nullptr;
    arrow = m.pl().boom_arrow.try_get();
    bomb_drop_place* d = pick_up(*v);
    return d && d->effect_time > 0 ? d : nullptr;
  }
  bomb_drop_place* pick_up(bike& hv) {
    S::POOL->add_bomb_drop_place(hv.game_object().transform.position(), 0);
    // Slot 0 is the right one only for the first place added in the scene, so pick_up works once a
    // test.
    bomb_drop_place* d = S::POOL->B_drop_place[0].try_get();
    for (int i = 0; i < 300 && d->effect_time == 0; ++i) {
      const vec3 p = hv.game_object().transform.position();
      // The bike moves on every step, so the place is laid under it again each frame until
      // effect_time shows the pick-up.
      d->game_object().transform.set_position(vec3(p.x, 0.125f, p.z));
      hold_riding(hv);
      m.runner.step(1);
    }
    return d;
  }
  // Reuses a pool slot, possibly one that died earlier, so life, body, target and death effect are
  // all put back by hand. The height of `at` is dropped: skeletons stand at 0.
  npc_skeleton* skeleton_at(std::size_t i, vec3 at) {
    npc_skeleton* s = S::POOL->skeleton[i].try_get();
    s->game_object().set_active(true);
    s->game_object().transform.set_position(vec3(at.x, 0, at.z));
    s->lifeC->life = 1;
    s->skelet->set_active(true);
    s->ene_target->set_active(true);
    s->death->set_active(false);
    return s;
  }
};

// At 15 units a second, 60 frames carry the bomb 15 on. The slack of 0.6 covers the two frames
// allowed in the count, a quarter unit each.
TEST_F(fugitive_scene, ADirectedBombThatHitsNothingExplodesAfterASecondFifteenOn) {
  const vec3 from = ahead(5, 40);
  bomb* b = throw_bomb(from, vec3(1, 0, 0));
  ASSERT_NE(b, nullptr);
  b->game_object().transform.set_position(vec3(from.x, 0.4f, from.z));  // low: it does not sink
  const int first = S::POOL->cur_bang;
  int frames = 0;
  // The limit turns a bomb that never goes off into a failed expectation instead of an endless
  // loop.
  while (b->banged == 0 && frames < 200) {
    m.runner.step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 2) << "one second of flight";
  EXPECT_NEAR(b->transform().position().x - from.x, 15, 0.6f);
  EXPECT_EQ(bangs_since(first), 1);
  EXPECT_FALSE(S::POOL->bangs[static_cast<std::size_t>(S::POOL->cur_bang)]->decor) << "a damaging explosion";
  m.runner.step(70);
  EXPECT_FALSE(b->game_object().active_self()) << "off once its after-explosion clock passes 1";
}

TEST_F(fugitive_scene, ABombExplodesOncePerReachedTargetAndKillsTheSkeletons) {
  const vec3 at = ahead(6, 40);
  npc_skeleton* a = skeleton_at(0, at + vec3(0.3f, 0, 0));
  npc_skeleton* c = skeleton_at(1, at + vec3(0.3f, 0, 0.2f));
  m.runner.step(1);
  // The skeletons keep near the way line: throw from where they stand now.
  const vec3 sp = a->transform().position();
  // Both roots are now well within the bomb's trigger distance of 1.125: about 0.5 and 0.54 from
  // where it is put.
  c->game_object().transform.set_position(sp + vec3(0, 0, 0.2f));
  bomb* b = throw_bomb(sp, vec3(1, 0, 0));
  b->game_object().transform.set_position(sp + vec3(-0.3f, 0.4f, 0));
  const int first = S::POOL->cur_bang;
  m.runner.step(2);  // a bomb switched on steps from the next frame
  EXPECT_GT(b->banged, 0);
  EXPECT_EQ(bangs_since(first), 2) << "two targets within reach in one frame: two explosions";
  // The explosions do their damage on their own first frame and the skeletons then react to their
  // lowered life, so the deaths need these extra steps.
  m.runner.step(2);
  EXPECT_LE(a->lifeC->life, 0);
  EXPECT_TRUE(a->death->active_self());
  EXPECT_FALSE(c->ene_target->active_self()) << "a dead skeleton is no longer a target";
  m.runner.step(70);
  EXPECT_FALSE(a->game_object().active_self()) << "its death shows for a second";
}

TEST_F(fugitive_scene, AMegabombReachesTwiceAsFar) {
  struct row {
    bool mega;
    float gap;  // from the target across the road
    bool sets_off;
  };
  // Set off within 0.75 hit_range: 1.125 for a bomb, 2.25 for a megabomb.
  const row rows[] = {{false, 1.0f, true}, {false, 1.3f, false}, {true, 2.1f, true}, {true, 2.4f, false}};
  for (const row& r : rows) {
    const vec3 at = ahead(6, 40);
    npc_skeleton* a = skeleton_at(0, at);
    m.runner.step(1);
    const vec3 sp = a->transform().position();
    // Straight up the road, beside the target by the gap.
    bomb* b = throw_bomb(sp, vec3(0, 0, 0), r.mega);
    b->game_object().transform.set_position(sp + vec3(0, 0.5f, r.gap));
    // Put back on the measured spot, since the skeleton may have walked since and the gaps differ
    // from the limits by little more than a tenth.
    a->game_object().transform.set_position(sp);
    // Long enough that the bomb cannot time out during the two steps; only the target can set it
    // off.
    b->life = 5;
    EXPECT_FLOAT_EQ(b->hit_range, r.mega ? 3.0f : 1.5f);
    m.runner.step(2);
    EXPECT_EQ(b->banged > 0, r.sets_off) << r.mega << " " << r.gap;
    // Bomb and skeleton both go off, so the next row's bomb meets nothing but its own target.
    b->game_object().set_active(false);
    a->game_object().set_active(false);
  }
}

TEST_F(fugitive_scene, ALobbedBombRestsOnItsPointFromLifeOneAndAHalfThenGoesOff) {
  const vec3 from = ahead(4, 40), to = ahead(10, 40);
  eng::object* o = S::POOL->add_bomb(from, false);
  bomb* b = o->get_component<bomb>();
  b->BOMBtype = bomb::_Btype::deployed;
  b->life = 2;
  b->droped_from = from;
  // For a deployed bomb this is the landing point itself, not a direction as for a thrown one.
  b->direct = vec3(to.x, 0, to.z);
  b->droped = true;
  int frames = 0;
  // Life falls by one a second from 2. The flight takes the first half second, so at 1.4 the bomb
  // has been lying on its point for about a tenth of a second.
  while (b->life > 1.4f && frames < 200) {
    m.runner.step(1);
    ++frames;
  }
  EXPECT_NEAR(b->transform().position().x, to.x, 1e-3f) << "on its point from life 1.5";
  EXPECT_EQ(b->banged, 0);
  while (b->banged == 0 && frames < 300) {
    m.runner.step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 3) << "two seconds after the throw";
}

TEST_F(fugitive_scene, OnTheHeroTheBombIsDecorationOnly) {
  player& pl = m.pl();
  v = pl.Hero_bike.try_get();
  ASSERT_NE(v, nullptr);
  v->god_culldown = 0;
  const vec3 hp = v->game_object().transform.position();
  bomb* b = throw_bomb(hp + vec3(-0.3f, 0, 0), vec3(0, 0, 0));
  // With no direction and plenty of life left, nearness to the hero is the only thing that can set
  // it off.
  b->life = 5;
  const int first = S::POOL->cur_bang;
  m.runner.step(2);
  EXPECT_GT(b->banged, 0);
  ASSERT_EQ(bangs_since(first), 1);
  EXPECT_TRUE(S::POOL->bangs[static_cast<std::size_t>(S::POOL->cur_bang)]->decor) << "for show only";
}

TEST_F(fugitive_scene, BeforeTheTutorialIsDoneAPlaceHintsAtHalfSizeAndOnlyTheFirstEverSlowsTheGame) {
  player& pl = m.pl();
  pl.help.main_game = false;
  pl.help.mt08_first_bdp = false;
  NUI_menu& nui = *S::NUI;
  for (int place = 0; place < 2; ++place) {
    nui.slomo_timer = 0;
    // Hint and slow motion are both reset for each place, so what is read after the wait was
    // caused by this place alone.
    nui.plane_girl_mode = NUI_menu::_plane_girl_mode::online_hold;
    const vec3 hp = pl.HeroBikeT->transform.position();
    S::POOL->add_bomb_drop_place(vec3(hp.x + 5, 0, hp.z + 3), 0);
    bomb_drop_place* d = S::POOL->B_drop_place[static_cast<std::size_t>(place)].try_get();
    // The place starts smaller and grows over some frames once the hero is near; 5 ahead is inside
    // the 10 that it needs.
    for (int i = 0; i < 40 && d->transform().local_scale().x < 1; ++i) m.runner.step(1);
    EXPECT_FLOAT_EQ(d->transform().local_scale().x, 1) << "grown within 10 ahead of the hero";
    EXPECT_EQ(nui.plane_girl_mode, NUI_menu::_plane_girl_mode::online_midle)
        << "the guide's hint, place " << place;
    EXPECT_TRUE(pl.help.mt08_first_bdp);
    if (place == 0) {
      EXPECT_GT(nui.slomo_timer, 0) << "the first place ever slows the game";
    } else {
      EXPECT_EQ(nui.slomo_timer, 0) << "later places do not";
    }
    // Switched off so that the first place cannot give the hint on behalf of the second.
    d->game_object().set_active(false);
  }
}

TEST_F(fugitive_scene, ThePickUpSlowsTheWorldHoldsTheHeroAndIgnoresAnEarlyTap) {
  bomb_drop_place* d = start_aim();
  ASSERT_NE(d, nullptr) << "picked up";
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 0.025f);
  ASSERT_TRUE(d->Bomb);
  player& pl = m.pl();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->active_self());
  hold_riding(*v);
  m.runner.step(2);
  // A precondition: the world runs at a fortieth of its speed, so two frames leave the arrow's
  // head short of head_out and the tap below really is early.
  ASSERT_LE(arrow->child(1)->local_position().x, bomb_drop_place::head_out);
  pl.player_action();
  EXPECT_TRUE(arrow->active_self()) << "a tap before the head is out is ignored";
  EXPECT_FLOAT_EQ(v->god_culldown, 0.6f);
  EXPECT_TRUE(v->auto_drift);
}

TEST_F(fugitive_scene, ATapOnceTheHeadIsOutThrowsTheBombAlongTheArrowAndLiftsTheSlowMotion) {
  bomb_drop_place* d = start_aim();
  ASSERT_NE(d, nullptr);
  player& pl = m.pl();
  for (int i = 0; i < 300 && arrow->child(1)->local_position().x <= bomb_drop_place::head_out; ++i) {
    hold_riding(*v);
    m.runner.step(1);
  }
  // The tap hides the arrow at once, but the bomb leaves on the next step, after the arrow has
  // swept a little further.
  pl.player_action();
  EXPECT_FALSE(arrow->active_self());
  hold_riding(*v);
  m.runner.step(1);
  // Along the arrow as that frame's sweep left it.
  const float yaw = arrow->transform.euler_angles().y + 90;
  bomb* b = d->Bomb.try_get();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->droped);
  EXPECT_FALSE(d->active);
  EXPECT_NEAR(b->direct.x, std::sin(yaw * eng::mathf::deg2rad), 1e-4f);
  EXPECT_NEAR(b->direct.z, std::cos(yaw * eng::mathf::deg2rad), 1e-4f);
  EXPECT_TRUE(b->excluded(&v->game_object())) << "never hits the thrower";
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 1);
  EXPECT_FALSE(v->auto_drift);
}

TEST_F(fugitive_scene, TheFuseBurnsOutAboutThreeSecondsAfterTheHeadIsOutAndTheBombGoesOffInTheHand) {
  bomb_drop_place* d = start_aim();
  ASSERT_NE(d, nullptr);
  player& pl = m.pl();
  const int hearts = static_cast<int>(pl.hero_lifes.size());
  // Stays -1 until the head is out, and the later assertion uses that to tell a fuse that was
  // never lit from one that burned at the wrong pace.
  float armed_at = -1;
  for (int i = 0; i < 900 && d->active; ++i) {
    hold_riding(*v);
    m.runner.step(1);
    if (armed_at < 0 && arrow->child(1)->local_position().x > bomb_drop_place::head_out)
      armed_at = eng::time::unscaled_time();
    // Checked only while aiming, since the explosion itself ends the aim and leaves a protection
    // of 1.
    if (d->active) {
      EXPECT_FLOAT_EQ(v->god_culldown, 0.6f) << "held invulnerable while aiming";
    }
  }
  ASSERT_GE(armed_at, 0) << "the head slid out in the slowed world";
  EXPECT_FALSE(d->active);
  // The fuse burns in real time, so it is measured with the unscaled clock; the slowed one would
  // show only a fortieth of it.
  EXPECT_NEAR(eng::time::unscaled_time() - armed_at, 0.18f / bomb_drop_place::fuse_burn, 0.1f);
  EXPECT_GT(d->Bomb->banged, 0) << "exploded in the hand";
  EXPECT_FLOAT_EQ(S::NUI->time_scale, 1);
  EXPECT_FALSE(v->auto_drift);
  EXPECT_FALSE(arrow->active_self());
  if (hearts > 0) {
    // The blast costs a heart although the protection stood at 0.6 all through the aim: a bomb in
    // the hand goes through it.
    EXPECT_EQ(static_cast<int>(pl.hero_lifes.size()), hearts - 1);
    EXPECT_FLOAT_EQ(v->god_culldown, 1) << "invulnerable after the blast";
  } else {
    EXPECT_TRUE(v->crashed());
  }
}

// Each direction gets its own mission object, driven through add_fugitive and update. A fugitive
// running ahead brings a drop place and a leeway of 10; one running back brings no place and a
// leeway of 15.
TEST_F(fugitive_scene, TheMissionSpawnsCountsABadEventAndGivesUpByDirection) {
  levels& lv = m.lv();
  for (int dir = 0; dir < 2; ++dir) {
    eng::object* o = eng::scene::create_object("rescue");
    // Driven by hand, never stepped: the scene's own mission runs meanwhile.
    auto* ms = o->add_component<mt02_save_the_fugitives>();
    const int bad = tovik::decod(m.pl().cur_stat.bad);
    // Draw until the fugitive runs the way wanted.
    npc_scared* f = nullptr;
    int place_slot = 0;
    // The direction is drawn at random, so drawing repeats up to 40 times. Each pass clears the
    // mission's fugitive and the old one's pursuers, and may raise the bad count, which is why
    // that is checked as at least one more.
    for (int tries = 0; tries < 40; ++tries) {
      // cur_B_drop_place is the slot that the next place will take, so the value from before the
      // call is where a new place ends up.
      place_slot = S::POOL->cur_B_drop_place;
      ms->fugitive_count = 1;
      ms->fugitive = nullptr;
      if (npc_scared* old = ms->fugitive_S.try_get()) old->persecutors.clear();
      ms->add_fugitive();
      f = ms->fugitive_S.try_get();
      ASSERT_NE(f, nullptr);
      if ((f->npc_do == npc_scared::_npc_do::run_bottom) == (dir == 1)) break;
    }
    EXPECT_GE(tovik::decod(m.pl().cur_stat.bad), bad + 1);
    EXPECT_EQ(f->persecutors.size(), 5u);
    if (dir == 0) {
      // Running ahead: a drop place six behind it on the way line.
      ASSERT_NE(S::POOL->cur_B_drop_place, place_slot);
      const bomb_drop_place* d = S::POOL->B_drop_place[static_cast<std::size_t>(place_slot)].try_get();
      EXPECT_TRUE(d->active);
      EXPECT_NEAR(d->transform().position().x, f->transform().position().x - 6, 1.01f);
    } else {
      EXPECT_EQ(S::POOL->cur_B_drop_place, place_slot) << "none for a fugitive running back";
    }
    EXPECT_FLOAT_EQ(ms->give_up_leeway(), dir == 1 ? 15.0f : 10.0f);
    // Given up once the camera passes it by the leeway.
    const float fx = f->transform().position().x;
    // Half a unit past the leeway: 10.5 or 15.5 ahead of the fugitive.
    S::cam_root->transform.set_position(vec3(fx + ms->give_up_leeway() + 0.5f, 0, 0));
    ms->fugitive_count = 1;  // another still to come: the mission goes on instead of handing over
    ms->update();
    EXPECT_FALSE(ms->fugitive) << dir;
    EXPECT_TRUE(f->persecutors.empty());
    EXPECT_FALSE(f->game_object().active_self());
    (void)lv;
    ms->fugitive_count = 0;
    eng::scene::destroy_immediate(o);
  }
}

TEST_F(fugitive_scene, FiveKillsInOneFrameAreAStrikeAndTheFugitiveRejoicesThenStands) {
  npc_scared* f = S::POOL->add_npc_scared();
  ASSERT_NE(f, nullptr);
  f->game_object().set_active(true);
  const vec3 at = ahead(6, 40);
  f->game_object().transform.set_position(vec3(at.x, 0, at.z));
  f->npc_do = npc_scared::_npc_do::run_top;
  // The fugitive compares the living pursuers with this earlier count, so going from 5 to 0 in one
  // frame reads as five kills at once.
  f->old_skeleton_count = 5;
  f->gladness_timer = 0;
  f->persecutors.clear();
  // The five stand 2 to 6 units behind the fugitive, one unit apart.
  for (std::size_t i = 0; i < 5; ++i) f->persecutors.push_back(skeleton_at(i, at - vec3(2 + i, 0, 0)));
  m.runner.step(2);
  // Read after the two settling steps, so that the difference below holds only what the frame of
  // the kills brought in.
  const int score = m.pl().current_score;
  for (const auto& s : f->persecutors) s->lifeC->life = 0;
  m.runner.step(1);
  EXPECT_EQ(f->npc_do, npc_scared::_npc_do::gladness);
  const int strike = m.pl().current_score - score;
  EXPECT_GT(strike, 0);
  // The joy: three jumps over 1080 degrees at 500 a second, then it stands.
  m.runner.step(140);
  EXPECT_EQ(f->npc_do, npc_scared::_npc_do::stay);
  EXPECT_FLOAT_EQ(f->walk_phase, 4);
  // The jumps lift the mesh, not the root, so the mesh has to be back at its standing height once
  // the joy ends.
  EXPECT_NEAR(f->mesh->transform.local_position().y, npc_scared::stand_height, 1e-5f);
}

}  // namespace
}  // namespace game
