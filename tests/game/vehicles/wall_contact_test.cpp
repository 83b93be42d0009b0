// The vehicle's trigger against crash walls and falling surfaces, case by case, and the walls' collapse
// that a contact or an area break starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/road/road_looks.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/missions/mt06_bonus.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/road_dressing.h"
#include "game/road/walls_crash.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/bike_collider.h"
#include "game/vehicles/biker.h"
#include "tests/game/hero_world.h"

namespace game {
namespace {

// The hero seated on a motorbike at the origin, two hearts at hand, a pool with a ring of content walls,
// hit flashes and fire spheres.
class wall_contact : public ::testing::Test, public hero_test::hero_world {
 protected:
  // Looked up on the seated vehicle at each call and dereferenced without a check, so it needs the
  // vehicle that SetUp seats.
  bike_collider& trigger() { return *vehicle->get_component_in_children<bike_collider>(); }

  // The player and the pool come first because the later steps fill `po` and seat the hero.
  // Effects are parked in threes, so a contact has something to show without creating objects.
  void SetUp() override {
    t.build([&] {
      add_player();
      add_pool();
      content::fill_road_walls_and_decals(*po, 0, 4, 0);
      hero_test::park(po->hit_obstacles, "effect", 3);
      hero_test::park(po->fire_spheres, "effect", 3);
      add_templates();
      add_hearts(2);
    });
    seat(*content::vehicle_templates().bike, {0, 0, 0});
    give_hearts(2);
    t.step(1);
  }

