// The road corner: who takes it (the right diagonal, fast enough), the camera's cut by the corner's angle,
// the world moved back to the start (piece and rig to x 5, build end 15) and the hero leaving on the other
// diagonal, with and without auto-rotation; the corner hint, the old road behind (not in the river), and
// the camera blend left alone while the vehicle is parked.
#include <gtest/gtest.h>

#include <cmath>

#include "content/templates/road/turn_piece_looks.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;

// The hero on a motorbike held still (the piece reads only where it is and how it heads), a pool with
// the two turn pieces, a run director with the build end far ahead and a camera rig; one piece is laid
// at x 60 and the frames are the piece's own updates, called by hand.
class turn_piece : public ::testing::Test {
 protected:
  eng::test_runner t;
  player* pl = nullptr;
  pool* po = nullptr;
  levels* lv = nullptr;
  my_camera* cam = nullptr;
  eng::object* root = nullptr;
  eng::object* hero = nullptr;
  gr_pointers_turn_ground* tp = nullptr;

  bike& hb() { return *hero->get_component<bike>(); }

  void SetUp() override {
    t.build([&] {
      pl = eng::scene::create_object("player")->add_component<player>();
      S::PL = pl;
      lv = eng::scene::create_object("levels")->add_component<levels>();
      S::LVLS = lv;
      po = eng::scene::create_object("pool")->add_component<pool>();
      content::build_turn_pieces(*po);
      S::POOL = po;
      auto* ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      content::fill_vehicle_templates(*ic);
      S::IC = ic;
      root = eng::scene::create_object("cam_root");
      cam = root->add_component<my_camera>();
      S::cam_root = root;
      S::cam_root_s = cam;
    });
    hero = eng::instantiate(*content::vehicle_templates().bike, vec3(0));
    hb().set_enabled(false);
    eng::object* rider = eng::instantiate(content::default_rider(), vec3(0));
    auto* bk = rider->get_component<biker>();
    bk->bike = hero;
    bk->biker_do = biker::_biker_do::ride_bike;
    bk->biker2bike();
    pl->Hero = rider;
    pl->Hero_biker = bk;
    pl->Hero_bike = &hb();
    pl->HeroBikeT = hero;
    t.step(1);
    ASSERT_EQ(po->gr_turn.size(), 2u);
    tp = po->gr_turn[0].get();
  }
  void TearDown() override {
    eng::random::clear_queue();
    S::PL = nullptr;
    S::POOL = nullptr;
    S::IC = nullptr;
    S::LVLS = nullptr;
    S::cam_root = nullptr;
    S::cam_root_s = nullptr;
  }

  // Lays the piece at x 60 (the rig's root 20 behind it) and puts the hero 4 before it, heading `heading`
  // at `speed`.
  void lay(float angle, float heading, float speed, float cam_heading) {
    lv->ground_build_x = 90;
    root->transform.set_position(vec3(40, 0, 0));
    tp->game_object().set_active(true);
    tp->game_object().transform.set_position(vec3(60, 0, 0));
    tp->game_object().transform.set_euler_angles(vec3(0, angle > 0 ? 0.0f : -90.0f, 0));
    tp->angle = angle;
    tp->reset_this();
    cam->cam_2_angle(cam_heading);
    hero->transform.set_position(vec3(56, 0, 0));
    hero->transform.set_euler_angles(vec3(0, heading, 0));
    hb().movement_angle = heading;
    hb().cur_movement_angle = heading;
    hb().cur_movement_speed = speed;
  }
};

struct corner_case {
  const char* name;
  float angle;    // +90 left, -90 right
  float heading;  // the hero's heading as it meets the piece
  float speed;
  float cam_heading;  // the camera's heading before
  bool taken;
  float cam_after;  // the camera's heading after (only when taken)
};

