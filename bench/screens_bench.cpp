// The screens' cost per frame during a run: the main scene with the heads-up display and the banner up,
// the interface controller, the elements, the banner's sweep and the layout walk stepped on the null
// renderer; heap allocations counted per frame (none in steady state). "ui_layout_only" isolates the
// interface's layout walk of the same screen.
#include <benchmark/benchmark.h>

#include "bench/frame_allocs.h"
#include "content/scenes/main_game_scene.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_system.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"

namespace {

void start_run(eng::test_runner& run) {
  eng::screen::set_size(1920, 1080);
  content::register_main_game_scene();
  run.load("main_game_scene");
  run.step(1);
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished", "crown_screen"})
    eng::settings::set_int(k, 1);
  run.load("main_game_scene");
  run.step(60);
  game::S::PL->leave_tavern();
  run.step(120);
}

// A whole frame of the running game with the heads-up display up and the banner sweeping.
void hud_and_banner_frame(benchmark::State& state) {
  eng::test_runner run;
  start_run(run);
  game::zone_lable& zl = *game::S::ZL;
  zl.print_zone_number();
  run.step(30);  // the banner's texts built; steady from here
  bench::frame_allocs allocs;
  int frames = 0;
  for (auto _ : state) {
    // Keep the banner inside its show without setting a new text (a new text is an event, not a frame).
    if (zl.phase > 0.8f) zl.phase = 0.2f;
    allocs.frame([] { eng::runtime::step(1.0f / 60.0f); });
    ++frames;
  }
  allocs.report(state);
}
BENCHMARK(hud_and_banner_frame)->Unit(benchmark::kMicrosecond);

void ui_layout_only(benchmark::State& state) {
  eng::test_runner run;
  start_run(run);
  game::S::ZL->print_zone_number();
  run.step(30);
  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame([] { eng::ui_system::get().layout(); });
  allocs.report(state);
}
BENCHMARK(ui_layout_only)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
