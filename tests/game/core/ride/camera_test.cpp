// The follow camera: headings, cuts, the follow and its boost, overlays, shake and the shader floats.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "game/vehicles/rotate_camera_by_arrow.h"
#include "ride_fixture.h"

namespace {

using game::my_camera;

// A heading passes through three angles: camera_ang is the one asked for, camera_ang1 steps toward
// it, and camera_ang2, the yaw put on the rig, eases after camera_ang1. The first frame gives 0 +
// 1 - 9 = -8, then 0 + (-8 - 0) / 10 = -0.8, which the transform reports as 359.2.
TEST(Camera, AHalfTurnFromZeroGoesThroughDecreasingAngles) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.cam->camera_ang = 180;
  w.runner.step(1);
  EXPECT_NEAR(w.cam->camera_ang1, -8, 1e-4f) << "one degree added, then a full 9-degree step down";
  EXPECT_NEAR(w.cam->camera_ang2, -0.8f, 1e-4f) << "the applied yaw trails by a tenth of the gap";
  EXPECT_NEAR(w.cam->game_object().transform.euler_angles().y, 360 - 0.8f, 1e-3f);
  // 9 degrees a frame while more than a quarter-turn is left, then less and less, never past the target.
  float last = w.cam->camera_ang1;
  for (int i = 0; i < 60; ++i) {
    w.runner.step(1);
    const float step = w.cam->camera_ang1 - last;
    // camera_ang1 is bound for -180, so last + 180 is what remains of the turn. The last full step
    // starts at -89 with 91 degrees left and lands on -98; with 82 left, the steps must shrink.
    if (last + 180 > 90) {
      EXPECT_NEAR(step, -9, 1e-3f) << "frame " << i;
    } else {
      EXPECT_TRUE(step <= 0 && step > -9) << "frame " << i << " step " << step;
    }
    EXPECT_GE(w.cam->camera_ang1, -180.001f);
    last = w.cam->camera_ang1;
  }
  w.runner.step(600);
  EXPECT_NEAR(w.cam->camera_ang2, -180, 0.5f) << "the same view as 180";
  EXPECT_NEAR(w.cam->camera_ang, 180, 1e-4f);
}

TEST(Camera, AHalfTurnDownToZeroGoesThroughIncreasingAngles) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  // The cut puts all three angles at 180, so the turn below starts from rest. It then runs up to
  // 360 instead of down to 0: 180 + 1 + 9 = 190 after one frame.
  w.cam->cam_2_angle(180);
  w.cam->camera_ang = 0;
  w.runner.step(1);
  EXPECT_NEAR(w.cam->camera_ang1, 190, 1e-4f) << "one degree added, then a full step up";
  w.runner.step(600);
  EXPECT_NEAR(w.cam->camera_ang2, 360, 0.5f) << "the same view as 0";
  EXPECT_EQ(w.cam->camera_ang, 0);
}

TEST(Camera, ThreeQuartersRoundTurnsTheShortWay) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  // From 0 this heading is 270 degrees up or 90 down. The eased angles settle at -90 and are not
  // wrapped, so they can differ from camera_ang by a full turn.
  w.cam->camera_ang = 270;
  w.runner.step(1);
  EXPECT_LT(w.cam->camera_ang1, 0);
  w.runner.step(600);
  EXPECT_NEAR(w.cam->camera_ang2, -90, 0.5f);
}

TEST(Camera, AStoredHeadingIsWrapped) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  // The wrapped value is read after a frame has run: 450 - 360 = 90, and below -90 + 360 = 270.
  w.cam->camera_ang = 450;
  w.runner.step(1);
  EXPECT_EQ(w.cam->camera_ang, 90);
  w.cam->camera_ang = -90;
  w.runner.step(1);
  EXPECT_EQ(w.cam->camera_ang, 270);
}

TEST(Camera, CutsApplyAtOnceAndRenewTheViewVector) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  const eng::vec3 v0 = w.cam->wiev_vec;
  w.cam->cam_2_angle(90);
  const eng::vec3 v1 = w.cam->wiev_vec;
  // No frame runs between the two cuts, so cam_2_angle itself has to set the angles and the
  // vector. This one builds on the heading the first cut stored: 90 + 90 = 180.
  w.cam->cam_2_angle(w.cam->camera_ang + 90);
  const eng::vec3 v2 = w.cam->wiev_vec;
  EXPECT_EQ(w.cam->camera_ang, 180);
  EXPECT_EQ(w.cam->camera_ang1, 180);
  EXPECT_EQ(w.cam->camera_ang2, 180);
  EXPECT_GT(eng::mathf::distance(v0, v1), 0.5f);
  EXPECT_GT(eng::mathf::distance(v1, v2), 0.5f);
  // At heading 0 the viewer is behind (-x) and above the road.
  EXPECT_LT(v0.x, -0.5f);
  EXPECT_GT(v0.y, 0.2f);
  // A smooth turn leaves the vector of the last cut.
  w.cam->camera_ang = 270;
  w.runner.step(10);
  EXPECT_EQ(w.cam->wiev_vec, v2);
}

