// What the service panels hand to the overlay painter, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/services/advert_panel.h"
#include "engine/services/board_overlay.h"
#include "engine/services/desktop_adverts.h"
#include "engine/services/desktop_games_platform.h"
#include "engine/services/overlay_draw.h"
#include "engine/services/overlay_layer.h"
#include "services_fixture.h"

namespace eng {
namespace {

// Records every call as one line of text, so a test reads what reached the screen in order.
class recording_painter : public overlay_painter {
 public:
  std::vector<std::string> calls;
  std::vector<overlay_rect> boxes;
  int frames = 0;

  void begin(vec2) override {
    ++frames;
    calls.push_back("begin");
  }
  void end() override { calls.push_back("end"); }
  void backdrop(vec2) override { calls.push_back("backdrop"); }
  void box(const overlay_rect& r, float) override {
    boxes.push_back(r);
    calls.push_back("box");
  }
  void label(const overlay_rect&, std::string_view text) override { calls.push_back(std::string(text)); }

  bool has(std::string_view call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  int index_of(std::string_view call) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call) return static_cast<int>(i);
    return -1;
  }
  void clear() {
    calls.clear();
    boxes.clear();
    frames = 0;
  }
};

class OverlayDraw : public desktop_services_test {
 protected:
  void SetUp() override {
    desktop_services_test::SetUp();
    overlay_draw::set_painter(&painter);
  }
  void TearDown() override {
    overlay_draw::set_painter(nullptr);
    desktop_services_test::TearDown();
  }
  void show_advert(bool test_mode) {
    services::adverts().initialize("1234567", test_mode);
    runner.step_seconds(desktop_adverts::load_seconds);
    services::adverts().show("rewardedVideo", nullptr);
  }
  desktop_games_platform& gp() { return dynamic_cast<desktop_games_platform&>(services::games_platform()); }

  recording_painter painter;
};

TEST_F(OverlayDraw, NothingIsDrawnWhileNoPanelShows) {
  runner.step(5);
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_EQ(painter.frames, 0);
}

TEST_F(OverlayDraw, TheAdvertShowsItsCountdownTheSkipControlAndTheTestMark) {
  show_advert(false);
  painter.clear();
  runner.step();
  EXPECT_EQ(painter.frames, 1);
  EXPECT_EQ(painter.calls.front(), "begin");
  EXPECT_EQ(painter.calls[1], "backdrop");
  EXPECT_EQ(painter.calls.back(), "end");
  EXPECT_TRUE(painter.has("Reward in 5"));
  EXPECT_TRUE(painter.has("Skip"));
  EXPECT_EQ(painter.has("Test advert"), application::is_development_build());
  // The skip control is drawn where it answers a click.
  const overlay_rect skip = advert_panel::skip_rect(screen_size());
  bool drawn_at_skip = false;
  for (const auto& b : painter.boxes)
    drawn_at_skip = drawn_at_skip || (b.x == skip.x && b.y == skip.y && b.w == skip.w && b.h == skip.h);
  EXPECT_TRUE(drawn_at_skip);

  runner.step_seconds(4.0f);
  painter.clear();
  runner.step();
  EXPECT_TRUE(painter.has("Reward in 1"));

  runner.step_seconds(1.0f);  // finished: the panel is gone
  painter.clear();
  runner.step();
  EXPECT_TRUE(painter.calls.empty());
}

TEST_F(OverlayDraw, TheAdvertIsDrawnAboveTheBoard) {
  gp().activate();
  gp().sign_in(nullptr);
  runner.step();
  gp().show_leaderboard("best_score");
  show_advert(true);
  painter.clear();
  runner.step();
  const int board = painter.index_of("best_score");
  const int advert = painter.index_of("Skip");
  ASSERT_GE(board, 0);
  ASSERT_GE(advert, 0);
  EXPECT_LT(board, advert);
  EXPECT_TRUE(painter.has("Test advert"));  // asked for by the game
  EXPECT_EQ(painter.frames, 1);
}

TEST_F(OverlayDraw, APullingPainterIsDrawnOnlyWhenTheRendererAsks) {
  overlay_draw::set_painter(&painter, true);
  EXPECT_TRUE(overlay_draw::painter_pulls());
  show_advert(false);
  painter.clear();
  runner.step(3);
  EXPECT_TRUE(painter.calls.empty());
  services::draw_overlays();
  EXPECT_TRUE(painter.has("Skip"));
  EXPECT_EQ(painter.frames, 1);
  overlay_draw::set_painter(nullptr, true);
  EXPECT_FALSE(overlay_draw::available());
  EXPECT_FALSE(overlay_draw::painter_pulls());
  services::draw_overlays();  // no painter: the panels run on, nothing drawn
}

// The real painter: the desktop services put it in force, and with a GL context the panel reaches the
// screen through the render system's interface pass.
TEST(OverlayLayer, TheDesktopServicesDrawTheirPanelThroughTheRenderSystem) {
  test_runner runner;
  log::set_echo(false);
  services::use_desktop();
  EXPECT_EQ(overlay_draw::painter(), &overlay_layer::instance());
  EXPECT_TRUE(overlay_draw::painter_pulls());
  if (!render_system::use_offscreen(screen::width(), screen::height())) {
    log::set_echo(true);
    GTEST_SKIP() << "no offscreen GL context here";
  }
  runner.step();
  const int without = render_system::stats().draw_calls;
  services::adverts().initialize("1234567", true);
  runner.step_seconds(desktop_adverts::load_seconds);
  services::adverts().show("rewardedVideo", nullptr);
  runner.step();
  EXPECT_GT(render_system::stats().draw_calls, without);
  // Boxes and glyphs alternate textures, so a panel with text takes more than one call.
  EXPECT_GE(render_system::stats().draw_calls - without, 2);
  log::set_echo(true);
}

}  // namespace
}  // namespace eng
