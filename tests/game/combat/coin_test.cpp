// Skull coins in the main scene: the sheet cells, the hop and the hover, the burst with its score events
// and the shared kill combo, and the switch-off behind the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "tests/game/core/core_fixture.h"

namespace game {
namespace {

using eng::vec2;
using eng::vec3;

// Frame f has index f - 1, counted along the rows. Texture offsets grow upwards, so the top row
// has the largest y: frame 4 is index 3, column 0 of the middle row, offset (0, 1/3). Frame 10
// wraps to cell 1, and 5.9 counts as 5.
TEST(CoinSheet, CellsCountFromOneWithRowZeroAtTheTop) {
  struct row {
    float frame;
    vec2 offset;
  };
  const float third = 1.0f / 3.0f;
  const row rows[] = {
      {1, {0, 2 * third}},    {2, {third, 2 * third}}, {3, {2 * third, 2 * third}},
      {4, {0, third}},        {9, {2 * third, 0}},     {10, {0, 2 * third}},  // wraps past the sheet
      {5.9f, {third, third}},                                                 // truncated
  };
  for (const row& r : rows) {
    vec2 scale, offset;
    coin::sheet_cell(r.frame, 3, 3, scale, offset);
    EXPECT_NEAR(scale.x, third, 1e-6f);
    EXPECT_NEAR(scale.y, third, 1e-6f);
    EXPECT_NEAR(offset.x, r.offset.x, 1e-6f) << r.frame;
    EXPECT_NEAR(offset.y, r.offset.y, 1e-6f) << r.frame;
  }
}

// Runs the coin tests in the main scene with play time flowing. Coins come from the shared pool
// through place, and tests compare scores with a value read beforehand, since the scene may
// already have some.
class coin_scene : public ::testing::Test {
 protected:
  core_test::main_scene m;
  coin* c = nullptr;

