// The enemy-life rule every weapon writes through, the pooled explosion and the hero's hit rule with the
// variants of each hazard.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/bang.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/road/levels.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace game {
namespace {

using eng::vec3;

// An enemy root with its record and a tagged child at `at`.
npc_life* enemy(vec3 at) {
  eng::object* o = eng::scene::create_object("enemy");
  auto* l = o->add_component<npc_life>();
  eng::object* t = eng::scene::create_object("target", o);
  // Weapons look for this tag but write the record on the tagged object's parent, so the pair of
  // root with npc_life and child with the tag is what makes an enemy hittable.
  t->tag = npc_life::target_tag;
  // The child has no offset of its own, so moving the root puts the target at `at` as well.
  o->transform.set_position(at);
  return l;
}

void expect_vec(vec3 got, vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// The blow decides the direction and the length. With the enemy at (1, 2, 0), an explosion at the
// origin cuts the height to a quarter, 2 to 0.5, before normalizing, then doubles: about (1.79,
// 0.89, 0). Contact keeps the true direction at length 1, and a shot keeps it at length 2.
TEST(EnemyLife, EveryWeaponWritesTheRecordByOneRule) {
  struct row {
    const char* weapon;
    vec3 at;
    float life_before;
    float life_after;
    vec3 death_vel;
  };
  // Its length is about 2.24, inside both the explosion's 3.75 and the contact's 3, so reach plays
  // no part in these rows.
  const vec3 d(1, 2, 0);
  const row rows[] = {
      {"explosion", d, 1, 0, 2.0f * eng::mathf::normalized(vec3(1, 0.5f, 0))},
      {"contact", d, 1, 0, eng::mathf::normalized(d)},
      {"shot", d, 1, 0, 2.0f * eng::mathf::normalized(d)},
      {"shot", d, 3, 2, 2.0f * eng::mathf::normalized(d)},  // the gun lowers life by one a shot
      {"explosion", d, 0, 0, 2.0f * eng::mathf::normalized(vec3(1, 0.5f, 0))},  // the dead are hit again
  };
  for (const row& r : rows) {
    // A new runner for each row keeps the enemy of the row before out of the search; kill_near
    // must then count exactly one hit.
    eng::test_runner t;
    npc_life* l = nullptr;
    t.build([&] { l = enemy(r.at); });
    l->life = r.life_before;
    // A shot is given the target child, not the root, and has to find the record from there.
    eng::object* target = &l->game_object().transform.children().front()->game_object();
    ASSERT_NE(target, nullptr);
    const std::string w = r.weapon;
    if (w == "explosion") {
      EXPECT_EQ(npc_life::kill_near(vec3(0), 3.75f, npc_life::blow::away), 1);
    } else if (w == "contact") {
      EXPECT_EQ(npc_life::kill_near(vec3(0), 3, npc_life::blow::contact), 1);
    } else {
      EXPECT_TRUE(npc_life::shoot(target, vec3(0)));
    }
    EXPECT_FLOAT_EQ(l->life, r.life_after) << r.weapon;
    expect_vec(l->death_vel, r.death_vel, r.weapon);
  }
}

TEST(EnemyLife, ReachIsStrictAndSwitchedOffTargetsAreNeverHit) {
  eng::test_runner t;
  npc_life *edge = nullptr, *inside = nullptr, *hidden = nullptr;
  t.build([&] {
    edge = enemy(vec3(3.75f, 0, 0));
    inside = enemy(vec3(0, 0, 3.7499f));
    hidden = enemy(vec3(1, 0, 0));
  });
  // Only the tagged child goes off while the root and its record stay active, so it is the state
  // of the target itself that spares this enemy, one unit from the centre.
  hidden->game_object().transform.children().front()->game_object().set_active(false);
  EXPECT_EQ(npc_life::kill_near(vec3(0), 3.75f, npc_life::blow::away), 1);
  EXPECT_EQ(edge->life, 1) << "exactly at the range survives";
  EXPECT_EQ(inside->life, 0);
  EXPECT_EQ(hidden->life, 1);
}

// A tagged object without a record on its parent was written through blindly; now every weapon leaves it
// alone and the first one is logged once.
TEST(EnemyLife, ATargetWithoutARecordIsLeftAloneAndLoggedOnce) {
  eng::test_runner t;
  eng::object *orphan = nullptr, *root_target = nullptr;
  npc_life* real = nullptr;
  t.build([&] {
    // Two ways to lack a record: this target has a parent without npc_life, the loose one below
    // has no parent at all. Both stand at the origin, well inside the reach of 2.
    orphan = eng::scene::create_object("target", eng::scene::create_object("prop"));
    orphan->tag = npc_life::target_tag;
    root_target = eng::scene::create_object("loose_target");
    root_target->tag = npc_life::target_tag;
    real = enemy(vec3(0.5f, 0, 0));
  });
  // The flag is static and outlives a scene, so an earlier test could have used up the one warning
  // already.
  npc_life::missing_logged = false;
  eng::log_capture log;
  EXPECT_EQ(npc_life::kill_near(vec3(0), 2, npc_life::blow::away), 1);
  // The enemy died in the call before, yet it counts again, since a blow does not skip the dead.
  // The two targets without a record add nothing to either count.
  EXPECT_EQ(npc_life::kill_near(vec3(0), 2, npc_life::blow::contact), 1);
  EXPECT_FALSE(npc_life::shoot(orphan, vec3(0)));
  EXPECT_FALSE(npc_life::shoot(nullptr, vec3(0)));
  EXPECT_EQ(real->life, 0) << "the real enemy beside it is still hit";
  EXPECT_EQ(log.count(eng::log_level::warning), 1);
  EXPECT_TRUE(log.contains("npc_life"));
}

// One explosion object serves every case, switched on again by arm() as the pool would do it. The
// globals S::LVLS and S::AU point into this fixture's scene, so TearDown clears them before the
// runner goes and no later test meets a dangling pointer.
class bang_fixture : public ::testing::Test {
 protected:
  eng::test_runner t;
  levels* lv = nullptr;
  _audio* au = nullptr;
  bang* b = nullptr;
  eng::object* mark = nullptr;
  npc_life* near = nullptr;

  void SetUp() override {
    t.build([&] {
      lv = eng::scene::create_object("levels")->add_component<levels>();
      // Switched off, it serves only as the holder of cur_zone_type, which the explosion reads to
      // decide on its surface mark.
      lv->set_enabled(false);
      au = eng::scene::create_object("audio")->add_component<_audio>();
      au->set_enabled(false);  // the count is read here, not played
      eng::object* o = eng::scene::create_object("bang");
      // Off before the component is added, so that its switch-on work waits for arm(), when waterB
      // and the globals are in place.
      o->set_active(false);
      b = o->add_component<bang>();
      mark = eng::scene::create_object("waterB");
      mark->set_active(false);
      b->waterB = mark;
      // About 2.24 from the origin, so a damaging explosion armed there reaches it.
      near = enemy(vec3(2, 0, 1));
    });
    S::LVLS = lv;
    S::AU = au;
  }
  void TearDown() override {
    S::LVLS = nullptr;
    S::AU = nullptr;
  }
  // What add_bang does.
  void arm(vec3 at, bool decor, bool mega) {
    // The order matters. Switching on reads megabang and the position at once, for the sound count
    // and the mark, so both come first. decor and timer are read on the next step, so they may
    // follow. Going off before on makes an explosion that is still showing start afresh.
    b->megabang = mega;
    b->game_object().transform.set_position(at);
    b->game_object().set_active(false);
    b->game_object().set_active(true);
    b->decor = decor;
    // A timer of 1 marks the first frame, the only one that does damage; any lower value means the
    // explosion has already been running.
    b->timer = 1;
  }
};

TEST_F(bang_fixture, DamagesOnlyOnItsFirstFrameThenShowsOutAndSwitchesOff) {
  arm(vec3(0), false, false);
  t.step(1);
  EXPECT_EQ(near->life, 0);
  // Revived by hand within reach of an explosion that still shows, so any later damage would bring
  // the life back to 0.
  near->life = 1;  // a new enemy walks into the fire
  t.step(10);
  EXPECT_EQ(near->life, 1) << "only the first frame hurts";
  t.step_seconds(1.4f);
  EXPECT_FALSE(b->game_object().active_self()) << "about 1.33 s of game time";
}

TEST_F(bang_fixture, DecorAndUnarmedExplosionsHurtNothing) {
  arm(vec3(0), true, false);
  t.step(1);
  EXPECT_EQ(near->life, 1);
  EXPECT_EQ(au->bang_count, 1) << "decoration still counts toward the sound";
  // Switched on again without add_bang: the timer from the last use is below 1.
  b->game_object().set_active(false);
  // With decoration ruled out, only the timer of 0.5 can hold the damage back.
  b->decor = false;
  b->timer = 0.5f;
  b->game_object().set_active(true);
  t.step(1);
  EXPECT_EQ(near->life, 1);
}

TEST_F(bang_fixture, CountsTowardTheFramesOneSoundAndMarksTheSurfaceOutsideTheAir) {
  struct row {
    int ordinary;
    bool mega;
    int count;
  };
  for (const row& r : {row{1, false, 1}, row{2, false, 2}, row{3, false, 3}, row{0, true, 3}}) {
    // The audio component is switched off, so the count has to be cleared by hand between rows.
    au->bang_count = 0;
    // Each arm() of the same object counts again, so three plain ones add up to 3, the same as a
    // single mega one.
    for (int i = 0; i < r.ordinary; ++i) arm(vec3(0), true, false);
    if (r.mega) arm(vec3(0), true, true);
    EXPECT_EQ(au->bang_count, r.count);
    // One sound for the frame: the plain one up to 2, the mega one from 3.
    EXPECT_EQ(au->bang_count >= 3, r.ordinary >= 3 || r.mega);
  }
  arm(vec3(4, 2, -3), true, false);
  EXPECT_TRUE(mark->active_self());
  // The mark takes x and z from the explosion but a fixed height of -0.25, whatever the
  // explosion's own height, here 2.
  expect_vec(mark->transform.position(), vec3(4, -0.25f, -3), "mark on the surface");
  lv->cur_zone_type = levels::zones_types::air;
  arm(vec3(4, 2, -3), true, false);
  EXPECT_FALSE(mark->active_self());
  S::LVLS = nullptr;
  // Shown by hand first, so that finding it hidden below proves that switching on hid it.
  mark->set_active(true);
  arm(vec3(0), true, false);
  EXPECT_FALSE(mark->active_self()) << "without the run director the mark hides";
}

// Every riding vehicle kills what it touches, whoever rides it and whatever its god.
TEST(EnemyLife, ARidingVehicleKillsTargetsWithinItsReach) {
  ride_test::world w;
  w.build();
  npc_life *touched = nullptr, *beyond = nullptr;
  w.runner.build([&] {
    touched = enemy(vec3(0.3f, 0.5f, 0.4f));
    beyond = enemy(vec3(0, 0.5f, 1.5f));
  });
  // God mode guards the vehicle from hits and has no say in what the vehicle kills.
  w.hv->god = true;
  w.runner.step(1);
  const vec3 from = w.hv->game_object().transform.position();
  EXPECT_EQ(touched->life, 0);
  // Unit length, as for any contact blow, not the doubled push of a shot or an explosion. The
  // direction starts at the vehicle's position.
  expect_vec(touched->death_vel, eng::mathf::normalized(vec3(0.3f, 0.5f, 0.4f) - from),
             "away from the vehicle");
  EXPECT_EQ(beyond->life, 1);
}

// ---- the hero's hit rule ----

struct flash_counter {
  // The same objects are held here and in the pool's hit_obstacles, so the flashes a hit switches
  // on can be counted from outside.
  std::vector<eng::object*> flashes;
  void add_to(ride_test::world& w) {
    w.runner.build([&] {
      for (int i = 0; i < 4; ++i) {
        eng::object* f = eng::scene::create_object("hit_flash");
        f->set_active(false);
        w.po->hit_obstacles.push_back(f);
        flashes.push_back(f);
      }
    });
  }
  int shown() const {
    int n = 0;
    for (eng::object* f : flashes) n += f->active_self() ? 1 : 0;
    return n;
  }
};

// Each row is one hit in a world of its own: hearts, protection and god go in, and the result, the
// hearts left, the protection, the flashes and the fire come out. A lost heart sets the protection
// to 1, while a hit on a protected hero without hearts lifts it from 0.1 to 0.3.
TEST(HitVariants, Table) {
  using v = player::hit_variant;
  using r = player::hit_result;
  // Rows name the variant instead of holding it, because a flying bomb's variant is built from the
  // vehicle of the row's own world.
  enum class kind { plain, wall, wall_contact, flying_bomb, in_hand, sword, train_car, lava };
  struct row {
    const char* name;
    kind k;
    int hearts;
    float god_culldown;
    bool god;
    bool crashed_before;
    r result;
    int hearts_after;
    // Not compared when the hit wrecks the hero or when he was a wreck before it.
    float god_after;
    int flashes;
    bool burning;
  };
  const row rows[] = {
      {"shell, a heart", kind::plain, 1, 0, false, false, r::heart_lost, 0, 1, 1, false},
      {"shell, already protected", kind::plain, 1, 0.6f, false, false, r::protected_hit, 1, 0.6f, 0, false},
      {"shell, no heart but protected", kind::plain, 0, 0.1f, false, false, r::protected_hit, 0, 0.3f, 0,
       false},
      {"shell, no heart", kind::plain, 0, 0, false, false, r::wrecked, 0, 0, 0, false},
      {"shell ignores god", kind::plain, 1, 0, true, false, r::heart_lost, 0, 1, 1, false},
      {"wall wreck flashes", kind::wall, 0, 0, false, false, r::wrecked, 0, 0, 1, false},
      {"wall trigger, a heart", kind::wall_contact, 1, 0, false, false, r::heart_lost, 0, 1, 1, false},
      {"wall trigger wreck", kind::wall_contact, 0, 0, false, false, r::wrecked, 0, 0, 1, false},
      {"flying bomb, a heart", kind::flying_bomb, 1, 0, false, false, r::heart_lost, 0, 1, 0, true},
      {"flying bomb skips god", kind::flying_bomb, 1, 0, true, false, r::ignored, 1, 0, 0, false},
      {"bomb in hand through protection", kind::in_hand, 1, 0.8f, false, false, r::heart_lost, 0, 1, 0, true},
      {"bomb in hand, no heart", kind::in_hand, 0, 0.8f, false, false, r::wrecked, 0, 0, 0, true},
      {"bomb in hand on a wreck", kind::in_hand, 1, 0, false, true, r::heart_lost, 0, 1, 0, true},
      {"sword skips god", kind::sword, 1, 0, true, false, r::ignored, 1, 0, 0, false},
      {"sword wreck flashes", kind::sword, 0, 0, false, false, r::wrecked, 0, 0, 1, false},
      {"train car under half", kind::train_car, 1, 0.4f, false, false, r::protected_hit, 1, 0.4f, 1, false},
      {"train car over half", kind::train_car, 1, 0.6f, false, false, r::protected_hit, 1, 0.6f, 0, false},
      {"train car wreck", kind::train_car, 0, 0, false, false, r::wrecked, 0, 0, 1, false},
      {"lava shows its own flash", kind::lava, 1, 0, false, false, r::heart_lost, 0, 1, 0, false},
      {"a wreck is left alone", kind::plain, 1, 0, false, true, r::ignored, 1, 0, 0, false},
  };
  for (const row& x : rows) {
    ride_test::world w;
    w.build();
    flash_counter fc;
    fc.add_to(w);
    w.runner.step(1);
    for (int i = 0; i < x.hearts; ++i) ASSERT_TRUE(w.give_heart());
    if (x.crashed_before) w.wreck_hero();
    // Set after the first step and the earlier wreck, so that neither can overwrite the row's
    // starting values.
    w.hv->god_culldown = x.god_culldown;
    w.hv->god = x.god;
    w.hb->burning = 0;
    v how;
    switch (x.k) {
      case kind::plain:
        how = v::plain();
        break;
      case kind::wall:
        how = v::wall();
        break;
      case kind::wall_contact:
        how = v::wall_contact(vec3(7, 1, 2));
        break;
      case kind::flying_bomb:
        how = v::flying_bomb(vec3(-1, 0, 0), *w.hv);
        break;
      case kind::in_hand:
        how = v::bomb_in_hand();
        break;
      case kind::sword:
        how = v::sword();
        break;
      case kind::train_car:
        how = v::train_car();
        break;
      case kind::lava:
        how = v::lava();
        break;
    }
    EXPECT_EQ(w.pl->hit_rule(*w.hv, how), x.result) << x.name;
    EXPECT_EQ(static_cast<int>(w.pl->hero_lifes.size()), x.hearts_after) << x.name;
    if (!x.crashed_before && x.result != r::wrecked) {
      EXPECT_NEAR(w.hv->god_culldown, x.god_after, 1e-6f) << x.name;
    }
    // A bomb in the hand of a wreck still costs a heart, and the vehicle stays crashed from
    // before; hence the second half of the condition.
    EXPECT_EQ(w.hv->crashed(), x.result == r::wrecked || x.crashed_before) << x.name;
    EXPECT_EQ(fc.shown(), x.flashes) << x.name;
    EXPECT_EQ(w.hb->burning > 0, x.burning) << x.name;
    if (x.k == kind::wall_contact) {
      // The first flash used is the second of the list. It stands at the contact point moved 20
      // along the camera's view vector.
      EXPECT_EQ(fc.flashes[1]->transform.position(), vec3(7, 1, 2) + 20.0f * w.cam->wiev_vec) << x.name;
    }
  }
}

TEST(HitVariants, AFlyingBombThrowsTheWreckAwayFromIt) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.hv->bike_velocity = vec3(4, 0, 0);
  const player::hit_variant how = player::hit_variant::flying_bomb(vec3(-1, -1, 0), *w.hv);
  const vec3 d = w.hv->game_object().transform.position() - vec3(-1, -1, 0);
  // The blow from the bomb keeps a tenth of the x offset, a quarter of the height and all of z, is
  // brought to length 2, and then gains nine tenths of the bike's speed: 3.6 along x here.
  const vec3 want = 2.0f * eng::mathf::normalized(vec3(0.1f * d.x, 0.25f * d.y, d.z)) + 0.9f * vec3(4, 0, 0);
  ASSERT_TRUE(how.has_wreck_vel);
  expect_vec(how.wreck_vel, want, "bomb blow plus most of the own speed");
  const player::hit_variant wave = player::hit_variant::sword_wave(*w.hv, true);
  expect_vec(wave.wreck_vel, vec3(4, 3.5f, 3.5f), "thrown up and away from the wave");
  // The world starts the hero without hearts or protection, so this hit wrecks him.
  EXPECT_EQ(w.pl->hit_rule(*w.hv, how), player::hit_result::wrecked);
}

}  // namespace
}  // namespace game
