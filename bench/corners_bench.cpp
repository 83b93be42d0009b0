// Ten road corners in one headless ride: the test ground scene with the bot at the controls (auto-rotation
// on, as a new player has it), a corner queued at the build end whenever the last one has been taken,
// left and right in turn. Each corner re-bases the world and clears the road behind it, so the ride's cost
// must not creep from corner to corner: the counters give, for the stretch leading to the first and to the
// tenth corner, the time a frame takes, the heap allocations a frame makes and the scene's object count
// when the corner is taken. The wall-clock time of the whole ride is the benchmark's own time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/frame_allocs.h"
#include "content/scenes/test_ground_scene.h"
#include "content/sounds/sounds.h"
#include "content/templates/road/road_pieces.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

namespace {

constexpr int corners = 10;
// A corner the bot has not reached in this many frames counts as missed (the ride then stops short).
constexpr int frames_per_corner_cap = 3600;

void BM_ten_corners(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    eng::test_runner runner(7);
    runner.build(content::build_test_ground_scene);
    runner.step(1);
    runner.build([] { game::S::PL->game_object().add_component<game::autoplay_bot>(); });
    // Warm up: the first pieces, the hero, the pools touched once.
    runner.step(300);
    content::sounds::wait_until_made();  // worker threads' allocations are not the frames'
    state.ResumeTiming();

    game::levels& lv = *game::S::LVLS;
    game::my_camera& cam = *game::S::cam_root_s;
    int taken = 0;
    for (; taken < corners; ++taken) {
      lv.Load_List.push_back(taken % 2 == 0 ? content::road_pieces().turn_left
                                            : content::road_pieces().turn_right);
      const float heading = cam.camera_ang;
      bench::frame_allocs allocs;
      const auto t0 = std::chrono::steady_clock::now();
      while (cam.camera_ang == heading && allocs.frames() < frames_per_corner_cap)
        allocs.frame([&] { runner.step(1); });
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      if (cam.camera_ang == heading) break;
      if (taken == 0 || taken == corners - 1) {
        const std::string k = taken == 0 ? "first" : "tenth";
        const double n = static_cast<double>(allocs.frames());
        allocs.report(state);
        state.counters["us_per_frame_" + k] = us / n;
        state.counters["allocs_per_frame_" + k] = state.counters["allocs_per_frame"];
        state.counters["objects_at_" + k] = eng::scene::object_count();
      }
    }
    state.counters.erase("allocs_per_frame");
    state.counters.erase("new_per_frame");
    state.counters["corners_taken"] = taken;
  }
}
BENCHMARK(BM_ten_corners)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
