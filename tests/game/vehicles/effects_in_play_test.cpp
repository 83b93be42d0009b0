// The small effects where the main scene puts them: the flame that a hit or a wreck sets on its owner,
// the lava's glow driven by its clip through the global "global_x", and the tavern's sign swaying with
// the device's tilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/burning.h"
#include "tests/game/core/core_fixture.h"

namespace game {
namespace {

using eng::vec3;

eng::object* named_under(eng::transform& t, std::string_view name) {
  if (t.game_object().name == name) return &t.game_object();
  for (int i = 0; i < t.child_count(); ++i)
    if (eng::object* o = named_under(*t.child(i), name)) return o;
  return nullptr;
}

eng::object* named(std::string_view name) {
  for (eng::object* o : eng::scene::root_objects())
    if (eng::object* f = named_under(o->transform, name)) return f;
  return nullptr;
}

// The scene opens on a menu, which holds the world still: here the menus are left out and the world runs.
void run_unpaused() { S::NUI->set_enabled(false); }

void step_running(core_test::main_scene& m, int frames) {
  for (int i = 0; i < frames; ++i) {
    eng::time::set_time_scale(1);
    m.runner.step(1);
  }
}

// The flame stands upright over its spot however its owner turns, follows it and goes with it.
TEST(effects_in_play, AFlameSetOnAnOwnerStaysUprightOverItsSpotAndGoesWithIt) {
  core_test::main_scene m;
  m.build();
  eng::object* owner = nullptr;
  eng::object* flame = nullptr;
  // With the scene, so that the world's resets keep them.
  m.runner.build([&] {
    owner = eng::scene::create_object("wreck");
    flame = burning::set_on_fire(*owner, vec3(1, 0, 0), 0.9f);
  });
  m.runner.step(1);
  run_unpaused();
  ASSERT_NE(flame, nullptr) << "the scene has the flame template";
  EXPECT_NE(flame->get_component_in_children<eng::mesh_renderer>(), nullptr);
  owner->transform.set_position(vec3(5, 1, 2));
  owner->transform.set_euler_angles(vec3(0, 0, 90));  // tumbled onto its side: the spot is now above it
  m.runner.step(2);
  const vec3 p = flame->transform.position();
  EXPECT_NEAR(p.x, 5, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 2, 1e-4f);
  const vec3 up = flame->transform.rotation() * vec3(0, 1, 0);
  EXPECT_NEAR(up.y, 1, 1e-4f) << "upright, not turned with its owner";
  const eng::ref<eng::object> f = flame;
  eng::destroy(owner);
  m.runner.step(3);
  EXPECT_FALSE(f) << "gone with its owner";
}

// Every lava's glowing material reads "global_x", which the scene's clip drives between its low and high.
TEST(effects_in_play, TheLavaGlowClipSwingsTheGlobalValue) {
  core_test::main_scene m;
  m.start();
  run_unpaused();
  float lo = 2, hi = -1;
  for (int i = 0; i < 120; ++i) {
    step_running(m, 1);
    const float x = eng::shader::get_global_float("global_x");
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.9f);
}

// At rest the sign hangs as built; tilting the device swings it on its bracket and a held tilt holds it.
TEST(effects_in_play, TheTavernSignHangsStillAndSwingsWithATilt) {
  eng::input::set_acceleration(vec3(0, 0, -1));
  core_test::main_scene m;
  m.start();
  run_unpaused();
  eng::object* sign = named("tavern_sign");
  ASSERT_NE(sign, nullptr);
  ASSERT_GT(sign->transform.child_count(), 0);
  eng::transform& swing = *sign->transform.child(0);
  step_running(m, 60);
  const vec3 rest = swing.rotation() * vec3(0, -1, 0);
  EXPECT_NEAR(rest.y, -1, 1e-4f) << "hanging straight down while the device lies still";
  eng::input::set_acceleration(vec3(0, 0, -0.6f));
  step_running(m, 120);
  const vec3 tilted = swing.rotation() * vec3(0, -1, 0);
  EXPECT_GT(std::abs(tilted.x) + std::abs(tilted.z), 0.02f) << "swung off the upright";
  step_running(m, 120);
  const vec3 held = swing.rotation() * vec3(0, -1, 0);
  EXPECT_NEAR(held.x, tilted.x, 1e-3f) << "held while the tilt is";
  eng::input::set_acceleration(vec3(0, 0, -1));
}

}  // namespace
}  // namespace game