  // Takes the next wall of a ring of four, so a fifth call hands back the first wall, set up
  // afresh. Pointers kept from earlier calls may then refer to a wall standing elsewhere.
  eng::object* placed_wall(eng::vec3 at = {40, 0, 0}) { return po->add_wall(at); }
  // Calls the trigger's handler directly, so no overlap is needed: a wall at x = 40 counts as
  // touched by a vehicle at the origin.
  void touch(eng::object* o) { trigger().on_trigger_enter(*o->get_component<eng::collider>()); }
};

// The vehicle's state before the touch, then the expected outcome.
struct contact_case {
  std::string name;
  bool god;
  float speed_UP;
  // Written to all four colour channels. The rows straddle a threshold: with a boost of 1, 3.01
  // breaks the wall as a fireball, while exactly 3 costs a heart.
  float red;
  float god_culldown;
  int hearts;
  // What follows the touch.
  bool collapse_half;  // crash_this 0.5
  bool fire_sphere;
  bool wrecked;
  int hearts_after;
  // Not compared when the vehicle is wrecked, so the last row's 0 is a filler.
  float speed_UP_after;
};

TEST_F(wall_contact, EachVehicleStateMeetsABreakableWallAsItsRuleSays) {
  // Compare neighbouring rows to see what decides. At 3.01 a boost of 1 or 3 ends as 2 with a fire
  // sphere, but without a boost the same colour merely spares the hearts. A red of 1 with half a
  // second of protection left keeps both hearts, yet still slows to -0.5.
  const contact_case cases[] = {
      {"god, no boost", true, 0, 3, 0, 2, false, false, false, 2, 0},
      {"fireball", false, 1, 3.01f, 0, 2, true, true, false, 2, 2},
      {"fresh fireball drops to two", false, 3, 3.01f, 0, 2, true, true, false, 2, 2},
      {"fireball tail", false, 0, 3.01f, 0, 2, false, false, false, 2, 0},
      {"boosted out of protection", false, 1, 3, 0, 2, true, false, false, 1, -0.5f},
      {"protected with a boost", false, 1, 1, 0.5f, 2, false, false, false, 2, -0.5f},
      {"hearts, not invulnerable", false, 0, 3, 0, 2, false, false, false, 1, -0.5f},
      {"no hearts", false, 0, 3, 0, 0, false, false, true, 0, 0},
  };
  // One scene for all: the wreck comes last, each case gets the next wall of the ring.
  for (const contact_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sphere lit by an earlier row would otherwise still be active and pass for this row's.
    for (const auto& f : po->fire_spheres) f.get()->set_active(false);
    // The whole state is written anew, since a hit leaves its own boost and invulnerability behind
    // for the next row.
    b().god = c.god;
    b().speed_UP = c.speed_UP;
    b().cur_speed_UP = c.speed_UP;
    b().culldown_color = eng::color(c.red, c.red, c.red, c.red);
    b().god_culldown = c.god_culldown;
    give_hearts(c.hearts);
    // Eight rows share four walls. Row six gets the wall that row two left at 0.5 and expects 1,
    // so placing a wall must also restore its `crash`.
    eng::object* w = placed_wall();
    walls_crash& k = *w->get_component<walls_crash>();
    touch(w);
    EXPECT_TRUE(k.enabled()) << "any contact starts the collapse";
    // No frame runs between the touch and this check, so this is the collapse's starting value,
    // before it counts down.
    EXPECT_FLOAT_EQ(k.crash, c.collapse_half ? 0.5f : 1.0f);
    bool sphere = false;
    for (const auto& f : po->fire_spheres) sphere = sphere || f.get()->active_self();
    EXPECT_EQ(sphere, c.fire_sphere);
    EXPECT_EQ(b().crashed(), c.wrecked);
    EXPECT_EQ(static_cast<int>(pl->hero_lifes.size()), c.hearts_after);
    if (!c.wrecked) {
      EXPECT_FLOAT_EQ(b().speed_UP, c.speed_UP_after);
    }
    // The requested boost is 2 by now, but the current one restarts from zero.
    if (c.fire_sphere) {
      EXPECT_FLOAT_EQ(b().cur_speed_UP, 0);
    }
    // Losing a heart opens the invulnerability. The wreck row starts and ends with no hearts, so
    // it skips this.
    if (c.hearts_after < c.hearts) {
      EXPECT_FLOAT_EQ(b().god_culldown, 1);
    }
  }
}

TEST_F(wall_contact, ASecondTouchWithinTheInvulnerabilityOnlyClampsAndSlows) {
  touch(placed_wall());
  ASSERT_EQ(pl->hero_lifes.size(), 1u);
  // The first hit leaves 1 here, too high to show the lower clamp. From 0.1 the second touch has
  // to raise it to 0.3.
  b().god_culldown = 0.1f;
  b().speed_UP = 1;
  touch(placed_wall({50, 0, 0}));
  EXPECT_EQ(pl->hero_lifes.size(), 1u);
  EXPECT_FLOAT_EQ(b().god_culldown, 0.3f);
  EXPECT_FLOAT_EQ(b().speed_UP, -0.5f);
}

TEST_F(wall_contact, FallingSurfaceWrecksEvenAGodVehicleAndAWreckIgnoresWalls) {
  b().god = true;
  eng::object* fall = eng::scene::create_object("lava_edge");
  fall->tag = "crash_fall";
  fall->add_component<eng::box_collider>();
  t.step(1);
  touch(fall);
  EXPECT_TRUE(b().crashed());
  eng::object* w = placed_wall();
  touch(w);
  EXPECT_FALSE(w->get_component<walls_crash>()->enabled()) << "a wrecked vehicle leaves the wall alone";
}

// The tag alone marks this object as a wall, as it has no `walls_crash`. With no hearts and no
// invulnerability left, the hit shows up as a wreck.
TEST_F(wall_contact, AWallWithoutTheCollapseStillTakesTheHitRule) {
  eng::object* plain = eng::scene::create_object("gate");
  plain->tag = "crash";
  plain->add_component<eng::box_collider>();
  t.step(1);
  give_hearts(0);
  b().god_culldown = 0;
  touch(plain);
  EXPECT_TRUE(b().crashed());
}

TEST_F(wall_contact, TheFireballInTheBonusMissionCountsWallsForTheHeroOnly) {
  levels* lv = nullptr;
  mt06_bonus* bonus = nullptr;
  t.build([&] {
    lv = eng::scene::create_object("levels")->add_component<levels>();
    eng::object* m = eng::scene::create_object("bonus");
    bonus = m->add_component<mt06_bonus>();
    bonus->feed_road = false;
    lv->current_mission = m;
    S::LVLS = lv;
  });
  // The boost and colour are set again on each pass because a fireball hit changes the boost.
  // Three walls broken this way cost no heart.
  for (int i = 0; i < 3; ++i) {
    b().speed_UP = 1;
    b().culldown_color = eng::color(3.01f, 3.01f, 3.01f, 3.01f);
    touch(placed_wall({40.0f + 10.0f * static_cast<float>(i), 0, 0}));
  }
  EXPECT_FLOAT_EQ(bonus->cur_wall, 3);
  EXPECT_FLOAT_EQ(bonus->fire_wall_pitch(), 1.3f);
  EXPECT_EQ(pl->hero_lifes.size(), 2u);
  pl->Hero = nullptr;  // a rival's fireball: the wall breaks, nothing is counted
  b().speed_UP = 1;
  touch(placed_wall({80, 0, 0}));
  EXPECT_FLOAT_EQ(bonus->cur_wall, 3);
}

// ---- the collapse ----

TEST_F(wall_contact, AnAreaBreakSinksTheWallThenParksItAndThePlacementStandsItAgain) {
  eng::object* w = placed_wall({40, 0, 0});
  eng::object* far = placed_wall({60, 0, 0});
  // The radius of 10 reaches the wall at 40 but not the one at 60, which is 20 away.
  po->crash_walls_point({40, 0, 0}, 10);
  EXPECT_TRUE(w->get_component<walls_crash>()->enabled());
  EXPECT_FALSE(far->get_component<walls_crash>()->enabled());
  walls_crash& k = *w->get_component<walls_crash>();
  // Child 1 is the reflection and child 0 the debris. The position is taken before the first
  // frame, for comparison halfway through the sinking.
  const eng::vec3 refl = w->transform.child(1)->position();
  t.step(1);
  EXPECT_FALSE(w->get_component<eng::collider>()->enabled()) << "nothing hits a falling wall";
  EXPECT_TRUE(w->transform.child(0)->game_object().active_self()) << "the debris plays";
  t.step(1);
  EXPECT_LT(w->transform.local_scale().y, road_dressing::wall_scale.y);
  t.step_seconds(0.2f);
  EXPECT_EQ(w->transform.child(1)->position(), refl) << "the reflection stays while the wall sinks";
  // A full start takes about a third of a second to reach zero, twice the sixth that a half start
  // needs. Some 0.23 seconds have passed before this step and 0.48 after it, so the wall goes from
  // sinking to vanished.
  t.step_seconds(0.25f);
  EXPECT_LT(k.crash, 0);
  EXPECT_EQ(w->transform.local_scale(), eng::vec3(0.01f));
  EXPECT_TRUE(w->active_self()) << "the debris still plays";
  t.step_seconds(0.7f);
  EXPECT_FALSE(w->active_self());
  // Parking winds the value back to 1, so the next collapse starts in full.
  EXPECT_FLOAT_EQ(k.crash, 1);
  EXPECT_TRUE(far->active_self());

  // Placed again: standing, its collapse off, its collider back.
  placed_wall({90, 0, 0});
  placed_wall({100, 0, 0});
  placed_wall({110, 0, 0});
  // Guards the checks below: two walls were placed at the start and three just now, so the fifth
  // placement must have come round to `w`.
  ASSERT_EQ(po->walls[static_cast<std::size_t>(po->cur_wall)].get(), w);
  EXPECT_TRUE(w->active_self());
  EXPECT_FALSE(k.enabled());
  EXPECT_TRUE(w->get_component<eng::collider>()->enabled());
  EXPECT_EQ(w->transform.local_scale(), road_dressing::wall_scale);
}

TEST_F(wall_contact, AHalfStartVanishesInASixthOfASecondAndAPausedWallStaysUp) {
  eng::object* w = placed_wall();
  walls_crash& k = *w->get_component<walls_crash>();
  k.set_enabled(true);
  k.crash_this(0.5f);
  // Just past the sixth of a second, 0.167. The debris then lasts until about 0.83, which the
  // checks at 0.68 and 0.88 bracket.
  t.step_seconds(0.18f);
  EXPECT_EQ(w->transform.local_scale(), eng::vec3(0.01f));
  t.step_seconds(0.5f);
  EXPECT_TRUE(w->active_self()) << "two thirds of a second of debris";
  t.step_seconds(0.2f);
  EXPECT_FALSE(w->active_self());

  eng::object* paused = placed_wall({60, 0, 0});
  eng::time::set_time_scale(0);
  paused->get_component<walls_crash>()->set_enabled(true);
  t.step(5);
  EXPECT_FLOAT_EQ(paused->get_component<walls_crash>()->crash, 1);
  EXPECT_TRUE(paused->active_self());
  // The time scale is global, so leaving it at zero would freeze the tests that run afterwards.
  eng::time::set_time_scale(1);
}

}  // namespace
}  // namespace game
