// The interface drawn for real (offscreen GL): a small menu against a golden image, with a tolerance,
// plus the colours that must hold whatever the golden says. BRAK_UPDATE_GOLDEN=1 rewrites the golden.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/file.h"
#include "engine/platform/application.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

const std::string kGolden =
    (std::filesystem::path(__FILE__).parent_path() / "golden" / "small_menu.png").string();

ui_image* add_image(object* parent, const char* name, vec2 anchor, vec2 pos, vec2 size, color c) {
  object* o = scene::create_object(name, parent);
  auto* img = o->add_component<ui_image>();
  img->rect().set_anchors(anchor, anchor);
  img->rect().set_anchored_position(pos);
  img->rect().set_size(size);
  img->set_color(c);
  return img;
}

ui_text* add_text(object* parent, const char* text, vec2 size, int font_size) {
  object* o = scene::create_object("text", parent);
  auto* t = o->add_component<ui_text>();
  t->rect().set_size(size);
  t->set_font_size(font_size);
  t->set_alignment(text_anchor::middle_center);
  t->set_text(text);
  return t;
}

// 1920x1080 reference drawn at 480x270 (a quarter).
void build_menu() {
  canvas* cv = scene::create_object("Canvas")->add_component<canvas>();
  object* root = &cv->game_object();
  ui_image* bg = add_image(root, "background", {0.5f, 0.5f}, {0, 0}, {0, 0}, color::hex(0x203050));
  bg->rect().stretch_to_parent();
  ui_text* title = add_text(root, "<size=200>Brak</size><color=#ffcc00>moor</color>", {1600, 300}, 120);
  title->rect().set_anchors({0.5f, 1}, {0.5f, 1});
  title->rect().set_anchored_position({0, -200});
  title->set_shadow(true);
  title->set_shadow_distance({8, -8});
  add_image(root, "icon", {0, 0}, {200, 200}, {200, 200}, color::hex(0xff8000));
  ui_image* button = add_image(root, "button", {0.5f, 0.5f}, {0, -150}, {600, 200}, color::hex(0x30a040));
  button->game_object().add_component<ui_button>();
  ui_text* label = add_text(&button->game_object(), "Play", {600, 200}, 100);
  label->rect().stretch_to_parent();
  object* faded = scene::create_object("faded", root);
  faded->add_component<rect_transform>()->stretch_to_parent();
  faded->add_component<canvas_group>()->set_alpha(0.5f);
  add_image(faded, "red", {1, 0}, {-300, 250}, {300, 300}, color::red());
}

void capture(texture2d& shot) {
  render_texture::set_active(nullptr);
  EXPECT_TRUE(shot.read_pixels(0, 0, shot.width(), shot.height()));
}

void expect_color(const texture2d& t, int x, int y, color want, const char* what) {
  const color c = t.get_pixel(x, y);
  EXPECT_NEAR(c.r, want.r, 0.03f) << what;
  EXPECT_NEAR(c.g, want.g, 0.03f) << what;
  EXPECT_NEAR(c.b, want.b, 0.03f) << what;
}

TEST(ui_draw, a_small_menu_matches_its_golden_image) {
  test_runner run;
  screen::set_size(480, 270);
  if (!render_system::use_offscreen(480, 270)) GTEST_SKIP() << "no offscreen GL here";
  if (!font::get_default()->loaded()) GTEST_SKIP() << "no DejaVu Sans";
  run.build(build_menu);
  run.step(2);
  texture2d shot(480, 270);
  capture(shot);

  // What must hold: plain colours where nothing overlaps, the faded group half over the background.
  const color bg = color::hex(0x203050);
  expect_color(shot, 5, 5, bg, "background corner");
  expect_color(shot, 50, 50, color::hex(0xff8000), "icon centre (200, 200 reference px)");
  expect_color(shot, 240 - 70, 135 - 37 - 20, color::hex(0x30a040), "button away from its label");
  const color red = color::red();
  expect_color(shot, 480 - 75, 62, bg * 0.5f + red * 0.5f, "faded red over the background");

  std::vector<std::uint8_t> px = shot.raw_data();
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  shot.set_raw_data(px);
  if (std::getenv("BRAK_UPDATE_GOLDEN")) {
    const auto png = shot.encode_to_png();
    std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
    ASSERT_TRUE(file::write_atomic(kGolden, png.data(), png.size()));
  }
  std::ifstream in(kGolden, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << kGolden << " (run with BRAK_UPDATE_GOLDEN=1)";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  texture2d golden(1, 1);
  ASSERT_TRUE(golden.load_image(bytes));
  ASSERT_EQ(golden.width(), 480);
  ASSERT_EQ(golden.height(), 270);
  // Tolerance: glyph edges may differ by a rasteriser's rounding; a real change moves far more pixels.
  int off = 0;
  double total = 0;
  const auto& a = shot.raw_data();
  const auto& b = golden.raw_data();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
    total += d;
    if (d > 24) ++off;
  }
  const int pixels = 480 * 270;
  EXPECT_LT(off, pixels / 200) << "pixels far off the golden";
  EXPECT_LT(total / pixels, 1.5) << "mean difference";
}

TEST(ui_draw, renderers_under_a_canvas_are_drawn_by_the_interface_and_given_back_when_moved_out) {
  test_runner run;
  canvas* cv = scene::create_object("Canvas")->add_component<canvas>();
  object* holder = scene::create_object("holder", &cv->game_object());
  holder->add_component<rect_transform>();
  object* model = scene::create_object("model", holder);
  auto* mr = model->add_component<mesh_renderer>();
  run.step();
  EXPECT_TRUE(mr->drawn_by_interface);
  bool listed = false;
  for (const auto& it : ui_system::get().draw_list()) listed = listed || it.renderer == mr;
  EXPECT_TRUE(listed);
  model->transform.set_parent(nullptr);
  run.step();
  EXPECT_FALSE(mr->drawn_by_interface);
  // Destroyed while listed: nothing dangles.
  model->transform.set_parent(&holder->transform);
  run.step();
  destroy(model);
  run.step(2);
}

}  // namespace
}  // namespace eng
