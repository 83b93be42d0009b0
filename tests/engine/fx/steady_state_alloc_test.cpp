// Steady-state frames of emitting systems, read and written back by gameplay every frame, allocate
// nothing: the pools and the caller's buffer are sized once.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

// GCC sees malloc/free behind a replaced operator new/delete and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program.
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The standard library asks for some temporary buffers without exceptions; those must pair with the
// deletes below too.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  ASSERT_GT(before, 0);  // the counter sees the engine's allocations
  t.step(120);
  EXPECT_EQ(g_allocations.load() - before, 0);
  for (particle_system* ps : systems) EXPECT_GT(ps->particle_count(), 100);
}

}  // namespace
}  // namespace eng
