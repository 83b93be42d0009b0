// The interface's cost per frame with 300 elements (a shop-sized screen: 100 rows of image, price text
// and button, in a scroll view, some texts changing every frame): the layout walk alone, and whole frames
// drawn offscreen (layout, routing, geometry, batching and the GL draw).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/frame_allocs.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace eng;

// Raw pointers into the scene that build_300() fills, so the benchmarks can scroll the list and
// change prices without searching for objects. They own nothing and are usable only while that
// scene exists.
struct shop_screen {
  std::vector<ui_text*> prices;
  rect_transform* content = nullptr;
};

shop_screen build_300() {
  shop_screen s;
  canvas* cv = scene::create_object("Canvas")->add_component<canvas>();
  object* view = scene::create_object("view", &cv->game_object());
  view->add_component<rect_transform>()->stretch_to_parent();
  view->add_component<rect_mask>();
  auto* sr = view->add_component<scroll_rect>();
  object* content = scene::create_object("content", view);
  s.content = content->add_component<rect_transform>();
  // Anchored along the view's top edge with the pivot at its own top, so a positive anchored y
  // lifts the content and scrolls down the list. The zero width delta keeps it as wide as the
  // view; the height is 100 rows of 120, or 12000.
  s.content->set_anchors({0, 1}, {1, 1});
  s.content->set_pivot({0.5f, 1});
  s.content->set_size_delta({0, 100 * 120.0f});
  sr->content = s.content;
  for (int i = 0; i < 100; ++i) {
    object* row = scene::create_object("row", content);
    auto* bg = row->add_component<ui_image>();
    bg->rect().set_anchors({0, 1}, {1, 1});
    bg->rect().set_pivot({0.5f, 1});
    // Rows are 120 apart and 110 high, which leaves a gap of 10: row 2 spans -240 to -350. The
    // width delta of -40 insets each row by 20 on both sides.
    bg->rect().set_anchored_position({0, -120.0f * i});
    bg->rect().set_size_delta({-40, 110});
    bg->set_color(color::hex(0x304060));
    object* price = scene::create_object("price", row);
    auto* t = price->add_component<ui_text>();
    t->rect().set_anchors({0, 0}, {0.5f, 1});
    t->rect().set_size_delta({0, 0});
    t->set_font_size(48);
    t->set_alignment(text_anchor::middle_left);
    t->set_text("<color=#ffcc00>" + std::to_string(100 * i) + "</color> coins");
    s.prices.push_back(t);
    object* buy = scene::create_object("buy", row);
    auto* bi = buy->add_component<ui_image>();
    bi->rect().set_anchors({1, 0.5f}, {1, 0.5f});
    bi->rect().set_pivot({1, 0.5f});
    bi->rect().set_size({240, 90});
    buy->add_component<ui_button>();
  }
  return s;
}

void layout_300_elements(benchmark::State& state) {
  test_runner run;
  screen::set_size(1920, 1080);
  shop_screen s;
  run.build([&] { s = build_300(); });
  run.step();
  float y = 0;
  bench::frame_allocs allocs;
  for (auto _ : state) {
    // The list moves on every iteration, so the layout never sees the same position twice running.
    // y climbs by 7 up to 4004, the first value above 4000, then returns to 0.
    y = y > 4000 ? 0 : y + 7;
    s.content->set_anchored_position({0, y});
    allocs.frame([] { ui_system::get().layout(); });
    // Reading the geometry is part of the timed loop but sits outside allocs.frame, which wraps
    // the layout call alone.
    for (const auto& it : ui_system::get().draw_list())
      if (it.graphic) benchmark::DoNotOptimize(it.graphic->geometry().data());
  }
  allocs.report(state);
  state.counters["elements"] = static_cast<double>(ui_system::get().draw_list().size());
}
BENCHMARK(layout_300_elements)->Unit(benchmark::kMicrosecond);

void draw_300_elements_per_frame(benchmark::State& state) {
  test_runner run;
  screen::set_size(1280, 720);
  // The early return leaves the benchmark marked as skipped, before a screen is built or a frame
  // is stepped.
  if (!render_system::use_offscreen(1280, 720)) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  shop_screen s;
  run.build([&] { s = build_300(); });
  run.step(2);
  int frame = 0;
  char txt[32];
  bench::frame_allocs allocs;
  for (auto _ : state) {
    // Ten prices change a frame (a counter ticking up), the list scrolls.
    for (int k = 0; k < 10; ++k) {
      std::snprintf(txt, sizeof txt, "%d coins", frame + k);
      // Ten consecutive rows change per frame and all 100 are covered every ten frames: frame 3
      // writes rows 30 to 39, and row 32 gets "5 coins". When a row comes round again its number
      // is 10 higher, so the text really differs.
      s.prices[static_cast<std::size_t>((frame * 10 + k) % 100)]->set_text(txt);
    }
    s.content->set_anchored_position({0, static_cast<float>(frame % 4000)});
    allocs.frame([] { runtime::step(1.0f / 60.0f); });
    ++frame;
  }
  allocs.report(state);
  state.counters["draw_calls"] = render_system::stats().draw_calls;
}
BENCHMARK(draw_300_elements_per_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
