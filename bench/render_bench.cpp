// A 640x360 frame of 1,000 static objects built from 200 distinct meshes (5 of each, 4 materials), drawn
// by the software rasteriser offscreen. Counters: draw calls and instanced calls per frame, and the heap
// allocations per frame (the GL driver's own included in allocs_per_frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/frame_allocs.h"
#include "engine/core/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {

using namespace eng;

void build_world() {
  object* cam = scene::create_object("cam");
  cam->transform.set_position({0, 18, -30});
  cam->transform.set_euler_angles({30, 0, 0});
  cam->add_component<camera>();
  render_settings::set_fog(true);
  render_settings::set_fog_range(20, 90);
  std::vector<std::shared_ptr<material>> mats;
  for (unsigned c : {0xd04020u, 0x40a040u, 0x4060d0u, 0xe0c040u}) {
    mats.push_back(std::make_shared<material>("lit"));
    mats.back()->set_color(color::hex(c));
  }
  // 200 distinct low-poly props: each a merge of a few primitives.
  std::vector<std::shared_ptr<mesh>> meshes;
  for (int i = 0; i < 200; ++i) {
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::box({1.0f + (i % 5) * 0.2f, 0.5f + (i % 3) * 0.3f, 1.0f}));
    b.add(*primitives::cylinder(0.2f + (i % 4) * 0.05f, 1.0f, 6 + i % 6), mesh_builder::trs({0, 0.8f, 0}));
    b.add(*primitives::cone(0.5f, 0.6f, 5 + i % 5), mesh_builder::trs({0, 1.5f, 0}));
    meshes.push_back(b.build("prop"));
  }
  for (int i = 0; i < 1000; ++i) {
    object* o = scene::create_object("obj");
    o->transform.set_position({(i % 40) * 2.0f - 40.0f, 0, (i / 40) * 2.5f});
    o->transform.set_euler_angles({0, static_cast<float>(i * 37 % 360), 0});
    auto* r = o->add_component<mesh_renderer>();
    r->set_mesh(meshes[static_cast<std::size_t>(i % 200)]);
    r->set_shared_material(mats[static_cast<std::size_t>((i % 200) % 4)]);
  }
}

void BM_frame_1000_objects_200_meshes(benchmark::State& state) {
  test_runner run;
  if (!render_system::use_offscreen(640, 360)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  run.build(build_world);
  run.step(3);  // uploads and shader builds out of the way
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([&] { run.step(); });
  allocs.report(state);
  const render_stats& st = render_system::stats();
  state.counters["draw_calls"] = st.draw_calls;
  state.counters["instanced_calls"] = st.instanced_draws;
  state.counters["drawn_objects"] = st.renderers_drawn;
  state.counters["triangles"] = st.triangles;
}
BENCHMARK(BM_frame_1000_objects_200_meshes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
