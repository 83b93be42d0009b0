// What the player sees of the screens, drawn offscreen at the reference 1920x1080 and at a wide phone's
// 2340x1080: the main menu, the pause screen and the heads-up display during a run with the banner up,
// saved next to the test binary for review ("screen_<name>_<w>x<h>.png"). The pause screen's interface
// alone (the 3D view switched off) is held against a golden image; BRAK_UPDATE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/scenes/main_game_scene.h"
#include "engine/core/file.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/miss_point_flag.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/progress_bar.h"
#include "game/ui/rewarded_events.h"
#include "game/ui/zone_lable.h"

namespace {

const std::string kGolden =
    (std::filesystem::path(__FILE__).parent_path() / "golden" / "pause_960x540.png").string();

// A returning player's main scene at the given size, the tavern's first screen passed over.
bool start(eng::test_runner& r, int w, int h) {
  eng::screen::set_size(w, h);
  if (!eng::render_system::use_offscreen(w, h)) return false;
  content::register_main_game_scene();
  if (!r.load("main_game_scene")) return false;
  r.step(1);
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished", "crown_screen"})
    eng::settings::set_int(k, 1);
  if (!r.load("main_game_scene")) return false;
  r.step(60);
  return true;
}

void save(const std::string& name, int w, int h) {
  const std::string path = "screen_" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  EXPECT_TRUE(eng::render_system::instance().save_screenshot(path)) << path;
}

class screen_look : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(screen_look, MainMenuPauseAndHeadsUpAreDrawn) {
  const auto [w, h] = GetParam();
  eng::test_runner r(5);
  if (!start(r, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  game::NUI_menu& nui = *game::S::NUI;
  nui.promo_showen = true;
  nui.auto_open_menu();
  r.step(60);
  save("main_menu", w, h);
  game::S::PL->leave_tavern();
  r.step(120);
  game::S::ZL->print_zone_number();
  r.step(45);
  save("hud", w, h);
  nui.pause_game();
  r.step(40);
  save("pause", w, h);
  EXPECT_TRUE(nui.pause);
}

// The crown ladder with three crowns and two cards open: the third card mid-flip, then the fourth opened
// and the close control back.
TEST_P(screen_look, CrownLadderIsDrawn) {
  const auto [w, h] = GetParam();
  eng::test_runner r(5);
  if (!start(r, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  game::player& pl = *game::S::PL;
  pl.crown_count = game::tovik::cod(3);
  for (std::size_t i = 0; i < pl.crown_UPG.size(); ++i) pl.crown_UPG[i].status = i < 2;
  game::NUI_menu& nui = *game::S::NUI;
  // The tavern may have opened the screen already; switched off, it sets itself again as it opens.
  nui.elements.crown_screen[0]->game_object().set_active(false);
  nui.open_crown_screen();
  r.step_seconds(1.0f);
  save("crown_opening", w, h);
  r.step_seconds(3.0f);
  save("crown_ladder", w, h);
  EXPECT_TRUE(pl.crown_UPG[3].status);
  EXPECT_FALSE(pl.crown_UPG[4].status);
}

// The run-end screen after a run that reached the next checkpoint: the photo card, the crowns, the zone
// strip sliding on to the next part, then settled with the tap prompt.
TEST_P(screen_look, RunEndScreenIsDrawn) {
  const auto [w, h] = GetParam();
  eng::test_runner r(5);
  if (!start(r, w, h)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  game::player& pl = *game::S::PL;
  pl.help.mt01_first = true;  // the route's first lesson is behind this player
  pl.leave_tavern();
  r.step(240);
  pl.checkpoint_zone_part = game::tovik::cod(2);
  pl.crown_count = game::tovik::cod(3);
  pl.total_score = game::tovik::cod(200);
  pl.current_score = game::tovik::cod(150);
  game::S::NUI->open_dead_screen();
  r.step(66);
  save("run_end_sliding", w, h);
  // The heroism bar counting the run's 150 into the total.
  const game::progress_bar& bar = *game::S::ADS->game_object().get_component<game::rewarded_events>()->PB;
  ASSERT_TRUE(r.step_until([&] { return bar.lerp > 0.4f; }, 180)) << "the bar counts once the strip settled";
  save("run_end_counting", w, h);
  EXPECT_LT(bar.lerp, 1.0f);
  ASSERT_TRUE(r.step_until([] { return game::S::NUI->elements.dead[2]->status; }, 180));
  r.step(20);
  save("run_end", w, h);
}

INSTANTIATE_TEST_SUITE_P(sizes, screen_look,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080},
                                           std::pair{1280, 720}));

// The bot's run as the player sees it: the checkpoint flag standing with its banner out where the hero
// sets off, and the first moment a floating score text is up (with the guide when she speaks then). The
// run is stepped without drawing; only the two pictures are drawn.
TEST(ScreenLook, TheBotsRunShowsTheCheckpointFlagAndFloatingScoreTexts) {
  constexpr int W = 1920, H = 1080;
  eng::test_runner r(1);
  eng::screen::set_size(W, H);
  content::register_main_game_scene();
  ASSERT_TRUE(r.load("main_game_scene"));
  r.step(1);
  for (const char* k : {"language", "main_start", "main_game", "first_education_finished", "crown_screen"})
    eng::settings::set_int(k, 1);
  ASSERT_TRUE(r.load("main_game_scene"));
  r.build([] { game::S::PL->game_object().add_component<game::autoplay_bot>(); });
  game::pool& po = *game::S::POOL;
  const auto run = [] {
    const auto& hud = game::S::NUI->elements.game;
    return hud.size() > 3 && hud[3]->status &&
           !game::levels::kind_of<game::mt00_tavern>(game::S::LVLS->current_mission);
  };
  const auto flag_up = [&] {
    const game::miss_point_flag* f = po.miss_point.try_get();
    return run() && f && f->game_object().active_self() && f->y_height >= 1 &&
           f->point_transform->transform.local_scale().x > 0.9f;
  };
  // A score event's "+N" (not a supply box's word).
  const auto text_up = [&] {
    for (const auto& t : po.addscoreT) {
      const auto* txt = t->active_self() ? t->get_component<eng::ui_text>() : nullptr;
      if (txt && txt->text().size() > 1 && txt->text()[0] == '+' && std::isdigit(txt->text()[1])) return true;
    }
    return false;
  };
  ASSERT_TRUE(r.step_until(flag_up, 60 * 120)) << "the flag standing as a run starts";
  // Drawn on demand: the picture brings up the offscreen context, the run goes on undrawn.
  if (!eng::render_system::instance().save_screenshot("screen_run_checkpoint_flag_1920x1080.png"))
    GTEST_SKIP() << "no offscreen GL ES 3 context here";
  ASSERT_TRUE(r.step_until([&] { return run() && text_up(); }, 60 * 300)) << "a score event in a run";
  r.step(8);
  save("run_score_text", W, H);
}

struct difference {
  int off = 0;
  double mean = 0;
  bool within_tolerance(int w, int h) const { return off < w * h / 200 && mean < 1.5; }
};

difference compare(const eng::texture2d& a, const eng::texture2d& b) {
  difference r;
  const auto& pa = a.raw_data();
  const auto& pb = b.raw_data();
  double total = 0;
  for (std::size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(pa[i + k]) - int(pb[i + k])));
    total += d;
    if (d > 24) ++r.off;
  }
  r.mean = total / static_cast<double>(pa.size() / 4);
  return r;
}

TEST(ScreenLook, ThePauseScreensInterfaceMatchesItsGolden) {
  constexpr int W = 960, H = 540;
  eng::test_runner r(5);
  if (!start(r, W, H)) GTEST_SKIP() << "no offscreen GL ES 3 context here";
  if (!eng::font::get_default()->loaded()) GTEST_SKIP() << "no DejaVu Sans";
  // The interface alone: the 3D view, whose looks belong to the road, is switched off.
  if (eng::object* cam = game::S::cam_go.try_get()) cam->set_active(false);
  game::S::NUI->pause_game();
  r.step(60);
  eng::texture2d shot(W, H);
  ASSERT_TRUE(shot.read_pixels(0, 0, W, H));
  if (std::getenv("BRAK_UPDATE_GOLDEN")) {
    const auto png = shot.encode_to_png();
    std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
    ASSERT_TRUE(eng::file::write_atomic(kGolden, png.data(), png.size()));
  }
  std::ifstream in(kGolden, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << kGolden << " (run with BRAK_UPDATE_GOLDEN=1)";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  eng::texture2d golden(1, 1);
  ASSERT_TRUE(golden.load_image(bytes));
  ASSERT_EQ(golden.width(), W);
  const difference d = compare(shot, golden);
  EXPECT_TRUE(d.within_tolerance(W, H)) << d.off << " pixels far off, mean " << d.mean;
}

}  // namespace
