// The zone map strip: where the next run starts as a part index and a place, the labels' texts, and its
// slide from the run's start to its end (settled at once when nothing moved).
#include <gtest/gtest.h>

#include <string>

#include "../core/core_fixture.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/localization.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/zone_progressor.h"

namespace {

using game::tovik;
using game::zone_progressor;

struct strip : core_test::main_scene {
  strip() { start(); }
  zone_progressor& zp() const { return *game::S::ZP; }
  void checkpoint(int zone, int part, bool flight = false, bool middle = false) {
    pl().checkpoint_zone = tovik::cod(zone);
    pl().checkpoint_zone_part = tovik::cod(part);
    lv().start_from_flight = flight;
    lv().start_from_middle = middle;
  }
  // The strip's panel comes in at the run's end (the run-end screen, hidden here, would bring it).
  void switch_on() { zp().on_enable(); }
  float slide() const { return zp().slider->get_component<eng::rect_transform>()->anchored_position().y; }
};

TEST(ZoneStrip, ThePartAndThePlaceFollowTheCheckpointAndTheStartFlags) {
  struct row {
    int zone, part;
    bool flight, middle;
    int P, S;
    float depth;
  };
  const row rows[] = {
      {1, 1, false, false, 1, 1, 35},  {1, 2, false, true, 2, 5, 0},    {1, 3, true, true, 3, 9, -35},
      {2, 1, false, false, 4, 10, 35}, {3, 2, true, false, 8, 24, -35},
  };
  strip w;
  for (const row& r : rows) {
    w.checkpoint(r.zone, r.part, r.flight, r.middle);
    EXPECT_EQ(zone_progressor::get_cur_part(), r.P) << r.zone << "-" << r.part;
    EXPECT_EQ(zone_progressor::get_cur_state(), r.S) << r.zone << "-" << r.part;
    EXPECT_EQ(zone_progressor::line_depth(r.S), r.depth) << r.S;
  }
}

TEST(ZoneStrip, LabelsNameTheMissionSlotsAndTheZoneParts) {
  strip w;
  const game::localization& loc = *game::S::LOC;
  ASSERT_GE(w.pl().crown_UPG.size(), 2u);
  struct row {
    float N;
    int i;
    const char* key;
  };
  const row rows[] = {
      {1, 0, "duel_lable"},  {1, 1, "train_lable"}, {1, 2, "lbl_simple_flight"}, {2, 1, "lbl_lava"},
      {2, 2, "plane_lable"}, {3, 1, "king_lable"},  {3, 5, "lbl_simple_flight"}, {1.4f, 3, "duel_lable"},
  };
  for (const row& r : rows)
    EXPECT_EQ(zone_progressor::miss_N(r.N, r.i), loc.find_string(r.key)) << r.N << " " << r.i;
  // Slot 7 names the general once the zone is past the crown upgrades.
  const float late = 3.0f * static_cast<float>(w.pl().crown_UPG.size()) + 2;  // N / 3 past the upgrades
  int i = 0;
  while ((i + 3 * static_cast<int>(late - 0.5f)) % 9 != 7) ++i;
  EXPECT_EQ(zone_progressor::miss_N(late, i), loc.find_string("general_lable"));
  // A progress at the int limits names its slots as a small one of the same parts mod 3 (2^31 = 2 mod 3).
  for (int j = 0; j < 9; ++j) {
    if ((j + 3 * 2) % 9 == 7) continue;  // the general's slot also reads how far N is
    EXPECT_EQ(zone_progressor::miss_N(2147483648.0f, j), zone_progressor::miss_N(3.0f, j)) << j;
  }
  EXPECT_FALSE(zone_progressor::zone_N(2147483648.0f).empty());

  for (const auto& [N, text] :
       {std::pair{1.0f, "1-1"}, {3.0f, "1-3"}, {4.0f, "2-1"}, {2.99f, "1-3"}, {9.0f, "3-3"}})
    EXPECT_EQ(zone_progressor::zone_N(N), text) << N;
}

TEST(ZoneStrip, NothingMovedIsSettledAtOnce) {
  strip w;
  w.checkpoint(1, 2);
  w.zp().set_zp();
  w.switch_on();
  EXPECT_EQ(w.zp().phase, 1);
  EXPECT_EQ(w.zp().phase2, 1) << "the heroism bar need not wait";
  EXPECT_FALSE(w.zp().point_active);
  EXPECT_EQ(w.zp().point->get_component<eng::rect_transform>()->anchored_position(), eng::vec2(0));
}

TEST(ZoneStrip, AMoveWithinThePartTakesAQuarterSecondAndAPartAHalf) {
  struct row {
    int part;
    bool middle;
    float speed, line_to;
  };
  for (const row r : {row{1, true, 4, 0}, row{2, false, 2, 35}}) {
    strip w;
    w.checkpoint(1, 1);
    w.zp().set_zp();
    w.checkpoint(1, r.part, false, r.middle);
    w.switch_on();
    EXPECT_EQ(w.zp().phase_speed, r.speed);
    EXPECT_EQ(w.zp().new_line_Y, r.line_to);
    EXPECT_TRUE(w.zp().point_active);
    // The strip's own panel is hidden in this scene: drive its steps as its update would.
    int steps = 0;
    while (w.zp().phase < 1 && steps < 100) {
      w.runner.step(1);
      w.zp().updaet_zp();
      ++steps;
    }
    EXPECT_NEAR(static_cast<float>(steps) / 60.0f, 1 / r.speed, 0.03f) << r.part;
    EXPECT_EQ(w.zp().phase2, 0) << "the settle clock starts after the slide";
    for (int k = 0; k < 30; ++k) {
      w.runner.step(1);
      w.zp().updaet_zp();
    }
    EXPECT_EQ(w.zp().phase2, 1) << "settled half a second after the slide";
  }
}

TEST(ZoneStrip, ASlideOverAPartScrollsTheLabelsWithoutAJump) {
  strip w;
  w.checkpoint(1, 1);
  w.zp().set_zp();
  const eng::ui_text& first = *w.zp().zone_text[0];
  const eng::ui_text& second = *w.zp().zone_text[1];
  EXPECT_EQ(first.text(), "1-1");
  EXPECT_EQ(second.text(), "1-2");
  const float rest = w.slide();
  w.checkpoint(1, 2);
  w.switch_on();
  float last = rest;
  bool wrapped = false;
  while (w.zp().phase < 1) {
    w.runner.step(1);
    w.zp().updaet_zp();
    const float y = w.slide();
    if (w.zp().phase < 1) {
      EXPECT_LT(y, last + 1e-3f) << "the strip scrolls one way";
      EXPECT_EQ(first.text(), "1-1") << "texts hold while the slider moves one part";
    } else {
      wrapped = true;
    }
    last = y;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FLOAT_EQ(w.slide(), rest) << "back at its rest after the wrap";
  EXPECT_EQ(first.text(), "1-2") << "the next part's texts at the wrap";
  EXPECT_EQ(second.text(), "1-3");
}

}  // namespace