TEST(Camera, TheLensSitsBehindTheRigAlongItsLocalMinusX) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  eng::object* lens = game::S::cam_go.try_get();
  ASSERT_TRUE(lens);
  EXPECT_NEAR(lens->transform.local_position().x, -200, 1e-4f);
  const eng::vec3 rig = w.cam->game_object().transform.position();
  EXPECT_NEAR(eng::mathf::distance(lens->transform.position(), rig), 200, 0.5f);
  // It looks along the rig's +x: straight at the rig.
  const eng::vec3 to_rig = eng::mathf::normalized(rig - lens->transform.position());
  // A dot product of 0.999 allows about 2.6 degrees between the two directions.
  EXPECT_GT(eng::mathf::dot(to_rig, lens->transform.forward()), 0.999f);
}

TEST(Camera, ABoostSlowsTheFollow) {
  struct row {
    float speed_up;
    float share;  // of the full follow rate
  };
  // The rows fit 1 - 3 x speed_UP held between 0.4 and 1: 0.1 gives 0.7, 0.2 reaches the floor,
  // and a negative value does not speed the follow up.
  const row rows[] = {{0, 1}, {-1, 1}, {0.2f, 0.4f}, {1, 0.4f}, {0.1f, 0.7f}};
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    // Opens a gap for the follow to close; the rate below divides by that gap, so it must not be
    // zero.
    w.cam->CamPos = eng::vec3(-10, 0, 0);
    // Straight into the follow step: the vehicle's own update would ease the boost first.
    w.hv->speed_UP = r.speed_up;
    const float old = w.cam->CamPos.x;
    w.cam->control_follow();
    const float target = w.cam->look_at_pos_lerp.x;
    // The part of the gap closed by one call, which does not depend on where the target lies. The
    // full rate is 5 / 60, about 0.083 a frame, and a share of 0.4 brings it to about 0.033.
    const float rate = (w.cam->CamPos.x - old) / (target - old);
    EXPECT_NEAR(rate, 5.0f / 60.0f * r.share, 2e-3f) << r.speed_up;
  }
}

TEST(Camera, ADownHeroInTheAirKeepsTheRigGoing) {
  ride_test::world w;
  w.build();
  w.lv->cur_zone_type = game::levels::zones_types::air;
  w.runner.step(1);
  w.hb->biker_do = game::biker::_biker_do::crash;
  w.cam->hero_inert = 0.05f;
  // With no camera speed of its own, the rig's advance can be measured against hero_inert alone:
  // 0.05 x 60 = 3 units over the 60 frames of one second.
  w.cam->camera_speed = 0;
  const float x0 = w.cam->CamPos.x;
  w.runner.step(60);
  EXPECT_NEAR(w.cam->CamPos.x - x0, 3.0f, 0.01f) << "hero_inert x 60 units a second";
  EXPECT_EQ(w.cam->hero_inert, 0.05f);
}

TEST(Camera, AShakeLastsOneSecondOfGameTimeAndFreezesInAPause) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.cam->shake.phase = 1;
  w.runner.step(30);
  EXPECT_NEAR(w.cam->shake.phase, 0.5f, 0.02f);
  w.nui->pause = true;  // the menu holds the time scale at 0
  w.runner.step(30);
  EXPECT_NEAR(w.cam->shake.phase, 0.5f, 0.02f);
  w.nui->pause = false;
  // Thirty running frames have used half the second, and the paused ones used nothing. One frame
  // more than the remaining thirty gives slack, so the phase must be exactly 0 and the lens
  // exactly back at its rest offset.
  w.runner.step(31);
  EXPECT_EQ(w.cam->shake.phase, 0);
  EXPECT_EQ(game::S::cam_go->transform.local_position(), eng::vec3(-200, 0, 0));
}