TEST_F(turn_piece, OnlyTheRightDiagonalAtSpeedTakesTheCornerAndRebasesTheWorld) {
  const corner_case cases[] = {
      {"left at 90 gives 180", 90, -45, 8, 90, true, 180},
      {"right at 0 gives 270", -90, 45, 8, 0, true, 270},
      {"left at 270 wraps to 0", 90, -45, 8, 270, true, 0},
      {"left on the wrong diagonal", 90, 45, 8, 90, false, 0},
      {"right on the wrong diagonal", -90, -45, 8, 0, false, 0},
      {"left, straight ahead", 90, 0, 8, 90, false, 0},
      {"left, too slow", 90, -45, 0.9f, 90, false, 0},
  };
  for (bool auto_rot : {false, true}) {
    for (const corner_case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (auto_rot ? ", auto-rotation on" : ", auto-rotation off"));
      pl->auto_rotation = auto_rot;
      pl->controlable = true;
      lay(c.angle, c.heading, c.speed, c.cam_heading);
      // With auto-rotation on the steering asks for the corner's diagonal, but a vehicle not yet heading
      // along it is refused.
      tp->update();
      if (!c.taken) {
        EXPECT_FALSE(tp->turned);
        EXPECT_FLOAT_EQ(tp->game_object().transform.position().x, 60);
        EXPECT_FLOAT_EQ(root->transform.position().x, 40);
        EXPECT_FLOAT_EQ(lv->ground_build_x, 90);
        EXPECT_FLOAT_EQ(cam->camera_ang, c.cam_heading);
        EXPECT_EQ(hero->parent_object(), nullptr);
        if (!auto_rot) {
          EXPECT_FLOAT_EQ(hb().movement_angle, c.heading) << "nothing steers without auto-rotation";
        }
        continue;
      }
      ASSERT_TRUE(tp->turned);
      EXPECT_NEAR(cam->camera_ang, c.cam_after, 1e-3f);
      // Re-based: the piece, the rig's root and its points at x 5, the build end at 15.
      EXPECT_EQ(tp->game_object().transform.position(), vec3(5, 0, 0));
      EXPECT_EQ(root->transform.position(), vec3(5, 0, 0));
      EXPECT_EQ(cam->CamPos, vec3(5, 0, 0));
      EXPECT_EQ(cam->CamPos2, vec3(5, 0, 0));
      EXPECT_FLOAT_EQ(lv->ground_build_x, 15);
      EXPECT_FLOAT_EQ(lv->water_border_update_x, 0);
      // The hero turned with the piece: still 4 from it, let go of it, on the new road's diagonal.
      EXPECT_EQ(hero->parent_object(), nullptr);
      const vec3 d = hero->transform.position() - tp->game_object().transform.position();
      EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 4, 1e-3f);
      EXPECT_NEAR(hero->transform.position().x, tp->newX, 1e-4f);
      EXPECT_FLOAT_EQ(hb().cur_movement_angle, c.angle / 2);
      EXPECT_FLOAT_EQ(hb().cur_bike_angle, c.angle / 2);
      EXPECT_FLOAT_EQ(hb().movement_angle, auto_rot ? -c.angle / 2 : c.angle / 2)
          << "auto-rotation sends the hero off on the other diagonal at once";
      EXPECT_EQ(hb().auto_drift, auto_rot);
      EXPECT_GT(tp->arrowF, 0) << "the arrow starts growing";
      EXPECT_LT(tp->arrowF, 0.2f);
      // Taken once: the next frame takes nothing again, even on the corner's diagonal.
      hb().movement_angle = hb().cur_movement_angle = -c.angle / 2;
      tp->update();
      EXPECT_EQ(tp->game_object().transform.position(), vec3(5, 0, 0));
      EXPECT_NEAR(cam->camera_ang, c.cam_after, 1e-3f);
    }
  }
}

TEST_F(turn_piece, AutoRotationLinesTheHeroUpTakesTheControlsAndGivesThemBackPastTheCorner) {
  pl->auto_rotation = true;
  pl->controlable = true;
  lay(90, 0, 8, 90);
  // Far before the piece, on its right half: the side's diagonal first.
  hero->transform.set_position(vec3(54, 0, -1));
  tp->update();
  EXPECT_FLOAT_EQ(hb().movement_angle, -45);
  EXPECT_FALSE(pl->controlable);
  EXPECT_FLOAT_EQ(hb().speed_UP, 1);
  EXPECT_FALSE(tp->turned) << "the vehicle has not yet turned onto the diagonal it is asked for";
  // Lined up: taken.
  hb().cur_movement_angle = -45;
  hero->transform.set_position(vec3(57, 0, 0));
  tp->update();
  ASSERT_TRUE(tp->turned);
  EXPECT_FALSE(pl->controlable);
  // 3 past the piece, the controls come back with the protection.
  hero->transform.set_position(vec3(9, 0, 0));
  tp->update();
  EXPECT_TRUE(pl->controlable);
  EXPECT_FLOAT_EQ(hb().god_culldown, 0.8f);
}

TEST_F(turn_piece, TheHintShowsOnTheApproachAndAWreckClearsIt) {
  NUI_elements* hint = nullptr;
  t.build([&] { hint = eng::scene::create_object("turning")->add_component<NUI_elements>(); });
  hint->game_object().set_active(false);
  po->turning = hint;
  pl->auto_rotation = true;
  lay(90, -45, 8, 90);
  hero->transform.set_position(vec3(52, 0, 0));
  tp->late_update();
  EXPECT_TRUE(hint->status);
  EXPECT_TRUE(hint->game_object().active_self());
  hb().MeshsOn = false;  // wrecked
  ASSERT_TRUE(hb().crashed());
  tp->late_update();
  EXPECT_FALSE(hint->status);
}

// The last stretch of the road the hero came in on is drawn by the piece once the corner is taken (the
// real road is cleared), except in the river, whose water has no road to show.
TEST_F(turn_piece, TheOldRoadShowsAfterTheCornerButNotInTheRiver) {
  for (auto zone : {levels::zones_types::forest, levels::zones_types::river}) {
    SCOPED_TRACE(static_cast<int>(zone));
    lv->cur_zone_type = zone;
    pl->auto_rotation = false;
    lay(90, -45, 8, 90);
    eng::transform* old_road = tp->game_object().transform.find("old_road");
    ASSERT_NE(old_road, nullptr);
    EXPECT_FALSE(old_road->game_object().active_self()) << "before the corner it would lie on the real road";
    tp->update();
    ASSERT_TRUE(tp->turned);
    EXPECT_EQ(old_road->game_object().active_self(), zone != levels::zones_types::river);
  }
}

TEST_F(turn_piece, AParkedHeroLeavesTheCameraBlendAlone) {
  pl->auto_rotation = false;
  lay(90, 0, 8, 90);
  tp->LERP = 0.3f;
  hero->transform.set_position(vec3(58, 500, 0));
  tp->update();
  EXPECT_FLOAT_EQ(tp->LERP, 0.3f);
  EXPECT_FLOAT_EQ(cam->pos_lerp, 0.3f);
}

TEST_F(turn_piece, TheCornersWallFollowsTheAutoRotationSetting) {
  for (bool on : {true, false}) {
    pl->auto_rotation = on;
    pl->set_sets();
    for (const auto& g : po->gr_turn) {
      ASSERT_TRUE(g->wall);
      EXPECT_EQ(g->wall->tag, on ? "crash" : "crash_fall");
    }
  }
}

}  // namespace
}  // namespace game
