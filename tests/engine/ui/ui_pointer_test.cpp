// Pointer routing through running frames: clicks on buttons, what covers or disables them, canvas
// groups, touches, and drags that scroll a view and glide on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// A 1920x1080 screen (one pixel per unit) with a panel holding a 200x100 button at the centre.
struct menu {
  test_runner run;
  canvas* cv = nullptr;
  object* panel = nullptr;
  ui_button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0;

  menu() {
    screen::set_size(1920, 1080);
    run.build([&] {
      cv = scene::create_object("Canvas")->add_component<canvas>();
      panel = scene::create_object("panel", &cv->game_object());
      panel->add_component<rect_transform>()->stretch_to_parent();
      object* b = scene::create_object("button", panel);
      b->add_component<ui_image>()->rect().set_size({200, 100});
      button = b->add_component<ui_button>();
      button->on_click.add_listener([this] { ++clicks; });
      button->on_pointer_down.add_listener([this] { ++downs; });
      button->on_pointer_up.add_listener([this] { ++ups; });
    });
    run.step();
  }
  void tap(vec2 p) {
    run.input.mouse_down(p);
    run.step();
    run.input.mouse_up(p);
    run.step();
  }
};

constexpr vec2 kCentre{960, 540};

TEST(ui_pointer, a_press_and_release_over_a_button_clicks_it_once) {
  menu m;
  m.tap(kCentre + vec2(90, 40));
  EXPECT_EQ(m.clicks, 1);
  EXPECT_EQ(m.downs, 1);
  EXPECT_EQ(m.ups, 1);
  m.run.step(3);
  EXPECT_EQ(m.clicks, 1);

  // Released elsewhere: up, no click. Pressed elsewhere and released over it: nothing.
  m.run.input.mouse_down(kCentre);
  m.run.step();
  EXPECT_TRUE(m.button->is_pressed());
  m.run.input.mouse_up({100, 100});
  m.run.step();
  m.run.input.mouse_down({100, 100});
  m.run.step();
  m.run.input.mouse_up(kCentre);
  m.run.step();
  EXPECT_EQ(m.clicks, 1);
  EXPECT_EQ(m.downs, 2);
  EXPECT_EQ(m.ups, 2);
}

TEST(ui_pointer, presses_the_button_cannot_take_fire_nothing) {
  struct row {
    const char* name;
    void (*setup)(menu&);
    int clicks;
  };
  const row rows[] = {
      {"nothing in the way", [](menu&) {}, 1},
      {"covered by a later image",
       [](menu& m) {
         scene::create_object("cover", m.panel)->add_component<ui_image>()->rect().set_size({400, 400});
       },
       0},
      {"covered by an image that is no raycast target",
       [](menu& m) {
         auto* img = scene::create_object("cover", m.panel)->add_component<ui_image>();
         img->rect().set_size({400, 400});
         img->set_raycast_target(false);
       },
       1},
      {"an image drawn before it",
       [](menu& m) {
         auto* img = scene::create_object("under", m.panel)->add_component<ui_image>();
         img->rect().set_size({400, 400});
         img->transform().set_as_first_sibling();
       },
       1},
      {"not interactable", [](menu& m) { m.button->set_interactable(false); }, 0},
      {"under a group that is not interactable",
       [](menu& m) { m.panel->add_component<canvas_group>()->set_interactable(false); }, 0},
      {"under a group that blocks no raycasts",
       [](menu& m) { m.panel->add_component<canvas_group>()->set_blocks_raycasts(false); }, 0},
      {"switched off", [](menu& m) { m.button->game_object().set_active(false); }, 0},
      {"in a canvas above that ignores a group of its parent",
       [](menu& m) {
         m.panel->add_component<canvas_group>()->set_interactable(false);
         m.button->game_object().add_component<canvas_group>()->set_ignore_parent_groups(true);
       },
       1},
  };
  for (const row& r : rows) {
    menu m;
    r.setup(m);
    m.run.step();
    m.tap(kCentre);
    EXPECT_EQ(m.clicks, r.clicks) << r.name;
  }
}

