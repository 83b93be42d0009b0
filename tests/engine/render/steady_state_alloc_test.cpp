// Steady-state frames of a drawn scene allocate nothing: cameras (one into a render texture), lit,
// instanced, transparent and mirrored meshes, a moving trail and a 3D counter text changed every frame,
// once every buffer has grown.
#include <cstdio>

#include "engine/render/light.h"
#include "engine/render/render_texture.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/test/alloc_counter.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace eng;

class steady_state : public render_test::offscreen {};

TEST_F(steady_state, drawing_frames_allocate_nothing) {
  trail_renderer* trail = nullptr;
  text_mesh* score = nullptr;
  camera* side = nullptr;
  runner_->build([&] {
    make_camera({0, 3, -8}, {15, 0, 0}, color::hex(0x8fb8de));
    // A second camera drawing into a texture, deeper so the two sort every frame.
    side = &make_camera({4, 2, -6}, {10, -30, 0});
    side->game_object().tag = "Untagged";
    side->depth = -1;
    side->set_target_texture(std::make_shared<render_texture>(64, 64, 16));
    scene::create_object("sun")->add_component<light>();
    auto cube = primitives::box(vec3(0.5f));
    auto mat = std::make_shared<material>("lit");
    for (int i = 0; i < 20; ++i)
      make_shape(cube, {(i % 5) - 2.0f, 0.3f, (i / 5) * 1.0f}, "lit", color::white())
          .set_shared_material(mat);
    make_shape(primitives::wedge(), {2, 0.5f, -1}, "lit", color::red(), {1, 1, -1});
    make_shape(primitives::quad(), {0, 1, -2}, "transparent", color(0, 0, 1, 0.5f));
    make_shape(primitives::quad(), {0.5f, 1.2f, -2.5f}, "additive", color(1, 0, 0, 0.5f));
    object* t = scene::create_object("trail");
    trail = t->add_component<trail_renderer>();
    trail->time = 0.3f;
    object* label = scene::create_object("label");
    label->transform.set_position({0, 2.5f, 1});
    score = label->add_component<text_mesh>();
  });
  int frame = 0;
  char digits[16];
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      // Circles, so the trail keeps as many points as it drops.
      const float a = static_cast<float>(frame) * 0.2f;
      trail->transform().set_position({std::cos(a) * 2, 1, std::sin(a) * 2});
      // A counter in the world, changed every frame.
      std::snprintf(digits, sizeof digits, "%06d", frame * 37 % 1000000);
      score->set_text(digits);
      runner_->step();
    }
  };
  run(120);  // buffers at their full size, every path taken once
  // The C++ code's allocations: the GL driver allocates its own blocks every frame whatever we do.
  const long before = alloc_counter::new_count();
  ASSERT_GT(before, 0);  // the counter sees the engine's allocations
  run(120);
  EXPECT_EQ(alloc_counter::new_count() - before, 0);
  EXPECT_GE(render_system::stats().camera_passes, 2);
  EXPECT_GT(render_system::stats().instanced_draws, 0);
}

}  // namespace
