// Hazards as particles: 20 systems with 500 live particles each, read and written back by gameplay code
// every frame; then the same with the camera-facing quads built for drawing. Reports the heap
// allocations per frame (expected 0) and the live particles.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/frame_allocs.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace {

constexpr int systems = 20;
constexpr int per_system = 500;

// What a hazard script does: reads every shell, steers it, and sends the ones that hit the ground back
// up (so the count stays at 500 however long the benchmark runs).
class shell_driver : public eng::component {
 public:
  eng::particle_system* ps = nullptr;
  bool build_quads = false;
  std::vector<eng::particle> buffer;
  eng::vec3 top{0.0f};

  void awake() override {
    buffer.resize(static_cast<std::size_t>(ps->max_particles()));
    top = transform().position();
  }
  void update() override {
    const int n = ps->get_particles(buffer);
    for (int i = 0; i < n; ++i) {
      eng::particle& p = buffer[static_cast<std::size_t>(i)];
      p.velocity.x += 0.05f;
      if (p.position.y < -20) {
        p.position = top;
        p.velocity = eng::vec3(0, 2, 0);
      }
    }
    ps->set_particles(buffer, n);
  }
  void late_update() override {
    if (!build_quads) return;
    eng::view_info view;  // a camera looking along +z
    ps->geometry(view);
  }
};

std::vector<eng::particle_system*> build(bool quads) {
  std::vector<eng::particle_system*> out;
  for (int s = 0; s < systems; ++s) {
    eng::object* o = eng::scene::create_object("hazards");
    o->transform.set_position(eng::vec3(static_cast<float>(s) * 4.0f, 10, 0));
    auto* ps = o->add_component<eng::particle_system>();
    ps->set_max_particles(per_system);
    ps->start_lifetime = 1e6f;  // they live until the script retires them
    ps->emission_rate = 0;
    ps->start_speed = eng::min_max(0.5f, 2.0f);
    ps->shape.type = eng::emitter_type::sphere;
    ps->gravity_modifier = 0.5f;
    ps->color_over_lifetime = eng::color_gradient::fade_out(eng::color::white(), 0.2f);
    auto* d = o->add_component<shell_driver>();
    d->ps = ps;
    d->build_quads = quads;
    out.push_back(ps);
  }
  return out;
}

void run(benchmark::State& state, bool quads) {
  eng::test_runner t;
  std::vector<eng::particle_system*> all;
  t.build([&] { all = build(quads); });
  for (auto* ps : all) ps->emit(per_system);  // after the play on awake cleared them
  t.step(3);
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([] { eng::runtime::step(1.0f / 60.0f); });
  long live = 0;
  for (auto* ps : all) live += ps->particle_count();
  allocs.report(state);
  state.counters["live_particles"] = static_cast<double>(live);
}

void BM_20Systems500ParticlesReadAndWritten(benchmark::State& state) { run(state, false); }
void BM_20Systems500ParticlesWithQuads(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_20Systems500ParticlesReadAndWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_20Systems500ParticlesWithQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