TEST(ui_pointer, a_group_that_blocks_nothing_lets_the_press_reach_what_is_beneath) {
  menu m;
  // A second button behind the panel's one.
  object* back = scene::create_object("back", &m.cv->game_object());
  back->add_component<ui_image>()->rect().set_size({600, 600});
  int back_clicks = 0;
  back->add_component<ui_button>()->on_click.add_listener([&] { ++back_clicks; });
  back->transform.set_as_first_sibling();
  m.panel->add_component<canvas_group>()->set_blocks_raycasts(false);
  m.run.step();
  m.tap(kCentre);
  EXPECT_EQ(back_clicks, 1);
  EXPECT_EQ(m.clicks, 0);
}

TEST(ui_pointer, what_no_element_takes_is_left_to_the_game) {
  menu m;
  m.run.input.mouse_down(kCentre);
  m.run.step();
  EXPECT_TRUE(ui_system::get().is_pointer_over_ui(-1));
  EXPECT_TRUE(ui_system::get().is_pointer_over_ui());
  m.run.input.mouse_up(kCentre);
  m.run.step();
  m.run.input.mouse_down({50, 50});
  m.run.step();
  EXPECT_FALSE(ui_system::get().is_pointer_over_ui(-1));
  // A faded but still blocking panel keeps the pointer; one letting it through gives it back.
  auto* g = m.panel->add_component<canvas_group>();
  g->set_alpha(0.2f);
  m.run.input.mouse_up({50, 50});
  m.run.input.mouse_move(kCentre);
  m.run.step(2);
  EXPECT_TRUE(ui_system::get().is_pointer_over_ui(-1));
  g->set_blocks_raycasts(false);
  m.run.step();
  EXPECT_FALSE(ui_system::get().is_pointer_over_ui(-1));
}

TEST(ui_pointer, touches_click_like_the_mouse_each_finger_on_its_own) {
  menu m;
  m.run.input.touch_down(3, kCentre);
  m.run.step();
  EXPECT_TRUE(ui_system::get().is_pointer_over_ui(3));
  m.run.input.touch_up(3, kCentre);
  m.run.step();
  EXPECT_EQ(m.clicks, 1);
  // Down and up within one frame.
  m.run.input.touch_down(0, kCentre);
  m.run.input.touch_up(0, kCentre);
  m.run.step();
  EXPECT_EQ(m.clicks, 2);
  // A second finger pressing elsewhere does not disturb the first one's click.
  m.run.input.touch_down(0, kCentre);
  m.run.step();
  m.run.input.touch_down(1, {30, 30});
  m.run.step();
  EXPECT_FALSE(ui_system::get().is_pointer_over_ui(1));
  m.run.input.touch_up(1, {30, 30});
  m.run.input.touch_up(0, kCentre);
  m.run.step();
  EXPECT_EQ(m.clicks, 3);
}

TEST(ui_pointer, a_handler_may_destroy_its_button_during_the_click) {
  menu m;
  m.button->on_click.add_listener([&] { destroy(&m.button->game_object()); });
  m.tap(kCentre);
  m.run.step();
  EXPECT_EQ(m.clicks, 1);
  EXPECT_EQ(scene::find("button"), nullptr);
  m.tap(kCentre);
  EXPECT_EQ(m.clicks, 1);
}

// A 400x400 view at the centre with a 400x1600 list, its top at the view's top, and a button in it.
struct list_view {
  menu m;
  scroll_rect* sr = nullptr;
  rect_transform* content = nullptr;
  int item_clicks = 0;

