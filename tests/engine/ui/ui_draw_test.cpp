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

// A piece of the menu to leave out or break, to show the golden comparison would notice.
enum class broken { nothing, label, size_tag, fade };

// 1920x1080 reference drawn at 480x270 (a quarter).
void build_menu(broken b = broken::nothing) {
  canvas* cv = scene::create_object("Canvas")->add_component<canvas>();
  object* root = &cv->game_object();
  ui_image* bg = add_image(root, "background", {0.5f, 0.5f}, {0, 0}, {0, 0}, color::hex(0x203050));
  bg->rect().stretch_to_parent();
  ui_text* title = add_text(root,
                            b == broken::size_tag ? "Brak<color=#ffcc00>moor</color>"
                                                  : "<size=200>Brak</size><color=#ffcc00>moor</color>",
                            {1600, 300}, 120);
  title->rect().set_anchors({0.5f, 1}, {0.5f, 1});
  title->rect().set_anchored_position({0, -200});
  title->set_shadow(true);
  title->set_shadow_distance({8, -8});
  add_image(root, "icon", {0, 0}, {200, 200}, {200, 200}, color::hex(0xff8000));
  ui_image* button = add_image(root, "button", {0.5f, 0.5f}, {0, -150}, {600, 200}, color::hex(0x30a040));
  button->game_object().add_component<ui_button>();
  ui_text* label = add_text(&button->game_object(), b == broken::label ? "" : "Play", {600, 200}, 100);
  label->rect().stretch_to_parent();
  object* faded = scene::create_object("faded", root);
  faded->add_component<rect_transform>()->stretch_to_parent();
  faded->add_component<canvas_group>()->set_alpha(b == broken::fade ? 1.0f : 0.5f);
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

// The menu drawn after two frames, opaque.
void draw_menu(test_runner& run, texture2d& shot, broken b = broken::nothing) {
  run.build([b] { build_menu(b); });
  run.step(2);
  capture(shot);
  std::vector<std::uint8_t> px = shot.raw_data();
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  shot.set_raw_data(px);
}

bool load_golden(texture2d& golden) {
  std::ifstream in(kGolden, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return golden.load_image(bytes) && golden.width() == 480 && golden.height() == 270;
}

// Tolerance: glyph edges may differ by a rasteriser's rounding; a real change moves far more pixels, or
// fills a block (a short label missing is few pixels, but they sit together).
struct difference {
  int off = 0;          // pixels with a channel off by more than 24 of 255
  double mean = 0;      // mean of the largest channel difference
  int worst_block = 0;  // the most such pixels in one 8x8 block
  // Shifting every element by a quarter pixel puts at most 24 in a block; the button's label missing, 34.
  static constexpr int block_allowed = 28;
  bool within_tolerance() const {
    return off < 480 * 270 / 200 && mean < 1.5 && worst_block <= block_allowed;
  }
};

difference compare(const texture2d& shot, const texture2d& golden) {
  difference r;
  const auto& a = shot.raw_data();
  const auto& b = golden.raw_data();
  const int w = shot.width(), h = shot.height();
  std::vector<int> blocks(static_cast<std::size_t>(((w + 7) / 8) * ((h + 7) / 8)), 0);
  double total = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
      total += d;
      if (d > 24) {
        ++r.off;
        int& n = blocks[static_cast<std::size_t>((y / 8) * ((w + 7) / 8) + x / 8)];
        r.worst_block = std::max(r.worst_block, ++n);
      }
    }
  r.mean = total / (w * h);
  return r;
}

TEST(ui_draw, a_small_menu_matches_its_golden_image) {
  test_runner run;
  screen::set_size(480, 270);
  if (!render_system::use_offscreen(480, 270)) GTEST_SKIP() << "no offscreen GL here";
  if (!font::get_default()->loaded()) GTEST_SKIP() << "no DejaVu Sans";
  texture2d shot(480, 270);
  draw_menu(run, shot);

  // What must hold: plain colours where nothing overlaps, the faded group half over the background.
  const color bg = color::hex(0x203050);
  expect_color(shot, 5, 5, bg, "background corner");
  expect_color(shot, 50, 50, color::hex(0xff8000), "icon centre (200, 200 reference px)");
  expect_color(shot, 240 - 70, 135 - 37 - 20, color::hex(0x30a040), "button away from its label");
  const color red = color::red();
  expect_color(shot, 480 - 75, 62, bg * 0.5f + red * 0.5f, "faded red over the background");

  if (std::getenv("BRAK_UPDATE_GOLDEN")) {
    const auto png = shot.encode_to_png();
    std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
    ASSERT_TRUE(file::write_atomic(kGolden, png.data(), png.size()));
  }
  texture2d golden(1, 1);
  ASSERT_TRUE(load_golden(golden)) << "missing golden " << kGolden << " (run with BRAK_UPDATE_GOLDEN=1)";
  const difference d = compare(shot, golden);
  EXPECT_TRUE(d.within_tolerance()) << d.off << " pixels far off the golden, mean difference " << d.mean
                                    << ", at most " << d.worst_block << " in a block";
}

// The tolerance must not hide a broken interface: each piece, left out or broken on its own, fails it.
TEST(ui_draw, a_missing_or_broken_piece_of_the_menu_fails_the_golden_comparison) {
  texture2d golden(1, 1);
  if (!load_golden(golden)) GTEST_SKIP() << "no golden yet";
  for (const broken b : {broken::label, broken::size_tag, broken::fade}) {
    test_runner run;
    screen::set_size(480, 270);
    if (!render_system::use_offscreen(480, 270)) GTEST_SKIP() << "no offscreen GL here";
    if (!font::get_default()->loaded()) GTEST_SKIP() << "no DejaVu Sans";
    texture2d shot(480, 270);
    draw_menu(run, shot, b);
    const difference d = compare(shot, golden);
    EXPECT_FALSE(d.within_tolerance()) << "case " << static_cast<int>(b) << ": " << d.off
                                       << " pixels off, mean " << d.mean << ", block " << d.worst_block;
  }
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
