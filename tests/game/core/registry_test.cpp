// The registry: filled at creation, refilled when its run director is gone, never on its own otherwise.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

namespace {

using game::S;

TEST(Registry, EverySlotPointsAtTheScenesObjectAfterCreation) {
  core_test::main_scene m;
  m.build();
  S* s = eng::scene::find("_S")->get_component<S>();
  EXPECT_TRUE(S::LVLS == s->ref_LVLS && S::LVLS);
  EXPECT_TRUE(S::PL == s->ref_PL && S::PL);
  EXPECT_TRUE(S::NUI == s->ref_NUI && S::NUI);
  EXPECT_TRUE(S::SHOP == s->ref_SHOP && S::SHOP);
  EXPECT_TRUE(S::IC == s->ref_IC && S::IC);
  EXPECT_TRUE(S::HS == s->ref_HS && S::HS);
  EXPECT_TRUE(S::cam_root == s->ref_cam_root && S::cam_root);
  EXPECT_TRUE(S::cam_go == s->ref_cam_go && S::cam_go);
  EXPECT_TRUE(S::cam_root_s == s->ref_cam_root_s && S::cam_root_s);
  EXPECT_TRUE(S::POOL == s->ref_POOL && S::POOL);
  EXPECT_TRUE(S::ZL == s->ref_ZL && S::ZL);
  EXPECT_TRUE(S::AU == s->ref_AU && S::AU);
  EXPECT_TRUE(S::LOC == s->ref_LOC && S::LOC);
  EXPECT_TRUE(S::PC == s->ref_PC && S::PC);
  EXPECT_TRUE(S::LB == s->ref_LB && S::LB);
  EXPECT_TRUE(S::SL == s->ref_SL && S::SL);
  EXPECT_TRUE(S::ZP == s->ref_ZP && S::ZP);
  EXPECT_TRUE(S::ANAL == s->ref_ANAL && S::ANAL);
  EXPECT_TRUE(S::ADS == s->ref_ADS && S::ADS);
  // The camera object is the rig's child, and the rig's component sits on the root.
  EXPECT_EQ(&S::cam_go->transform.parent()->game_object(), S::cam_root.get());
  EXPECT_EQ(&S::cam_root_s->game_object(), S::cam_root.get());
}

enum class refill_by { next_frame, focus_lost, focus_gained };

class RegistryRefill : public ::testing::TestWithParam<refill_by> {};

// A reloaded main scene brings new objects; the registry notices through LVLS alone and copies every slot.
TEST_P(RegistryRefill, DestroyedLevelsRefillsEverySlot) {
  core_test::main_scene m;
  m.start();
  S* s = eng::scene::find("_S")->get_component<S>();
  eng::scene::destroy(eng::scene::find("levels"));
  m.runner.step(1);  // the flush at the frame's end destroys it
  ASSERT_FALSE(S::LVLS);

  auto* new_levels = eng::scene::create_object("levels2")->add_component<game::levels>();
  auto* new_player = eng::scene::create_object("player2")->add_component<game::player>();
  s->ref_LVLS = new_levels;
  s->ref_PL = new_player;
  switch (GetParam()) {
    case refill_by::next_frame:
      m.runner.step(1);
      break;
    case refill_by::focus_lost:
      eng::scene::broadcast_focus(false);
      break;
    case refill_by::focus_gained:
      eng::scene::broadcast_focus(true);
      break;
  }
  EXPECT_EQ(S::LVLS.get(), new_levels);
  EXPECT_EQ(S::PL.get(), new_player);
}

INSTANTIATE_TEST_SUITE_P(Triggers, RegistryRefill,
                         ::testing::Values(refill_by::next_frame, refill_by::focus_lost,
                                           refill_by::focus_gained));

TEST(Registry, DeadSlotStaysDeadWhileLevelsLives) {
  core_test::main_scene m;
  m.start();
  S* s = eng::scene::find("_S")->get_component<S>();
  eng::scene::destroy(eng::scene::find("player"));
  m.runner.step(1);
  auto* other = eng::scene::create_object("player2")->add_component<game::player>();
  s->ref_PL = other;
  m.runner.step(2);
  eng::scene::broadcast_focus(true);
  EXPECT_FALSE(S::PL);  // tests false exactly like an empty slot
  EXPECT_TRUE(S::PL == eng::ref<game::player>());
  EXPECT_TRUE(S::LVLS);
}

}  // namespace
