// The physics load of a busy frame: 300 rays, 50 sphere casts and 100 kinematic trigger bodies moving
// among 2,000 static colliders (boxes and ramp meshes along a road), one fixed step per frame, and the
// heap allocations such a frame makes (expected 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/frame_allocs.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/runtime.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {

using eng::vec3;

class contact_count : public eng::component {
 public:
  long n = 0;
  void on_trigger_enter(eng::collider&) override { ++n; }
};

// Moves the riders along the road and casts the frame's rays and spheres, as the vehicles do.
class frame_load : public eng::component {
 public:
  std::vector<eng::object*> riders;  // owned by the scene for the whole benchmark
  long hits = 0;
  float t = 0;
  void update() override {
    t += eng::time::delta_time();
    for (std::size_t i = 0; i < riders.size(); ++i) {
      const float fi = static_cast<float>(i);
      const float x = std::fmod(fi * 20.0f + t * 15.0f, 2000.0f);
      riders[i]->transform.set_position(vec3(x, 0.6f, std::sin(t + fi) * 3.0f));
    }
    eng::raycast_hit hit;
    for (int i = 0; i < 300; ++i) {
      const float x = std::fmod(static_cast<float>(i) * 6.7f + t * 15.0f, 2000.0f);
      if (eng::physics::raycast(vec3(x, 3, static_cast<float>(i % 7) - 3.0f), vec3(0, -1, 0), hit, 5.0f))
        ++hits;
    }
    for (int i = 0; i < 50; ++i) {
      const float x = std::fmod(static_cast<float>(i) * 40.0f + t * 15.0f, 2000.0f);
      if (eng::physics::sphere_cast(vec3(x, 3, 0), 0.2f, vec3(0, -1, 0), hit, 5.0f)) ++hits;
    }
  }
};

void build_road(frame_load*& load) {
  auto ramp = std::make_shared<eng::mesh_data>();
  ramp->positions = {{0, 0, -2}, {4, 1, -2}, {4, 1, 2}, {0, 0, 2}};
  ramp->indices = {0, 2, 1, 0, 3, 2};
  for (int i = 0; i < 2000; ++i) {
    const float x = static_cast<float>(i);
    eng::object* o = eng::scene::create_object("road");
    if (i % 4 == 0) {
      o->transform.set_position(vec3(x, 0, 0));
      o->add_component<eng::mesh_collider>()->set_mesh(ramp);
    } else {
      o->transform.set_position(vec3(x, -0.5f, static_cast<float>(i % 3) * 2.0f - 2.0f));
      auto* b = o->add_component<eng::box_collider>();
      b->set_size(vec3(1, 1, 2));
      if (i % 10 == 1) {
        b->set_is_trigger(true);  // walls the riders run through
        o->transform.set_position(vec3(x, 0.5f, 0));
        o->add_component<contact_count>();
      }
    }
  }
  load = eng::scene::create_object("load")->add_component<frame_load>();
  for (int i = 0; i < 100; ++i) {
    eng::object* r = eng::scene::create_object("rider");
    r->transform.set_position(vec3(static_cast<float>(i) * 20.0f, 0.6f, 0));
    r->add_component<eng::rigidbody>()->set_is_kinematic(true);
    r->add_component<eng::box_collider>()->set_is_trigger(true);
    load->riders.push_back(r);
  }
}

void BM_PhysicsFrame(benchmark::State& state) {
  eng::test_runner run;
  run.set_frame_time(0.02f);  // one fixed step per frame
  frame_load* load = nullptr;
  run.build([&] { build_road(load); });
  run.step(120);
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([] { eng::runtime::step(0.02f); });
  allocs.report(state);
  state.counters["hits_per_frame"] =
      static_cast<double>(load->hits) / static_cast<double>(allocs.frames() + 120);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
