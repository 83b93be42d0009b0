// Steady-state frames of emitting systems, read and written back by gameplay every frame, allocate
// nothing: the pools and the caller's buffer are sized once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/test/alloc_counter.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

class rewriter : public component {
 public:
  particle_system* ps = nullptr;
  std::vector<particle> buffer;
  void awake() override { buffer.resize(static_cast<std::size_t>(ps->max_particles())); }
  void update() override {
    const int n = ps->get_particles(buffer);
    for (int i = 0; i < n; ++i) {
      particle& p = buffer[static_cast<std::size_t>(i)];
      if (p.position.y < -2) p.remaining_lifetime = 0;  // spent: fell too far
      p.velocity.x += 0.01f;
    }
    ps->set_particles(buffer, n);
    // The quads the drawing system asks for, from a camera that turns a little every frame.
    const float a = static_cast<float>(++frame) * 0.01f;
    view_info view;
    view.right = vec3(std::cos(a), 0, -std::sin(a));
    view.forward = vec3(std::sin(a), 0, std::cos(a));
    ps->geometry(view);
  }
  int frame = 0;
};

TEST(ParticleSystemAlloc, SteadyStateFramesAllocateNothing) {
  test_runner t;
  std::vector<particle_system*> systems;
  t.build([&] {
    for (int i = 0; i < 4; ++i) {
      object* o = scene::create_object("fx");
      o->transform.set_position(vec3(static_cast<float>(i), 0, 0));
      auto* ps = o->add_component<particle_system>();
      ps->set_max_particles(300);
      ps->emission_rate = 200;
      ps->start_lifetime = min_max(0.5f, 1.5f);
      ps->start_speed = min_max(1, 4);
      ps->gravity_modifier = 1;
      ps->shape.type = emitter_type::cone;
      ps->bursts = {{0.5f, 50}};
      ps->duration = 1;
      ps->color_over_lifetime = color_gradient::fade_out(color::white(), 0.5f);
      systems.push_back(ps);
      auto* rw = o->add_component<rewriter>();
      rw->ps = ps;
    }
  });
  t.step(120);  // pools full, every path taken once
  const long before = alloc_counter::count();
  ASSERT_GT(before, 0);  // the counter sees the engine's allocations
  t.step(120);
  EXPECT_EQ(alloc_counter::count() - before, 0);
  for (particle_system* ps : systems) EXPECT_GT(ps->particle_count(), 100);
}

}  // namespace
}  // namespace eng