  void SetUp() override {
    m.start();
    m.runner.step(30);
    m.pl().help.main_game = true;
    // The first launch waits on its language choice with the game time stopped: let play time run.
    NUI_menu& nui = *S::NUI;
    nui.pause = false;
    // Both time scales must be 1, or the coins' timers and hops would not advance at normal speed.
    nui.time_scale = nui.time_scaleGO = 1;
  }
  // Places a coin off the road, ahead of the camera, away from every vehicle.
  coin* place(bool gold) {
    const float x = S::cam_root->transform.position().x + 5;
    S::POOL->add_coin(vec3(x, 0.5f, 40), gold);
    // Relies on add_coin leaving cur_coin at the slot it has just used, so read it before another
    // coin is added. The result can be null, which some tests assert against.
    return S::POOL->_Coin[static_cast<std::size_t>(S::POOL->cur_coin)].try_get();
  }
  // Local height of the sprite under the coin, so the 0.5 at which the coin itself is placed does
  // not count.
  float sprite_y(const coin* k) const { return k->MeshR->game_object().transform.local_position().y; }
};

TEST_F(coin_scene, APlainCoinHopsAboutHalfAUnitAndRestsBetweenHops) {
  c = place(false);
  ASSERT_NE(c, nullptr);
  m.runner.step(1);  // the coin's own first-frame step draws its first wait
  // Forces a hop at once. It has to come after the first step, which would otherwise overwrite it
  // with a drawn wait.
  c->jump_timer = 0;
  float top = 0;
  bool jumping_cell = false;
  for (int i = 0; i < 60; ++i) {
    m.runner.step(1);
    top = std::max(top, sprite_y(c));
    // While hopping, the coin shows the cell after its resting one, so resting on 3 it jumps with
    // 4.
    jumping_cell = jumping_cell || c->frame == c->cur_frame + 1;
  }
  // The rise is 5 * 5 / (2 * 25) = 0.5, and with the rest height of 0.1 the top is 0.6. The flight
  // lasts about 2 * 5 / 25 = 0.4 seconds.
  EXPECT_NEAR(top, 0.6f, 0.08f) << "5 up under 25 down: about 0.5 above its rest at 0.1";
  EXPECT_TRUE(jumping_cell);
  EXPECT_NEAR(sprite_y(c), coin::rest_height, 1e-4f) << "landed";
  EXPECT_LT(std::abs(c->jump), 1.0f) << "at rest only the fall of one frame is left";
  // A new wait of at least 2 has been drawn for the next hop, less what has run off by the end of
  // the loop.
  EXPECT_GE(c->jump_timer, 2 - 1.1f);
  const int rest = static_cast<int>(c->cur_frame);
  // Resting cells are odd and stop at 7, so the jumping cell after them is at most 8 and cell 9 is
  // left to gold coins.
  EXPECT_TRUE(rest == 1 || rest == 3 || rest == 5 || rest == 7) << rest;
}

TEST_F(coin_scene, AGoldCoinHoversAndAlwaysShowsCellNine) {
  c = place(true);
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->game_object().transform.local_scale().x, 1.25f);
  for (int i = 0; i < 120; ++i) {
    m.runner.step(1);
    EXPECT_EQ(c->frame, 9);
    EXPECT_GE(sprite_y(c), -1e-4f);
    EXPECT_LE(sprite_y(c), 0.3f + 1e-4f);
  }
  // Reads the shared material if the renderer has one and its own material otherwise.
  const eng::material& mat =
      c->MeshR->shared_material() ? *c->MeshR->shared_material() : c->MeshR->material();
  // Cell 9 is index 8, the last column of the bottom row, so its offset is (2/3, 0).
  EXPECT_NEAR(mat.main_texture_offset().x, 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(mat.main_texture_offset().y, 0, 1e-5f);
}

TEST_F(coin_scene, ABurstCoinScoresOnceFeedsTheComboAndSwitchesOffAfterASecond) {
  struct row {
    bool gold;
    int points;
  };
  for (const row& r : {row{false, 1}, row{true, 30}}) {
    c = place(r.gold);
    m.runner.step(2);
    player& pl = m.pl();
    // The starting values are read anew for each row, because the second coin adds to what the
    // first one scored.
    const int score = pl.current_score;
    const int skulls = tovik::decod(pl.cur_stat.skulls);
    const float combo = S::AU->skeleton_combo_speed;
    const vec3 at = c->target->transform.position();
    // The blow comes from 0.5 behind the target in z with a reach of 1, so it points along +z,
    // which is yaw 0 for the burst. The returned 1 says that exactly one target was killed.
    ASSERT_EQ(npc_life::kill_near(at + vec3(0, 0, -0.5f), 1, npc_life::blow::contact), 1);
    // The kill is only scored when the coin runs its next frame.
    m.runner.step(1);
    EXPECT_EQ(pl.current_score - score, r.points) << r.gold;
    EXPECT_EQ(tovik::decod(pl.cur_stat.skulls), skulls + 1);
    EXPECT_NEAR(S::AU->skeleton_combo_speed, combo + 0.12f, 1e-5f);
    EXPECT_FALSE(c->target->active_self()) << "no longer a target";
    EXPECT_TRUE(c->parts->active_self());
    EXPECT_NEAR(c->parts->transform.euler_angles().y, 0, 0.5f) << "the burst flies along the blow (+z)";
    m.runner.step(20);
    EXPECT_EQ(pl.current_score - score, r.points) << "kill runs once per death";
    // The burst needs its second to play out before the coin is switched off.
    m.runner.step_seconds(1.0f);
    EXPECT_FALSE(c->game_object().active_self());
  }
}

TEST_F(coin_scene, CoinsKilledInQuickSuccessionReachTheSkullCombo) {
  const int score = m.pl().current_score;
  // A known start makes the count exact: four kills reach 1.48, still under 1.55, and the fifth
  // reaches 1.6.
  S::AU->skeleton_combo_speed = 1;
  // 1 + 5 * 0.12 passes 1.55 on the fifth kill.
  for (int i = 0; i < 5; ++i) {
    c = place(false);
    m.runner.step(1);
    // Struck at its own position with a reach of only 0.5, and followed by one step so that the
    // kill is counted before the next coin is placed.
    npc_life::kill_near(c->target->transform.position(), 0.5f, npc_life::blow::contact);
    m.runner.step(1);
  }
  // Five single coins plus one combo bonus, after which the combo value is back at 1.
  EXPECT_EQ(m.pl().current_score - score,
            5 * tovik::score_event_points("skull_coin") + tovik::score_event_points("skull_combo"));
  EXPECT_FLOAT_EQ(S::AU->skeleton_combo_speed, 1);
}

TEST_F(coin_scene, ACoinLeftBehindTheCameraSwitchesOff) {
  c = place(false);
  m.runner.step(1);
  // Ahead is +x, so this puts the coin 15.5 behind the camera.
  c->game_object().transform.set_position(S::cam_root->transform.position() - vec3(15.5f, 0, 0));
  m.runner.step(1);
  EXPECT_FALSE(c->game_object().active_self());
}

}  // namespace
}  // namespace game