  list_view() {
    object* view = scene::create_object("view", &m.cv->game_object());
    view->add_component<ui_image>()->rect().set_size({400, 400});
    view->add_component<rect_mask>();
    sr = view->add_component<scroll_rect>();
    sr->horizontal = false;
    object* c = scene::create_object("content", view);
    content = c->add_component<rect_transform>();
    content->set_anchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    content->set_size_delta({0, 1600});
    sr->content = content;
    object* item = scene::create_object("item", c);
    auto* img = item->add_component<ui_image>();
    img->rect().set_anchors({0.5f, 1}, {0.5f, 1});
    img->rect().set_pivot({0.5f, 1});
    img->rect().set_size({300, 100});
    item->add_component<ui_button>()->on_click.add_listener([this] { ++item_clicks; });
    m.button->game_object().set_active(false);
    m.run.step();
  }
  // Drags from `from` by `by` in `frames` frames and lets go.
  void drag(vec2 from, vec2 by, int frames) {
    m.run.input.mouse_down(from);
    m.run.step();
    for (int i = 1; i <= frames; ++i) {
      m.run.input.mouse_move(from + by * (static_cast<float>(i) / frames));
      m.run.step();
    }
    m.run.input.mouse_up(from + by);
    m.run.step();
  }
};

TEST(ui_scroll, a_drag_scrolls_the_content_and_it_glides_to_a_stop) {
  list_view v;
  EXPECT_NEAR(v.sr->normalized_position().y, 1.0f, 1e-4f);  // showing the top
  v.drag(kCentre + vec2(0, -100), {0, 300}, 10);
  const float after_drag = v.content->anchored_position().y;
  EXPECT_GT(after_drag, 280.0f);  // followed the pointer (plus a frame of glide)
  EXPECT_GT(v.sr->velocity().y, 500.0f);
  v.m.run.step(20);
  const float glided = v.content->anchored_position().y;
  EXPECT_GT(glided, after_drag + 50);
  v.m.run.step_seconds(5);
  EXPECT_EQ(v.sr->velocity(), vec2(0));
  const float rest = v.content->anchored_position().y;
  v.m.run.step(10);
  EXPECT_EQ(v.content->anchored_position().y, rest);
  EXPECT_LE(rest, 1200.0f + 1e-3f);  // never further than the end (elastic brings it back)
  EXPECT_GE(v.sr->normalized_position().y, -1e-4f);
  // The drag started on the item: it scrolled instead of clicking.
  EXPECT_EQ(v.item_clicks, 0);
}

TEST(ui_scroll, pulled_past_the_top_it_stretches_and_springs_back) {
  list_view v;
  v.m.run.input.mouse_down(kCentre);
  v.m.run.step();
  v.m.run.input.mouse_move(kCentre + vec2(0, -200));
  v.m.run.step();
  const float pulled = v.content->anchored_position().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -200.0f);  // resisted
  v.m.run.input.mouse_up(kCentre + vec2(0, -200));
  v.m.run.step_seconds(1.0f);
  EXPECT_NEAR(v.content->anchored_position().y, 0.0f, 0.5f);
}

TEST(ui_scroll, clamped_views_stop_at_the_edge_and_the_position_can_be_set) {
  list_view v;
  v.sr->movement = movement_type::clamped;
  v.drag(kCentre, {0, -300}, 3);
  EXPECT_NEAR(v.content->anchored_position().y, 0.0f, 1e-3f);
  v.sr->set_normalized_position({0, 0});
  v.m.run.step();
  EXPECT_NEAR(v.content->anchored_position().y, 1200.0f, 1e-3f);
  EXPECT_NEAR(v.sr->normalized_position().y, 0.0f, 1e-4f);
  v.sr->set_normalized_position({0, 0.5f});
  EXPECT_NEAR(v.content->anchored_position().y, 600.0f, 1e-3f);
  // Gliding goes on while the game is paused.
  time::set_time_scale(0);
  v.drag(kCentre, {0, 150}, 5);
  const float at = v.content->anchored_position().y;
  v.m.run.step(10);
  EXPECT_GT(v.content->anchored_position().y, at);
}

TEST(ui_scroll, a_short_press_on_an_item_clicks_it_and_clipped_parts_take_nothing) {
  list_view v;
  // The item sits at the view's top: 960, 740 down to 640.
  v.m.tap({960, 700});
  EXPECT_EQ(v.item_clicks, 1);
  // Moved below the view's bottom edge, the item is clipped: a press there misses it.
  v.content->set_anchored_position({0, -450});
  v.m.run.step();
  v.m.tap({960, 300});
  EXPECT_EQ(v.item_clicks, 1);
}

}  // namespace
}  // namespace eng
