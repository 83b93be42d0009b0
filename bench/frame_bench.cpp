// The main scene's drawn frame against the two floors it can be measured by, at 1280x720 and 1920x1080 on
// the offscreen renderer (Mesa's software rasteriser here, so pixels cost CPU):
//   frame     the renderer's whole draw of the frame (every camera, the interface, the present)
//   clear     a bare clear of colour and depth and the present: what any frame costs
//   one_call  the clear, then the same opaque triangles the cameras drew, baked into one mesh and drawn
//             with one call: what the frame's geometry costs without the driver work of many calls
//   layer     the clear, then one opaque lit quad over the whole screen (depth-tested and written, as
//             the ground is): the least a frame whose ground fills the view can cost on this rasteriser
// The three run interleaved, frame after frame, so a busy machine slows them alike; each ends in glFinish
// so the rasteriser's threads are inside the time. Counters: median milliseconds of each, the ratios
// frame/clear, frame/one_call, one_call/clear, layer/clear and frame/layer, the process's CPU milliseconds
// per drawn frame and per clear (the rasteriser's threads included) and their ratio cpu/clear_cpu, the
// frame's draw calls, triangles and drawn renderers, and the heap allocations per drawn frame.
// setup_ms and one_call_setup_ms are the calling thread's CPU time inside the draw, before glFinish: Mesa
// fetches and shades every vertex and sets up and bins every triangle there, one thread, before its
// rasteriser threads start, so that part of the frame grows with triangles and not with pixels
// (setup_us_per_triangle, from the one call). one_call/clear is the floor of the frame's opaque picture
// alone: no way of drawing those triangles costs less on this rasteriser. On a machine busy with other work
// the wall-clock ratio swings with the rasteriser threads' wake-ups; the CPU ratio counts the work and swings
// far less (LP_NUM_THREADS=0 keeps the rasteriser on one thread, where the two agree).
//
// main_scene_start times the main scene's build and first frame once, as a start does.
//
//   build/bench_frame_bench            start-up, then both sizes
//   build/bench_frame_bench --benchmark_filter=1920
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/frame_allocs.h"
#include "content/scenes/main_game_scene.h"
#include "content/sounds/sounds.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"

