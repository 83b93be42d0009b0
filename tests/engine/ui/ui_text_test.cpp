// Interface texts: rich-text size and colour tags (and malformed ones), wrapping, alignment and the
// shadow, measured on the glyph quads they build from the shared font atlas.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/font.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

// Starts inverted, min at the highest float and max at the lowest, so the first added point sets
// both corners. A box with no points stays inverted, so its corners mean something only once a
// vertex has been added.
struct box {
  vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
  void add(vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// Each quad is four vertices in a row: quad 1 covers vertices 4 to 7. There is no bounds check
// here, so tests that index quads assert the geometry's size first.
box quad_box(const std::vector<ui_vertex>& v, std::size_t quad) {
  box b;
  for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) b.add(v[i].position);
  return b;
}

box all_box(const std::vector<ui_vertex>& v) {
  box b;
  for (const auto& x : v) b.add(x.position);
  return b;
}

class ui_text_test : public ::testing::Test {
 protected:
  // The rectangle is 400x200 and vertex positions count from its centre, so its edges lie at x =
  // -200 and 200, y = -100 and 100. The expected numbers in the tests below follow from this or
  // from the size a test sets instead.
  void SetUp() override {
    screen::set_size(1920, 1080);
    cv = scene::create_object("Canvas")->add_component<canvas>();
    txt = scene::create_object("label", &cv->game_object())->add_component<ui_text>();
    txt->rect().set_size({400, 200});
    // The tests measure real glyphs, so without a loaded font they are skipped instead of failing;
    // a skip in SetUp keeps the test body from running.
    if (!txt->font() || !txt->font()->loaded()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  }
  test_runner run;
  canvas* cv = nullptr;
  ui_text* txt = nullptr;
};

TEST_F(ui_text_test, size_and_colour_tags_change_the_glyphs_they_enclose) {
  txt->set_font_size(20);
  txt->set_color(color::white());
  txt->set_text("H<size=60>H</size><color=#ff8000>H</color><color=#00ff0080>H</color>");
  // Four visible letters give 16 vertices, and the quads begin at vertices 0, 4, 8 and 12. The
  // tags themselves draw nothing.
  const auto& g = txt->geometry();
  ASSERT_EQ(g.size(), 16u);
  const float h0 = quad_box(g, 0).max.y - quad_box(g, 0).min.y;
  const float h1 = quad_box(g, 1).max.y - quad_box(g, 1).min.y;
  // Size 60 against the base size 20 gives a ratio of 3.
  EXPECT_NEAR(h1 / h0, 3.0f, 0.05f);
  EXPECT_EQ(g[0].tint, color::white());
  EXPECT_NEAR(g[8].tint.r, 1.0f, 1e-3f);
  // Hex 80 is 128, so the green of ff8000 is 128 / 255, about 0.502. The eight-digit colour
  // carries its alpha in the last pair, again 80.
  EXPECT_NEAR(g[8].tint.g, 128 / 255.0f, 1e-3f);
  EXPECT_NEAR(g[8].tint.b, 0.0f, 1e-3f);
  EXPECT_NEAR(g[12].tint.a, 128 / 255.0f, 1e-3f);
  // Same baseline: the big glyph and the small one both sit on it.
  EXPECT_NEAR(quad_box(g, 0).min.y, quad_box(g, 1).min.y, 1.0f);
}

TEST_F(ui_text_test, malformed_or_unknown_tags_show_as_written) {
  struct row {
    const char* text;
    int glyphs;  // quads drawn (spaces draw none)
  };
  // A rejected tag counts every character: "<size=abc>" is 10 glyphs, and with "ab" makes 12. An
  // accepted tag adds none, so the nested case leaves only the 6 letters of "nested".
  const row rows[] = {
      {"<size=40>ab</size>", 2}, {"<b>ab</b>", 2},
      {"<size=abc>ab", 12},      {"<size=0>ab", 10},
      {"<color=red>ab", 13},     {"<color=#12345>ab", 16},
      {"</size>ab", 9},          {"a<b", 3},
      {"<unknown>", 9},          {"<size=20><color=#ffffff>nested</color></size>", 6},
  };
  for (const row& r : rows) {
    txt->set_text(r.text);
    EXPECT_EQ(txt->geometry().size(), static_cast<std::size_t>(r.glyphs) * 4) << r.text;
  }
  // With rich text off even a well-formed tag is plain text: "<b>x</b>" is 8 characters and so 8
  // quads.
  txt->set_rich_text(false);
  txt->set_text("<b>x</b>");
  EXPECT_EQ(txt->geometry().size(), 8u * 4);
}

TEST_F(ui_text_test, wraps_at_spaces_within_the_rectangle_and_breaks_long_words) {
  txt->set_font_size(30);
  txt->rect().set_size({200, 400});
  txt->set_text("the quick brown fox jumps over the lazy dog");
  const auto& g = txt->geometry();
  EXPECT_GT(txt->line_count(), 2);
  // Measured into a copy here, because the later setters change the geometry that g refers to.
  const box b = all_box(g);
  EXPECT_GE(b.min.x, -102.0f);  // a glyph may reach a little left of its pen
  EXPECT_LE(b.max.x, 100.5f);
  // No wrapping: one line, wider than the rectangle.
  txt->set_wrap(false);
  // No frame is run between the setter and this query, so the layout has to be brought up to date
  // on demand.
  EXPECT_EQ(txt->line_count(), 1);
  EXPECT_GT(all_box(txt->geometry()).max.x, 100.0f);
  txt->set_wrap(true);
  // 52 letters without a space leave no place to wrap at, so the word itself must be split to stay
  // within the right edge at 100.
  txt->set_text("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(txt->line_count(), 2);
  EXPECT_LE(all_box(txt->geometry()).max.x, 100.5f);
  // Newlines always break; an empty line keeps its height.
  txt->set_text("a\n\nb");
  EXPECT_EQ(txt->line_count(), 3);
  const auto& g2 = txt->geometry();
  ASSERT_EQ(g2.size(), 8u);
  // Both letters stand on their baselines, so their bottoms are two line steps apart. The gap must
  // exceed 1.5 * 30 = 45, which shows that the empty middle line takes up room.
  EXPECT_GT(quad_box(g2, 0).min.y - quad_box(g2, 1).min.y, 1.5f * 30);
  // preferred_size measures without wrapping and does not disturb the wrapped layout.
  txt->set_text("one two three four five six");
  // Taken before preferred_size is called, so that the second count can show whether measuring
  // changed the layout.
  const int wrapped = txt->line_count();
  EXPECT_GT(txt->preferred_size().x, 200.0f);
  EXPECT_EQ(txt->line_count(), wrapped);
}

TEST_F(ui_text_test, alignment_places_the_block_in_the_rectangle) {
  txt->set_font_size(30);
  txt->set_text("Play");
  struct row {
    text_anchor a;
    int column, row;  // -1 left / bottom, 0 centre, 1 right / top
  };
  // The rows cover each column and each vertical position at least once, without listing every
  // combination.
  const row rows[] = {{text_anchor::upper_left, -1, 1},   {text_anchor::upper_right, 1, 1},
                      {text_anchor::middle_center, 0, 0}, {text_anchor::lower_left, -1, -1},
                      {text_anchor::lower_center, 0, -1}, {text_anchor::middle_right, 1, 0}};
  for (const row& r : rows) {
    txt->set_alignment(r.a);
    const box b = all_box(txt->geometry());
    const float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
    SCOPED_TRACE(static_cast<int>(r.a));
    if (r.column < 0) {
      EXPECT_NEAR(b.min.x, -200, 4);
    }
    if (r.column > 0) {
      EXPECT_NEAR(b.max.x, 200, 4);
    }
    if (r.column == 0) {
      EXPECT_NEAR(cx, 0, 2);
    }
    if (r.row > 0) {
      // The glyphs need not fill their line up to its top, so the highest point only has to pass
      // 88, within 12 of the edge. The bottom check mirrors this at -88.
      EXPECT_GT(b.max.y, 100 - 12);
    }
    if (r.row < 0) {
      EXPECT_LT(b.min.y, -100 + 12);
    }
    if (r.row == 0) {
      EXPECT_NEAR(cy, 0, 6);
    }
    // Holds for every alignment: the block must not stick out above or below the rectangle.
    EXPECT_LE(b.max.y, 100.5f);
    EXPECT_GE(b.min.y, -100.5f);
  }
}

TEST_F(ui_text_test, the_shadow_is_an_offset_copy_drawn_first) {
  txt->set_text("Go");
  txt->set_color(color::hex(0xffcc00));
  // A copy, not a reference: the shadow setters below rebuild the geometry, and the old vertices
  // are needed for comparison.
  const std::vector<ui_vertex> plain = txt->geometry();
  txt->set_shadow(true);
  txt->set_shadow_distance({2, -3});
  txt->set_shadow_color({0, 0, 0, 0.5f});
  const auto& g = txt->geometry();
  // The first half is the shadow and the second half the unchanged text, so vertex i of the text
  // moves to plain.size() + i. Drawing in this order puts the text over its shadow.
  ASSERT_EQ(g.size(), plain.size() * 2);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(g[i].position.x, plain[i].position.x + 2, 1e-4f);
    EXPECT_NEAR(g[i].position.y, plain[i].position.y - 3, 1e-4f);
    EXPECT_EQ(g[i].tint, color(0, 0, 0, 0.5f));
    EXPECT_EQ(g[plain.size() + i].position, plain[i].position);
    EXPECT_EQ(g[plain.size() + i].tint, color::hex(0xffcc00));
  }
}

TEST_F(ui_text_test, geometry_is_rebuilt_only_when_something_changed) {
  txt->set_text("score 10");
  const ui_vertex* first = txt->geometry().data();
  const std::size_t n = txt->geometry().size();
  run.step(3);
  EXPECT_EQ(txt->geometry().data(), first);
  txt->set_text("score 100");
  // "score 10" has 7 visible glyphs, 28 vertices, as the space draws none. The extra digit adds
  // one quad, making 32.
  EXPECT_EQ(txt->geometry().size(), n + 4);
  // A new width must also trigger a rebuild: at 100 wide the right edge is at 50, so the text has
  // to wrap again.
  txt->rect().set_size({100, 200});
  EXPECT_NE(all_box(txt->geometry()).max.x, 0.0f);
  EXPECT_LE(all_box(txt->geometry()).max.x, 50.5f);
}

TEST(Font, AFontPathThatIsNoFileGivesOneErrorAndNoFont) {
  // BRAK_FONT or a set path naming a folder, a FIFO or an endless device: refused at once, never read.
  test_runner t;
  const std::string dir = t.data_dir();
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never reaches
  // an end, so trying to load either as a file could hang the test.
  ASSERT_EQ(::mkfifo((dir + "/fifo.ttf").c_str(), 0600), 0);
  for (const std::string& p : {dir, dir + "/fifo.ttf", std::string("/dev/zero")}) {
    SCOPED_TRACE(p);
    // Created before the font, because the constructor logs the error, and anew for each path so
    // that each is counted alone.
    log_capture cap;
    font f(p);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(cap.count(log_level::error), 1);
  }
}

}  // namespace
}  // namespace eng
