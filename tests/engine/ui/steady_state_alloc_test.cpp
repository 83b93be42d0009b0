// Steady-state interface frames allocate nothing: layout, pointer routing, a drag in a scroll view, a
// faded group, a 3D piece under the canvas and a counter text that changes every frame, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/application.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/test/alloc_counter.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

TEST(ui_steady_state, interface_frames_allocate_nothing) {
  test_runner run;
  screen::set_size(480, 270);
  if (!render_system::use_offscreen(480, 270)) GTEST_SKIP() << "no offscreen GL here";
  if (!font::get_default()->loaded()) GTEST_SKIP() << "no DejaVu Sans";
  ui_text* counter = nullptr;
  int clicks = 0;
  run.build([&] {
    // Two canvases, so their order is sorted every layout.
    canvas* back = scene::create_object("Back")->add_component<canvas>();
    back->game_object().add_component<ui_image>()->rect().stretch_to_parent();
    canvas* cv = scene::create_object("Canvas")->add_component<canvas>();
    object* root = &cv->game_object();
    object* view = scene::create_object("view", root);
    view->add_component<ui_image>()->rect().set_size({800, 800});
    view->add_component<rect_mask>();
    auto* sr = view->add_component<scroll_rect>();
    object* content = scene::create_object("content", view);
    auto* crt = content->add_component<rect_transform>();
    crt->set_size({800, 3000});
    sr->content = crt;
    for (int i = 0; i < 20; ++i) {
      object* item = scene::create_object("item", content);
      auto* img = item->add_component<ui_image>();
      img->rect().set_size({600, 140});
      img->rect().set_anchored_position({0, 1400.0f - 140.0f * static_cast<float>(i)});
      item->add_component<ui_button>()->on_click.add_listener([&clicks] { ++clicks; });
      object* label = scene::create_object("label", item);
      auto* t = label->add_component<ui_text>();
      t->rect().stretch_to_parent();
      t->set_text("<color=#ffcc00>Item</color> <size=60>" + std::to_string(i) + "</size>");
    }
    object* faded = scene::create_object("faded", root);
    faded->add_component<rect_transform>()->stretch_to_parent();
    faded->add_component<canvas_group>()->set_alpha(0.5f);
    counter = scene::create_object("counter", faded)->add_component<ui_text>();
    counter->rect().set_size({600, 120});
    counter->rect().set_anchors({0.5f, 1}, {0.5f, 1});  // at the top, clear of the list
    counter->rect().set_anchored_position({0, -60});
    counter->set_shadow(true);
    object* coin = scene::create_object("coin", root);
    coin->transform.set_local_scale(vec3(50.0f));
    auto* mr = coin->add_component<mesh_renderer>();
    mr->set_mesh(primitives::cylinder());
    mr->set_shared_material(std::make_shared<material>("unlit"));
  });
  int frame = 0;
  char buf[16];
  auto run_frames = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      std::snprintf(buf, sizeof buf, "%06d", frame * 37 % 1000000);
      counter->set_text(buf);
      // Presses, drags and releases over the list, then taps on an item.
      const int phase = frame % 30;
      const vec2 at(240.0f, 135.0f + static_cast<float>(phase));
      if (phase == 0)
        run.input.mouse_down(at);
      else if (phase < 20)
        run.input.mouse_move(at);
      else if (phase == 20)
        run.input.mouse_up(at);
      else if (phase == 25)
        run.input.mouse_down({240, 135});
      else if (phase == 26)
        run.input.mouse_up({240, 135});
      run.step();
    }
  };
  run_frames(120);  // lists and glyph runs at their full size, every path taken once
  // The C++ code's allocations: the GL driver allocates its own blocks every frame whatever we do.
  const long before = eng::alloc_counter::new_count();
  ASSERT_GT(before, 0);
  run_frames(120);
  EXPECT_EQ(eng::alloc_counter::new_count() - before, 0);
  EXPECT_GT(clicks, 0);  // the taps reached the buttons: routing ran
}

}  // namespace
}  // namespace eng