namespace {

using namespace eng;

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double clock_ms(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double cpu_ms() { return clock_ms(CLOCK_PROCESS_CPUTIME_ID); }
double thread_cpu_ms() { return clock_ms(CLOCK_THREAD_CPUTIME_ID); }

// Medians: a machine shared with other work slows some frames a lot, and the median ignores them.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Every opaque triangle the cameras drew last frame, in world space, with its material's colour baked
// into the vertices.
std::shared_ptr<mesh> bake_visible_geometry() {
  std::vector<vec3> pos, nrm;
  std::vector<color> col;
  std::vector<std::uint32_t> idx;
  view_info vi;
  for (renderer* r : render_system::instance().renderers()) {
    if (!r->is_visible() || r->drawn_by_interface) continue;
    mesh* m = r->geometry(vi);
    if (!m || m->vertex_count() == 0) continue;
    const mat4 model = r->world_space() ? mat4(1.0f) : r->transform().local_to_world_matrix();
    const mat3 n = glm::transpose(glm::inverse(mat3(model)));
    const int subs = std::max(1, m->submesh_count());
    for (int s = 0; s < subs; ++s) {
      material* mat = r->material_for(s);
      if (mat->is_transparent()) continue;
      const auto base = static_cast<std::uint32_t>(pos.size());
      const color tint = mat->color() * mat->get_color("_TintColor");
      for (int v = 0; v < m->vertex_count(); ++v) {
        pos.push_back(vec3(model * vec4(m->vertices()[static_cast<std::size_t>(v)], 1.0f)));
        nrm.push_back(m->normals().empty() ? vec3(0, 1, 0) : n * m->normals()[static_cast<std::size_t>(v)]);
        col.push_back(m->colors().empty() ? tint : m->colors()[static_cast<std::size_t>(v)] * tint);
      }
      const mesh::submesh sm = m->submesh_count() == 0
                                   ? mesh::submesh{0, static_cast<std::uint32_t>(m->indices().size())}
                                   : m->get_submesh(s);
      for (std::uint32_t i = sm.start; i < sm.start + sm.count; ++i) idx.push_back(base + m->indices()[i]);
    }
  }
  auto baked = std::make_shared<mesh>("baked frame");
  baked->set_vertices(pos);
  baked->set_normals(nrm);
  baked->set_colors(col);
  baked->set_indices(idx);
  return baked;
}

// Two triangles over the whole clip space, each face both ways round (one of each pair is culled).
std::shared_ptr<mesh> screen_quad() {
  auto q = std::make_shared<mesh>("screen quad");
  q->set_vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  q->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  const color grey(0.45f, 0.4f, 0.38f);
  q->set_colors({grey, grey, grey, grey});
  q->set_indices({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
  q->recalculate_bounds();
  return q;
}

void clear_screen() {
  gl_device::bind_framebuffer(gl_device::screen_framebuffer());
  gl_device::set_scissor(false);
  gl_device::set_viewport(0, 0, screen::width(), screen::height());
  gl_device::set_depth(true, true);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Start-up: the main scene built and its first frame run headless, in a fresh process (registered first,
// so it pays for everything the first start pays for, the sounds included, whose samples are made on
// worker threads without holding the frame).
void main_scene_start(benchmark::State& state) {
  for (auto _ : state) {
    test_runner runner(1);
    runner.build(content::build_main_game_scene);
    runner.step(1);
  }
}
BENCHMARK(main_scene_start)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void main_scene_frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  test_runner runner(1);
  screen::set_size(w, h);
  if (!render_system::use_offscreen(w, h)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  runner.build(content::build_main_game_scene);
  runner.step(1);
  runner.build([] { game::S::PL->game_object().add_component<game::autoplay_bot>(); });
  // Out of the tavern and onto the road, every mesh uploaded and every shader built.
  runner.step(900);
  content::sounds::wait_until_made();  // worker threads' allocations are not the frames'
  render_system& rs = render_system::instance();
  rs.draw();
  const render_stats st = render_system::stats();

  camera* cam = nullptr;
  for (camera* c : rs.cameras())
    if (!c->target_texture()) cam = c;
  object* holder = scene::create_object("baked frame");
  auto* baked = holder->add_component<mesh_renderer>();
  baked->set_mesh(bake_visible_geometry());
  baked->set_shared_material(std::make_shared<material>("lit"));
  baked->set_enabled(false);  // drawn by hand below, never by the cameras
  const mat4 view = cam ? cam->world_to_camera_matrix() : mat4(1.0f);
  const mat4 proj = cam ? cam->projection_matrix() : mat4(1.0f);
  auto* layer = scene::create_object("screen layer")->add_component<mesh_renderer>();
  layer->set_mesh(screen_quad());
  layer->set_shared_material(std::make_shared<material>("lit"));
  layer->set_enabled(false);

  std::vector<double> frame, clear, one, full, cpu, clear_cpu, setup, one_setup;
  bench::frame_allocs allocs;
  for (auto _ : state) {
    double t0 = now_ms();
    const double c0 = cpu_ms();
    allocs.frame([&] {
      const double s0 = thread_cpu_ms();
      rs.draw();
      setup.push_back(thread_cpu_ms() - s0);
      glFinish();
    });
    cpu.push_back(cpu_ms() - c0);
    double t1 = now_ms();
    frame.push_back(t1 - t0);

    t0 = now_ms();
    const double c1 = cpu_ms();
    clear_screen();
    gl_device::present();
    glFinish();
    clear_cpu.push_back(cpu_ms() - c1);
    t1 = now_ms();
    clear.push_back(t1 - t0);

    t0 = now_ms();
    clear_screen();
    const double s1 = thread_cpu_ms();
    rs.draw_single(*baked, view, proj);
    one_setup.push_back(thread_cpu_ms() - s1);
    gl_device::present();
    glFinish();
    t1 = now_ms();
    one.push_back(t1 - t0);

    t0 = now_ms();
    clear_screen();
    rs.draw_single(*layer, mat4(1.0f), mat4(1.0f));
    gl_device::present();
    glFinish();
    t1 = now_ms();
    full.push_back(t1 - t0);
  }
  const double f = median(frame), c = median(clear), o = median(one), l = median(full);
  state.counters["frame_ms"] = f;
  state.counters["clear_ms"] = c;
  state.counters["one_call_ms"] = o;
  state.counters["frame/clear"] = f / c;
  state.counters["frame/one_call"] = f / o;
  state.counters["one_call/clear"] = o / c;
  state.counters["setup_ms"] = median(setup);
  state.counters["one_call_setup_ms"] = median(one_setup);
  const auto baked_triangles = static_cast<double>(baked->shared_mesh()->indices().size() / 3);
  state.counters["setup_us_per_triangle"] =
      baked_triangles > 0 ? median(one_setup) * 1e3 / baked_triangles : 0;
  state.counters["layer_ms"] = l;
  state.counters["layer/clear"] = l / c;
  state.counters["frame/layer"] = f / l;
  state.counters["cpu_ms"] = median(cpu);
  state.counters["clear_cpu_ms"] = median(clear_cpu);
  state.counters["cpu/clear_cpu"] = median(cpu) / median(clear_cpu);
  state.counters["draw_calls"] = st.draw_calls;
  state.counters["triangles"] = st.triangles;
  state.counters["objects"] = st.renderers_drawn;
  allocs.report(state);
}
BENCHMARK(main_scene_frame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
