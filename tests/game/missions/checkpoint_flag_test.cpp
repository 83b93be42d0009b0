// The checkpoint flag on the released main scene: placed by the pool it springs up in a fifth of a
// second and its banner flies out; placed again while shown it starts over at the new place; it turns
// to the camera's heading, mirrored for half the headings; it goes once the camera rig is 15 past it.
#include <gtest/gtest.h>

#include "content/scenes/main_game_scene.h"
#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/miss_point_flag.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/my_camera.h"

namespace {

struct flag_scene {
  eng::test_runner runner{9};
  game::miss_point_flag* flag = nullptr;
  flag_scene() {
    runner.build(content::build_main_game_scene);
    runner.step(1);
    // Past the first launch's language question, which holds the game.
    game::player& pl = *game::S::PL;
    pl.help.main_game = pl.help.language = pl.help.main_start = true;
    game::S::NUI->elements_close_all();
    game::S::NUI->unpause_game();
    runner.step(60);
    flag = game::S::POOL->miss_point.try_get();
  }
  static eng::vec3 rig() { return game::S::cam_root->transform.position(); }
  eng::object& pole() const { return flag->game_object().transform.child(1)->game_object(); }
  eng::object& banner() const { return *flag->point_transform; }
};

TEST(CheckpointFlag, SpringsUpInAFifthOfASecondAndStartsOverWherePlacedAgain) {
  flag_scene s;
  ASSERT_NE(s.flag, nullptr) << "the scene's pool holds the flag";
  const eng::vec3 at = flag_scene::rig() + eng::vec3(8, 0, 1);
  game::S::POOL->add_miss_point(at);
  EXPECT_TRUE(s.flag->game_object().active_self());
  EXPECT_EQ(s.flag->game_object().transform.position(), eng::vec3(at.x, 0.05f, at.z));
  EXPECT_EQ(s.pole().transform.local_scale().z, 0) << "the pole starts flat";
  s.runner.step(6);
  EXPECT_LT(s.flag->y_height, 1);
  s.runner.step(7);
  EXPECT_EQ(s.flag->y_height, 1);
  EXPECT_FLOAT_EQ(s.pole().transform.local_scale().z, s.flag->YH.evaluate(1));
  s.runner.step(60);
  EXPECT_NEAR(s.banner().transform.local_scale().x, 1, 0.01f) << "the banner is out";

  const eng::vec3 again = at + eng::vec3(3, 0, -2);
  game::S::POOL->add_miss_point(again);
  EXPECT_EQ(s.flag->y_height, 0);
  EXPECT_EQ(s.banner().transform.local_scale(), eng::vec3(0));
  EXPECT_EQ(s.flag->game_object().transform.position(), eng::vec3(again.x, 0.05f, again.z));
  s.runner.step(1);
  EXPECT_GT(s.flag->y_height, 0);
  EXPECT_LT(s.flag->y_height, 0.2f);
}

TEST(CheckpointFlag, FacesTheHeadingMirroredForHeadingsOutsideFortyFiveToTwoTwentyFive) {
  flag_scene s;
  game::my_camera* cam = game::S::cam_root_s.try_get();
  ASSERT_NE(cam, nullptr);
  game::S::POOL->add_miss_point(flag_scene::rig() + eng::vec3(8, 0, 0));
  for (auto [heading, mirrored] : {std::pair{0.0f, true},
                                   {90.0f, false},
                                   {180.0f, false},
                                   {270.0f, true},
                                   {46.0f, false},
                                   {225.0f, true}}) {
    cam->cam_2_angle(heading);
    s.runner.step(1);
    const eng::transform& t = s.flag->game_object().transform;
    EXPECT_EQ(t.local_scale().x, mirrored ? -1 : 1) << heading;
    EXPECT_NEAR(eng::mathf::delta_angle(t.euler_angles().y, heading - 90), 0, 0.01f) << heading;
  }
}

TEST(CheckpointFlag, GoesOnceTheCameraRigIsFifteenPastIt) {
  flag_scene s;
  game::S::POOL->add_miss_point(flag_scene::rig() - eng::vec3(14, 0, 0));
  s.runner.step(5);
  EXPECT_TRUE(s.flag->game_object().active_self());
  game::S::POOL->add_miss_point(flag_scene::rig() - eng::vec3(15.5f, 0, 0));
  s.runner.step(1);
  EXPECT_FALSE(s.flag->game_object().active_self());
}

}  // namespace
