// Steady-state frames allocate nothing: kinematic bodies crossing triggers, colliders that rest a while
// between moves (Bullet's broadphase moves those between its static and moving trees, making and freeing
// tree nodes), a resting dynamic body, and rays, sphere casts and overlaps every frame. The counter sees
// malloc itself, so Bullet's own allocations count as well.
#include <gtest/gtest.h>

#include "engine/physics/bullet_memory.h"
#include "engine/test/alloc_counter.h"
#include "physics_fixture.h"

namespace eng::testing {
namespace {

class shuttle : public component {
 public:
  float phase = 0;
  void update() override {
    phase += time::delta_time();
    const vec3 p = transform().position();
    transform().set_position(vec3(std::sin(phase * 3.0f) * 4.0f, p.y, p.z));
  }
};

// Still for a while, then a jump: what the road's parked walls and pieces do.
class hopper : public component {
 public:
  int frame = 0;
  void update() override {
    if (++frame % 37 != 0) return;
    const vec3 p = transform().position();
    transform().set_position(vec3(p.x, p.y, p.z > 0 ? -6.0f : 6.0f));
  }
};

class counter : public component {
 public:
  int contacts = 0;
  void on_trigger_enter(collider&) override { ++contacts; }
};

class caster : public component {
 public:
  std::vector<collider*> found;
  int hits = 0;
  void awake() override { found.reserve(64); }
  void update() override {
    raycast_hit hit;
    for (int i = 0; i < 30; ++i)
      if (physics::raycast(vec3(static_cast<float>(i) - 15.0f, 10, 0), vec3(0, -1, 0), hit)) ++hits;
    for (int i = 0; i < 5; ++i)
      if (physics::sphere_cast(vec3(static_cast<float>(i) * 2.0f, 10, 0.5f), 0.3f, vec3(0, -1, 0), hit))
        ++hits;
    hits += physics::overlap_sphere(vec3(0, 0.5f, 0), 2.0f, found);
  }
};

TEST(physics_steady_state, frames_allocate_nothing) {
  test_runner run;
  counter* walls = nullptr;
  caster* cast = nullptr;
  run.build([&] {
    make_box("ground", vec3(0, -0.5f, 0), vec3(40, 1, 40));
    for (int i = 0; i < 20; ++i)
      make_box("post", vec3(static_cast<float>(i) * 2 - 20, 0.5f, 5), vec3(0.5f, 1, 0.5f));
    walls = make_box("wall", vec3(0, 0.5f, 0), vec3(1, 1, 10), true)->add_component<counter>();
    make_ramp("ramp")->transform.set_position(vec3(10, 0, 0));
    for (int i = 0; i < 5; ++i) {
      object* v =
          make_box("rider", vec3(0, 0.5f, static_cast<float>(i) - 2.0f), vec3(0.5f, 0.5f, 0.5f), true);
      add_body(v, true);
      v->add_component<shuttle>()->phase = static_cast<float>(i);
    }
    add_body(make_sphere("ball", vec3(5, 0.3f, -5), 0.25f), false);
    for (int i = 0; i < 8; ++i) {
      object* h = make_box("parked", vec3(static_cast<float>(i) * 3 - 12, 0.5f, 6), vec3(0.5f, 0.5f, 0.5f));
      h->add_component<hopper>()->frame = i * 5;
    }
    cast = create_object("caster")->add_component<caster>();
  });
  run.step(240);  // warm-up: every buffer reaches its size
  const int contacts_before = walls->contacts;
  const long before = alloc_counter::count();
  run.step(240);
  const long during = alloc_counter::count() - before;
  EXPECT_EQ(during, 0);
  if (bullet_memory::pooling()) {
    EXPECT_GT(bullet_memory::blocks_in_use(), 0u) << "Bullet's blocks come from the pool";
  }
  EXPECT_GT(walls->contacts, contacts_before);  // the riders kept crossing the wall
  EXPECT_GT(cast->hits, 0);
}

}  // namespace
}  // namespace eng::testing