TEST(Camera, OverlaysFadeOnUnscaledTimeUpToTheirCeiling) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  w.cam->set_post(1);
  EXPECT_EQ(w.cam->post[1].alpha, w.cam->post[1].MAXalpha);
  EXPECT_TRUE(w.cam->post[1].GO->active_self());
  w.cam->post[2].MAXalpha = 0.5f;
  w.cam->post[2].fade_speed = 1;
  // Setting current_post only asks for a change, which then fades in over frames, whereas set_post
  // above gave overlay 1 its full alpha before any frame ran.
  w.cam->current_post = 2;
  eng::time::set_time_scale(0);  // a pause does not stop the fades
  w.runner.step(120);
  // Exact comparisons: the fades must stop on their limits, the ceiling for the chosen overlay and
  // 0 for the other, whose object is then switched off.
  EXPECT_EQ(w.cam->post[2].alpha, 0.5f);
  EXPECT_EQ(w.cam->post[1].alpha, 0);
  EXPECT_FALSE(w.cam->post[1].GO->active_self());
  EXPECT_TRUE(w.cam->post[2].GO->active_self());
}

TEST(Camera, ShaderFloatsFollowTheRig) {
  struct row {
    float x;
    float grass_1, boat_wave, hell;
  };
  // The row at -1 covers the step around zero: just below it the values are still 0, where
  // rounding down would give -1.
  const row rows[] = {{-1, 0, 0, 0}, {-16, -1, -4, 0}, {31, 2, 9, 1}};
  for (const row& r : rows) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    // Without a target or a speed the rig stays at the position set here, so the floats read after
    // the next frame belong to r.x.
    w.cam->look_at = my_camera::_look_at::none;
    w.cam->camera_speed = 0;
    w.cam->CamPos = eng::vec3(r.x, 0, 0);
    w.runner.step(1);
    EXPECT_EQ(eng::shader::get_global_float("gcp_grass_1"), r.grass_1) << r.x;
    EXPECT_EQ(eng::shader::get_global_float("gcp_boat_wave"), r.boat_wave) << r.x;
    EXPECT_EQ(eng::shader::get_global_float("gcp_hell_ground"), r.hell) << r.x;
  }
}

TEST(Camera, TheLeadEasesToThreeAndAQuarter) {
  ride_test::world w;
  w.build();
  w.runner.step(1);
  // Six seconds let the lead settle. The second check compares the rig with the vehicle, so a lead
  // that is computed but not applied to the rig fails.
  w.runner.step_seconds(6);
  EXPECT_NEAR(w.cam->pos_offset, 3.25f, 0.01f);
  const float hx = w.hv->game_object().transform.position().x;
  EXPECT_NEAR(w.cam->game_object().transform.position().x, hx + 3.25f, 0.05f);
}

TEST(Camera, DeveloperArrowsCut) {
  ride_test::world w;
  w.build();
  w.pl->temp_hotkeys = true;
  w.runner.step(1);
  w.runner.input.key_down(eng::key_code::left_arrow);
  w.runner.step(1);
  // camera_ang2 is the angle to check, since after one frame of a smooth turn it would still trail
  // far behind 90.
  EXPECT_EQ(w.cam->camera_ang2, 90) << "a cut";
  w.runner.input.key_up(eng::key_code::left_arrow);
  // The left key is released first so that only one arrow is down: 90 - 90 = 0.
  w.runner.input.key_down(eng::key_code::right_arrow);
  w.runner.step(1);
  EXPECT_EQ(w.cam->camera_ang2, 0);
}

TEST(Camera, AutorotateTurnsSmoothlyOnItsTimer) {
  // The draw picks the way round: every row must come out as queued, so no other draw took the value.
  struct row {
    int n;
    float heading;
  };
  for (const row r : {row{1, 90}, row{-1, 270}, row{0, 0}}) {
    ride_test::world w;
    w.build();
    w.runner.step(1);
    auto* rot = w.cam->get_component<game::rotate_camera_by_arrow>();
    ASSERT_TRUE(rot);
    rot->autorotate = true;
    // Stops just short of the turn, so the value queued below is waiting when the timer runs out
    // and makes its draw.
    ASSERT_TRUE(w.runner.step_until([&] { return rot->rtimer > 14.9f; }, 2000));
    EXPECT_EQ(w.cam->camera_ang, 0) << "no turn before the timer runs out";
    eng::random::clear_queue();
    // A baseline, so that refusals counted earlier do not fail this row.
    const int refused = eng::random::refused_count();
    eng::random::queue_int(r.n);
    ASSERT_TRUE(w.runner.step_until([&] { return rot->rtimer < 1; }, 20));
    EXPECT_EQ(eng::random::refused_count(), refused);
    // camera_ang holds the wrapped heading, so a draw of -1 shows as 270 here while camera_ang2
    // eases to -90.
    EXPECT_EQ(w.cam->camera_ang, r.heading) << r.n;
    if (r.n != 0) {
      EXPECT_NE(w.cam->camera_ang2, r.n * 90.0f) << "turned smoothly, not cut";
      w.runner.step(600);
      EXPECT_NEAR(w.cam->camera_ang2, r.n * 90.0f, 0.5f);
    }
  }
}

}  // namespace
