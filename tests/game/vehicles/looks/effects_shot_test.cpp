// The vehicle effects as a player meets them in the released main scene, drawn offscreen and saved next
// to the test binary for review: a speed pad taken ("effect_boost.png"), an oil skid ("effect_oil.png"),
// the tyre trails of a ride ("effect_trails.png") and a respawn under a parachute
// ("effect_parachute.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/main_game_scene.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace {

class effect_shots : public ::testing::Test {
 protected:
  eng::test_runner runner{7};
  game::player* pl = nullptr;
  game::pool* po = nullptr;

  bool start() {
    runner.build(content::build_main_game_scene);
    runner.step(1);
    pl = game::S::PL.try_get();
    po = game::S::POOL.try_get();
    runner.build([&] { pl->game_object().add_component<game::autoplay_bot>(); });
    pl->help.mt01_first = true;  // past the route's riding lesson and its clock
    if (!eng::render_system::use_offscreen(960, 540)) return false;
    runner.step(120);
    pl->leave_tavern();
    runner.step(240);
    return true;
  }
  game::bike& hero() { return *pl->Hero_bike; }
  eng::vec3 at() { return pl->HeroBikeT->transform.position(); }
  // Where the hero's vehicle will be after riding `ahead` further in x on its diagonal.
  eng::vec3 on_its_way(float ahead) {
    const eng::vec3 v = hero().bike_velocity;
    const eng::vec3 p = at();
    return v.x > 0 ? eng::vec3(p.x + ahead, 0, p.z + ahead * v.z / v.x) : eng::vec3(p.x + ahead, 0, p.z);
  }
  void save(const std::string& name) { ASSERT_TRUE(eng::render_system::instance().save_screenshot(name)); }
};

TEST_F(effect_shots, ABoostPadTaken) {
  if (!start()) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  po->add_short_boost(on_its_way(0.6f), false);
  po->add_short_boost(on_its_way(4), true);
  bool took = false;
  for (int i = 0; i < 60 && !took; ++i) {
    runner.step(1);
    took = hero().speed_UP > 0.9f;
  }
  runner.step(6);
  EXPECT_TRUE(took) << "the hero rode over the pad";
  save("effect_boost.png");
}

TEST_F(effect_shots, AnOilSkid) {
  if (!start()) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  const std::vector<eng::ref<eng::object>>& slicks = po->obstacles[0].GO;
  ASSERT_FALSE(slicks.empty());
  eng::object* slick = slicks.front().get();
  slick->transform.set_position(on_its_way(1.0f));
  game::pool::off_on(slick);
  float most = 0;
  for (int i = 0; i < 40; ++i) {
    runner.step(1);
    most = std::max(most, hero().instability);
  }
  EXPECT_GT(most, 0) << "the oil made the hero's vehicle skid";
  save("effect_oil.png");
}

TEST_F(effect_shots, TyreTrailsOfARide) {
  if (!start()) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  runner.step(60);
  int trails = 0;
  for (const auto& w : hero().wheels) trails += w.trail ? 1 : 0;
  EXPECT_GT(trails, 0);
  save("effect_trails.png");
}

TEST_F(effect_shots, ARespawnUnderAParachute) {
  if (!start()) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  pl->crash_restart(pl->Hero.get(), false);
  runner.step(30);
  EXPECT_TRUE(hero().parachute) << "the respawn hangs the vehicle under a parachute";
  save("effect_parachute.png");
}

}  // namespace
