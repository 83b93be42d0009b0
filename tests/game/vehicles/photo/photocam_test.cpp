// The moment photo: requests and their delays, the latest request winning, the pool clear and the pause,
// what a shot hides and restores, the ice road, the crown card, and every mode's staging with its
// give-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/services/fake_services.h"
#include "game/missions/mt04_race.h"
#include "game/missions/mt05_train.h"
#include "game/missions/mt08_duel.h"
#include "game/missions/mt09_general.h"
#include "photo_fixture.h"

namespace {

using eng::vec3;
using photo_test::world;

// Checks which photo is taken, when, and from where, by counting the fixture's renders and reading
// its camera afterwards. Request tests call prepare_shot, which sets the mode and a delay, then
// step frames of 1/60 s until the delay runs out. Staging tests mostly set the mode and call
// shot() directly, so no delay is drawn and the result says whether a photo was taken. Random
// values are queued beforehand in the order the code draws them, and some tests check that none
// was refused. Tests build a world of their own, since a pending photo or a shown card changes how
// the next request is treated.
constexpr float kEps = 1e-3f;

// Each axis is checked separately, so a failure shows which coordinate is off as well as the label
// in `what`.
void expect_vec(vec3 got, vec3 want, const std::string& what, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
  EXPECT_NEAR(got.z, want.z, eps) << what;
}

// The world direction a world Euler rotation looks along.
vec3 forward_of(vec3 euler) {
  // A probe object turns the angles into a direction with the engine's own rotation order, so
  // expected and actual views follow one convention. Callers need a living world, because the
  // probe is created in the scene.
  eng::object* o = eng::scene::create_object("probe");
  o->transform.set_euler_angles(euler);
  const vec3 f = o->transform.forward();
  eng::destroy(o);
  return f;
}

// ---- requests ----

TEST(PhotoRequest, EachModeWaitsItsDelay) {
  struct row {
    const char* mode;
    float queued;  // the delay draw; negative: the mode draws nothing
    float delay;
  };
  // Modes marked -1 have a fixed delay and the others draw theirs. For a drawn mode the queued
  // number and the expected delay are equal, which shows that the draw is used unscaled.
  const std::vector<row> rows = {
      {"on_start", -1, 0.75f},      {"crown", -1, 1.3f},         {"lava_start", -1, 3},
      {"race_win", -1, 0.1f},       {"bonus", 0.2f, 0.2f},       {"plane", 0.5f, 0.5f},
      {"duel_gunshot", 0.3f, 0.3f}, {"duel_hit_op", 1, 1},       {"bike_jump", 0.25f, 0.25f},
      {"train_side", 0.3f, 0.3f},   {"train_cabin", 1.5f, 1.5f}, {"general", 2.5f, 2.5f},
      {"race", 0.2f, 0.2f},
  };
  for (const row& r : rows) {
    // The world is made anew for each row because a due crown photo turns later requests away. In
    // a shared world every row after "crown" would still find that mode set.
    world w;
    // Queued before the request, since prepare_shot draws the delay inside the call.
    if (r.queued >= 0) eng::random::queue_float(r.queued);
    w.pc->prepare_shot(r.mode);
    EXPECT_NEAR(w.pc->shot_delay, r.delay, 1e-6f) << r.mode;
    EXPECT_EQ(w.pc->mode, r.mode);
    EXPECT_EQ(eng::random::refused_count(), 0) << r.mode << ": the draw's range";
  }
}

TEST(PhotoRequest, DrawnDelaysStayInTheirRanges) {
  world w;
  // Nothing is queued here, so these are real draws. No frames are stepped either: each request
  // simply replaces the one before it, and the delay can be read straight after the call.
  for (int i = 0; i < 200; ++i) {
    w.pc->prepare_shot("duel_hit_op");
    EXPECT_GE(w.pc->shot_delay, 0.1f);
    EXPECT_LE(w.pc->shot_delay, 1.0f);
    w.pc->prepare_shot("general");
    EXPECT_GE(w.pc->shot_delay, 2.0f);
    EXPECT_LE(w.pc->shot_delay, 3.0f);
  }
}

TEST(PhotoRequest, TheEmptyModeShootsWithinTheCallAndOnStartWaits) {
  world w;
  // Counts are compared with this starting value, so the test depends only on the photos it asks
  // for itself.
  const auto before = w.renders();
  w.pc->prepare_shot("");
  EXPECT_EQ(w.renders(), before + 1);
  EXPECT_TRUE(w.pc->have_photo);
  EXPECT_FALSE(w.pc->cam_root.try_get()->active_self()) << "switched off again after its one frame";

  w.pc->prepare_shot("on_start");
  // The delay is 0.75 s, which is exactly 45 frames. The test looks at 44 and 46 frames instead,
  // so rounding in the countdown cannot decide the result.
  w.t.step(44);  // 0.733 s
  EXPECT_EQ(w.renders(), before + 1);
  w.t.step(2);  // 0.767 s
  EXPECT_EQ(w.renders(), before + 2);
  // The countdown may run past zero in its last frame, so the check allows a negative rest.
  EXPECT_LE(w.pc->shot_delay, 0);
}

TEST(PhotoRequest, TheLatestRequestWins) {
  world w;
  w.hero->transform.set_position(vec3(30, 0, 1));
  // Due 0.5 s after the first request. The second request comes at 0.1 s with its own delay of 0.1
  // s, so it fires long before the bonus photo would have.
  eng::random::queue_float(0.5f);  // the bonus delay
  w.pc->prepare_shot("bonus");
  w.t.step(6);  // 0.1 s: the bonus photo is still pending
  w.pc->prepare_shot("race_win");
  const auto before = w.renders();
  w.t.step(5);  // 0.083 s
  EXPECT_EQ(w.renders(), before);
  w.t.step(2);  // 0.117 s after the second request
  EXPECT_EQ(w.renders(), before + 1);
  // The projection tells the two stagings apart: race_win is orthographic, while bonus uses a
  // perspective camera.
  EXPECT_TRUE(w.cam().orthographic) << "the race-win staging, not the bonus one";
  // One more second passes the moment the bonus photo was first due, so a request that had
  // survived would show up as a second render.
  w.t.step(60);
  EXPECT_EQ(w.renders(), before + 1) << "the bonus photo is never taken";
}

TEST(PhotoRequest, ClearingThePoolCancelsAPendingPhoto) {
  world w;
  w.pc->prepare_shot("crown");
  // Half a second of the crown's 1.3 s has passed, so the photo is still pending when the pool is
  // cleared. A later request could not displace a due crown, but the clear does.
  w.t.step(30);
  w.po->clear_pool("");
  EXPECT_EQ(w.pc->shot_delay, 0);
  const auto before = w.renders();
  // Two seconds, well past the 0.8 s that were left, so a countdown that went on would have fired.
  w.t.step(120);
  EXPECT_EQ(w.renders(), before);
  EXPECT_FALSE(w.pc->have_photo);
}

TEST(PhotoRequest, APendingPhotoWaitsWhileTheGameIsPaused) {
  world w;
  w.pc->prepare_shot("race_win");
  // Frames still run at scale 0 but game time does not advance. After 120 of them the full 0.1 s
  // must be left, and 7 frames at normal speed (0.117 s) then finish it.
  eng::time::set_time_scale(0);
  w.t.step(120);
  EXPECT_EQ(w.renders(), 0);
  EXPECT_NEAR(w.pc->shot_delay, 0.1f, 1e-6f);
  eng::time::set_time_scale(1);
  w.t.step(7);
  EXPECT_EQ(w.renders(), 1);
}

TEST(PhotoRequest, LeftAltTakesAPhotoAtOnce) {
  world w;
  // One frame is enough to see the key and take the photo, because the empty mode it requests has
  // no delay.
  w.t.input.key_down(eng::key_code::left_alt);
  w.t.step(1);
  w.t.input.key_up(eng::key_code::left_alt);
  EXPECT_EQ(w.renders(), 1);
  EXPECT_EQ(w.pc->mode, "");
}

TEST(PhotoRequest, WithoutAHeroNothingIsShot) {
  world w;
  // The hero's vehicle is the subject even of the empty mode. Without it the request ends with no
  // render and have_photo stays false.
  w.pl->HeroBikeT = nullptr;
  w.pc->prepare_shot("");
  EXPECT_EQ(w.renders(), 0);
  EXPECT_FALSE(w.pc->have_photo);
}

TEST(PhotoRequest, AnUnknownModeIsRefusedWithAWarning) {
  world w;
  // The capture has to exist before the request, or the warning would be logged unseen.
  eng::log_capture logs;
  w.pc->prepare_shot("Crown");  // the comparison is exact
  EXPECT_EQ(w.renders(), 0);
  EXPECT_EQ(w.pc->shot_delay, 0);
  EXPECT_TRUE(logs.contains("unknown photo mode"));
}

TEST(PhotoRequest, TheLivePreviewRendersEveryFrameAboveTheHero) {
  world w;
  w.hero->transform.set_position(vec3(5, 0.2f, -1));
  w.pc->debug_mod = true;
  w.t.step(3);
  EXPECT_TRUE(w.pc->cam_root.try_get()->active_self());
  // The preview stands exactly one unit above the hero, 0.2 + 1 = 1.2, with none of the random
  // offset an empty-mode photo adds.
  expect_vec(w.cam_t().position(), vec3(5, 1.2f, -1), "preview");
  w.pc->debug_mod = false;
  // Clearing the flag alone does not switch the camera off; the next frame does.
  w.t.step(1);
  EXPECT_FALSE(w.pc->cam_root.try_get()->active_self());
}

// ---- the shot pipeline ----

TEST(PhotoShot, HiddenThingsComeBackAtTheNextShot) {
  world w;
  // The trail is created after the world, so the shot has to find it by its tag when it is taken.
  eng::object* trail = eng::scene::create_object("trail");
  trail->tag = "wheel_trail";
  w.pc->prepare_shot("on_start");  // hides the trails
  // Each wait just exceeds its delay: 46 frames for 0.75 s, then 13 frames (0.217 s) for each
  // queued 0.2 s. Every shot first restores what the previous one hid and then hides its own set,
  // so the things stay hidden between shots.
  w.t.step(46);
  EXPECT_EQ(trail->layer, game::photocam::photo_hidden_layer);
  eng::random::queue_float(0.2f);
  w.pc->prepare_shot("bonus");  // hides the dirt, not the trails
  w.t.step(13);
  EXPECT_EQ(trail->layer, 0);
  EXPECT_EQ(w.dirt->layer, game::photocam::photo_hidden_layer);
  eng::random::queue_float(0.2f);
  w.pc->prepare_shot("plane");  // hides the reflection and the border
  w.t.step(13);
  EXPECT_EQ(w.dirt->layer, 0);
  EXPECT_FALSE(w.pc->reflect.try_get()->active_self());
  EXPECT_FALSE(w.pc->border.try_get()->active_self());
  // The empty mode hides neither the reflection nor the border, so both are back as soon as the
  // call returns.
  w.pc->prepare_shot("");
  EXPECT_TRUE(w.pc->reflect.try_get()->active_self());
  EXPECT_TRUE(w.pc->border.try_get()->active_self());
  EXPECT_EQ(w.renders(), 4);
}

TEST(PhotoShot, TheIceZoneSwapsTheRoadForTheIceRoad) {
  world w;
  // The references are checked first because the lines below use try_get() without testing the
  // pointer.
  ASSERT_TRUE(w.pc->real_road && w.pc->real_road_back && w.pc->ice_road);
  w.lv->cur_zone_type = game::levels::zones_types::ice;
  w.pc->prepare_shot("");
  EXPECT_EQ(w.pc->real_road.try_get()->layer, game::photocam::photo_hidden_layer);
  EXPECT_EQ(w.pc->real_road_back.try_get()->layer, game::photocam::photo_hidden_layer);
  EXPECT_TRUE(w.pc->ice_road.try_get()->active_self());
  // Changing the zone does not bring the road back by itself. The swap is worked out again at the
  // next shot.
  w.lv->cur_zone_type = game::levels::zones_types::desert;
  w.pc->prepare_shot("");
  EXPECT_EQ(w.pc->real_road.try_get()->layer, 0);
  EXPECT_EQ(w.pc->real_road_back.try_get()->layer, 0);
  EXPECT_FALSE(w.pc->ice_road.try_get()->active_self());
}

TEST(PhotoShot, BackdropFogAndSpeedLinesArePlaced) {
  world w;
  w.hero->transform.set_position(vec3(40, 0, 2));
  // The rig stands apart from the hero, so the checks can tell that the backdrop follows the rig
  // while the fog follows the hero.
  w.s->ref_cam_root.try_get()->transform.set_position(vec3(38, 0, 0));
  game::levels::_zone_theme theme;
  theme.back_water_top = eng::color{0.8f, 0.6f, 0.4f, 1};
  w.lv->zone_theme = {theme};
  // Index 0 selects the only theme in the list. The fog takes half of each colour channel, 0.8 to
  // 0.4, 0.6 to 0.3 and 0.4 to 0.2, but its alpha must be 0.015 rather than half of 1.
  w.lv->cur_zone_Ground_Mat = 0;
  w.pc->prepare_shot("");
  expect_vec(w.pc->background.try_get()->transform.position(), vec3(38, 0, 0), "backdrop at the rig");
  expect_vec(w.pc->fog.try_get()->transform.position(), vec3(40, 0, 2), "fog at the hero");
  EXPECT_NEAR(glm::dot(w.pc->fog.try_get()->transform.forward(), w.cam_t().forward()), 1, 1e-4f);
  expect_vec(w.pc->speed_prts.try_get()->transform.position(), w.cam_t().position(), "speed lines");
  const eng::color tint = w.pc->fog_mr.try_get()->material().get_color("_TintColor");
  EXPECT_NEAR(tint.r, 0.4f, 1e-5f);
  EXPECT_NEAR(tint.g, 0.3f, 1e-5f);
  EXPECT_NEAR(tint.b, 0.2f, 1e-5f);
  EXPECT_NEAR(tint.a, 0.015f, 1e-6f);
}

TEST(PhotoShot, ACrownPhotoShowsTheCardAtOnce) {
  world w;
  w.hero->transform.set_position(vec3(50, 0, 0));
  w.pc->prepare_shot("crown");
  // The crown's delay is 1.3 s. At 77 frames it is still pending, and at 79 frames (1.317 s) the
  // photo is taken and the card is up.
  w.t.step(77);  // 1.283 s
  EXPECT_FALSE(w.card().show);
  w.t.step(2);
  EXPECT_TRUE(w.card().show);
  EXPECT_EQ(w.card().start_size, 170);
  expect_vec(w.card().start_pos, vec3(-210, -130, 20), "card");
}

TEST(PhotoShot, ACrownPhotoDueOrShownIsNotReplacedByALaterRequest) {
  world w;
  w.hero->transform.set_position(vec3(50, 0, 0));
  w.pc->prepare_shot("crown");
  w.t.step(30);
  w.pc->prepare_shot("bike_jump");
  EXPECT_EQ(w.pc->mode, "crown") << "due: kept";
  // Together with the earlier 30 this makes 80 frames, 1.333 s, so the crown is taken on its first
  // schedule and the refused request has not restarted it.
  w.t.step(50);
  ASSERT_TRUE(w.card().show);
  const auto shown = w.renders();
  w.pc->prepare_shot("general");
  // The longest delay "general" can draw is 3 s. These 3.33 s would cover it, so an unchanged
  // count means the request was refused and not just late.
  w.t.step(200);
  EXPECT_EQ(w.renders(), shown) << "its card up: the later photo is never taken";
  EXPECT_TRUE(w.card().show);
  // Once the crown is taken (its card hidden) requests are heard again.
  w.card().hide_photo();
  w.pc->prepare_shot("");
  EXPECT_EQ(w.renders(), shown + 1);
}

// ---- staging ----

TEST(PhotoStaging, SingleSubjectModesPlaceTheCamera) {
  struct row {
    const char* mode;
    std::vector<float> draws;  // in draw order after the delay
    std::vector<int> ints;     // integer draws, taken after the floats
    vec3 pos;
    vec3 euler;  // expected world rotation
    float fov;
    bool ortho;
    vec3 fog;
  };
  const vec3 H(20, 0.3f, 1.5f);
  // camera_ang 10: the main camera's way is yaw 100.
  const std::vector<row> rows = {
      {"", {0.5f, -0.5f, 0.25f, 10}, {}, H + vec3(0.5f, 0.5f, 0.25f), vec3(0, 110, 0), 50, false, H},
      {"on_start", {30}, {}, H + vec3(-0.5f, 1, 0), vec3(0, 210, 0), 40, false, H},
      {"lava_start", {200}, {}, H + vec3(0, 10, 0), vec3(90, 290, 0), 60, false, H},
      {"bonus", {}, {}, vec3(18, 10, 0.375f), vec3(90, 90, 0), 60, false, H},
      {"plane",
       {2.5f, 0, 0, 0, -20},
       {},
       H + vec3(-2.5f, 3, 0),
       vec3(30, 80, 0),
       50,
       false,
       H + vec3(10, 0, 0)},
      {"train_side", {0, 0, 0, 22, 5, -4}, {}, H + vec3(0, 2, 0), vec3(22, 105, -4), 50, false, H},
      {"bike_jump", {0.5f, -0.5f, 10}, {1}, H + vec3(0.5f, 0.5f, -0.5f), vec3(10, 320, -10), 50, false, H},
  };
  for (const row& r : rows) {
    world w;
    // A jump photo is refused at the low height of H, so this mode gets a hero at 1.6. Its
    // position and fog are therefore recomputed below and the row's own values are not used.
    w.hero->transform.set_position(r.mode == std::string("bike_jump") ? vec3(20, 1.6f, 1.5f) : H);
    w.rig->camera_ang = 10;
    w.pc->mode = r.mode;
    // The first value goes to the staging, since shot() draws no delay. For the empty mode 0.5,
    // -0.5 and 0.25 shift the point one above the hero to (0.5, 0.5, 0.25), and 10 turns yaw 100
    // into 110.
    for (float f : r.draws) eng::random::queue_float(f);
    for (int i : r.ints) eng::random::queue_int(i);
    ASSERT_TRUE(w.pc->shot()) << r.mode;
    EXPECT_EQ(eng::random::refused_count(), 0) << r.mode;
    vec3 want = r.pos;
    if (r.mode == std::string("bike_jump")) want = vec3(20, 1.6f, 1.5f) + vec3(0.5f, 0.5f, -0.5f);
    if (r.mode == std::string("train_side")) want -= forward_of(r.euler);  // then back 1
    expect_vec(w.cam_t().position(), want, r.mode);
    // Directions are compared instead of angles, because different Euler triples can describe the
    // same view, above all when looking straight down.
    EXPECT_NEAR(glm::dot(w.cam_t().forward(), forward_of(r.euler)), 1, 1e-4f) << r.mode;
    // The forward direction is the same for any roll, so the tilt is checked through the height of
    // the up vector.
    EXPECT_NEAR(glm::dot(w.cam_t().up(), eng::vec3(0, 1, 0)),
                glm::dot(eng::mathf::euler(r.euler) * vec3(0, 1, 0), vec3(0, 1, 0)), 1e-4f)
        << r.mode << ": roll";
    EXPECT_EQ(w.cam().orthographic, r.ortho) << r.mode;
    if (!r.ortho) {
      EXPECT_EQ(w.cam().field_of_view, r.fov) << r.mode;
    }
    const vec3 fog = r.mode == std::string("bike_jump") ? w.hero->transform.position() : r.fog;
    expect_vec(w.pc->fog.try_get()->transform.position(), fog, std::string(r.mode) + " fog");
  }
}

TEST(PhotoStaging, TheCrownLooksBackAndDownFromAHundredAway) {
  for (int zone : {0, 1, 3, 4}) {
    world w;
    w.lv->cur_zone_type = static_cast<game::levels::zones_types>(zone);
    w.hero->transform.set_position(vec3(70, 0, 2));
    w.pc->mode = "crown";
    ASSERT_TRUE(w.pc->shot());
    EXPECT_TRUE(w.cam().orthographic);
    EXPECT_EQ(w.cam().field_of_view, 4);
    const vec3 f = forward_of(vec3(40, -90, 0));
    EXPECT_LT(f.x, -0.7f) << "looks back along -x";
    EXPECT_LT(f.y, -0.6f) << "and down";
    // Looking along yaw -90 and pitch 40 gives about (-0.766, -0.643, 0), so the camera stands
    // near (146.9, 65.3, 0). The hero is at z 2, yet the framed point keeps z 0, the middle of the
    // road.
    expect_vec(w.cam_t().position(), vec3(70.25f, 1, 0) - f * 100.0f, "100 back");
    expect_vec(w.pc->fog.try_get()->transform.position(), vec3(0, 1000, 1000), "fog out of the picture");
  }
}

TEST(PhotoStaging, TheRaceWinFacesOneOfTheTwoWays) {
  for (int pick : {0, 1}) {
    world w;
    w.hero->transform.set_position(vec3(12, 0, 0));
    w.pc->mode = "race_win";
    // The draw chooses yaw 0 or 180. The height is the same for both, about 65.3, but the camera
    // stands at z -76.6 for 0 and at +76.6 for 1.
    eng::random::queue_int(pick);
    ASSERT_TRUE(w.pc->shot());
    const vec3 f = forward_of(vec3(40, pick ? 180.0f : 0.0f, 0));
    EXPECT_NEAR(glm::dot(w.cam_t().forward(), f), 1, 1e-4f);
    expect_vec(w.cam_t().position(), vec3(12.25f, 1, 0) - f * 100.0f, "race win");
  }
}

TEST(PhotoStaging, TheJumpPhotoNeedsHeight) {
  struct row {
    float hero_y;
    bool river;
    bool taken;
  };
  // The pairs close in on the limits: between 1.4 and 1.6 normally, and between 0.4 and 0.6 on the
  // river. The last row shows that too much height is refused as well.
  for (const row& r : {row{1.4f, false, false}, row{1.6f, false, true}, row{0.6f, true, true},
                       row{0.4f, true, false}, row{7.5f, false, false}}) {
    world w;
    if (r.river) w.lv->cur_zone_type = game::levels::zones_types::river;
    w.hero->transform.set_position(vec3(3, r.hero_y, 0));
    w.pc->mode = "bike_jump";
    EXPECT_EQ(w.pc->shot(), r.taken) << "hero at " << r.hero_y << (r.river ? " on the river" : "");
    EXPECT_EQ(w.renders(), r.taken ? 1 : 0);
    EXPECT_EQ(w.pc->have_photo, r.taken);
  }
}

TEST(PhotoStaging, TheGeneralFarBehindGetsTheHighView) {
  // One distance on each side of 10, the gap at which the view changes.
  for (float behind : {11.0f, 9.0f}) {
    world w;
    eng::object* g = eng::scene::create_object("general");
    w.po->general = g->add_component<game::mt09_general>();
    w.hero->transform.set_position(vec3(100, 0, 1));
    g->transform.set_position(vec3(100 - behind, 0, 0));
    w.rig->camera_ang = 0;
    w.pc->mode = "general";
    if (behind <= 10)
      for (int i = 0; i < 4; ++i) eng::random::queue_float(0);  // the default view's jitter and turn
    ASSERT_TRUE(w.pc->shot());
    if (behind > 10) {
      // Twelve ahead of the hero and six up, on the middle line although the hero is at z 1.
      expect_vec(w.cam_t().position(), vec3(112, 6, 0), "high view");
      EXPECT_EQ(w.cam().field_of_view, 60);
      EXPECT_EQ(w.dirt->layer, game::photocam::photo_hidden_layer);
    } else {
      expect_vec(w.cam_t().position(), vec3(100, 1, 1), "default view");
      EXPECT_EQ(w.cam().field_of_view, 50);
      EXPECT_EQ(w.dirt->layer, 0);
    }
  }
}

TEST(PhotoStaging, ARaceFramesBothRiders) {
  world w;
  auto* race = w.current_mission<game::mt04_race>();
  eng::object* opp = eng::scene::create_object("opponent");
  race->opponent = opp;
  const vec3 H(50, 0, 0), Q(38, 0, 0);  // the rival 12 behind on the road
  w.hero->transform.set_position(H);
  opp->transform.set_position(Q);
  w.pc->mode = "race";
  eng::random::queue_int(1);  // aim at the hero
  eng::random::queue_int(1);  // turn +25
  ASSERT_TRUE(w.pc->shot());
  // Start 0.4 above the midpoint, look at the hero (ahead and a little down), turn 25, back 6, right 1.
  const vec3 f0 = glm::normalize(H - vec3(44, 0.4f, 0));
  // In this convention yaw 90 is +x, so a turn to 115 gives x = cos 25 and z = -sin 25. The turn
  // is about the vertical, which leaves f0.y as it was.
  const float a = glm::radians(25.0f);
  const vec3 f(std::cos(a) * f0.x, f0.y, -std::sin(a) * f0.x);
  const vec3 right = forward_of(vec3(0, 90 + 25 + 90, 0));
  // With numbers: f is about (0.904, -0.067, -0.422), six back from (44, 0.4, 0) is (38.57, 0.80,
  // 2.53), and one to the right ends near (38.15, 0.80, 1.62).
  expect_vec(w.cam_t().position(), vec3(44, 0.4f, 0) - f * 6.0f + right, "race");
  EXPECT_NEAR(glm::dot(w.cam_t().forward(), f), 1, 1e-4f);
  expect_vec(w.pc->fog.try_get()->transform.position(), Q, "fog at the rival when aiming at the hero");
  EXPECT_EQ(w.dirt->layer, game::photocam::photo_hidden_layer);
}

TEST(PhotoStaging, TwoSubjectModesGiveUpWhenTheyCannotFrameBoth) {
  struct row {
    const char* mode;
    const char* what;
    vec3 hero, other;
    bool with_mission;
    bool with_other;
    bool taken;
  };
  const std::vector<row> rows = {
      {"race", "rival in the air", {20, 0, 0}, {15, 2.5f, 0}, true, true, false},
      {"race", "hero in the air", {20, 2.5f, 0}, {15, 0, 0}, true, true, false},
      {"race", "rival sunk", {20, 0, 0}, {15, -0.1f, 0}, true, true, false},
      {"race", "no race", {20, 0, 0}, {15, 0, 0}, false, false, false},
      {"race", "no rival", {20, 0, 0}, {15, 0, 0}, true, false, false},
      {"race", "both on the road", {20, 0, 0}, {15, 0, 3}, true, true, true},
      {"duel_hit_op", "rival off the road", {20, 0, 0}, {15, 0, 7}, true, true, false},
      {"duel_hit_op", "rival on the road", {20, 0, 0}, {15, 0, 4.9f}, true, true, true},
      {"duel_gunshot", "no duel", {20, 0, 0}, {15, 0, 0}, false, false, false},
      {"duel_gunshot", "rival's vehicle", {20, 0, 0}, {15, 0, 0}, true, true, true},
      {"train_cabin", "no train", {20, 0, 0}, {15, 0, 0}, false, false, false},
      {"train_cabin", "no cars", {20, 0, 0}, {15, 0, 0}, true, false, false},
      {"train_cabin", "first car", {20, 0, 0}, {15, 0, 3}, true, true, true},
  };
  for (const row& r : rows) {
    world w;
    w.hero->transform.set_position(r.hero);
    // Created even for rows that do not attach it, so those refusals come from the empty mission
    // slot and not from an empty scene.
    eng::object* other = eng::scene::create_object("other");
    other->transform.set_position(r.other);
    const std::string mode = r.mode;
    if (r.with_mission) {
      if (mode == "race") {
        auto* m = w.current_mission<game::mt04_race>();
        if (r.with_other) m->opponent = other;
      } else if (mode == "train_cabin") {
        auto* m = w.current_mission<game::mt05_train>();
        if (r.with_other) m->Train.push_back(other);
      } else {
        auto* m = w.current_mission<game::mt08_duel>();
        // The two duel modes read different fields: the gunshot photo frames the rival's vehicle,
        // the hit photo the rival itself.
        if (r.with_other) (mode == "duel_gunshot" ? m->opponent_bikeT : m->opponent) = other;
      }
    }
    // The road's edge for the duel rows: a rival at z 7 lies outside 6 and is refused, one at 4.9
    // is inside.
    w.lv->water_border_new = 6;
    w.pc->mode = mode;
    EXPECT_EQ(w.pc->shot(), r.taken) << mode << ": " << r.what;
    EXPECT_EQ(w.renders(), r.taken ? 1 : 0) << mode << ": " << r.what;
  }
}

TEST(PhotoStaging, TheTrainCabinLooksAtTheCarFromAbove) {
  world w;
  auto* train = w.current_mission<game::mt05_train>();
  eng::object* car = eng::scene::create_object("car");
  train->Train.push_back(car);
  w.hero->transform.set_position(vec3(30, 0, 0));
  car->transform.set_position(vec3(30, 0, 4));
  w.pc->mode = "train_cabin";
  eng::random::queue_int(0);  // turn -35
  ASSERT_TRUE(w.pc->shot());
  // At (30, 0.1, 2), look at the car (+z, a little down), turn -35, back 2, forward 1, left 1, up 0.4.
  const vec3 f0 = glm::normalize(vec3(0, -0.1f, 2));
  const float a = glm::radians(-35.0f);
  const vec3 f(std::sin(a) * f0.z, f0.y, std::cos(a) * f0.z);
  const vec3 right = forward_of(vec3(0, 55, 0));
  // Back 2 and forward 1 leave one step back. The result is near (29.75, 0.55, 0.61), just above
  // the 0.5 below which a camera would be raised.
  expect_vec(w.cam_t().position(), vec3(30, 0.1f, 2) - f * 2.0f + f - right + vec3(0, 0.4f, 0), "cabin");
}

TEST(PhotoStaging, ALowCameraIsRaisedToHalfAUnit) {
  world w;
  w.hero->transform.set_position(vec3(0, -0.5f, 0));
  // Height -0.5 plus the usual 1 plus the queued -0.5 gives 0. The empty mode draws no delay, so
  // these values reach the offset unshifted.
  for (float f : {0.0f, -0.5f, 0.0f, 0.0f}) eng::random::queue_float(f);  // the camera would stand at 0
  w.pc->prepare_shot("");
  EXPECT_EQ(w.renders(), 1);
  EXPECT_NEAR(w.cam_t().position().y, 0.5f, 1e-5f);
}

}  // namespace

namespace {

// ---- sharing without a picture ----

TEST(PhotoShare, NothingIsSharedWithoutAPhotoOrWithoutAPictureToRead) {
  world w;
  // The test relies on the null renderer. Once GL is up in this process a picture could be read
  // back, and the second refusal would not happen.
  if (eng::render_system::drawing()) GTEST_SKIP() << "an earlier test of this process brought up GL";
  eng::log_capture logs;
  EXPECT_FALSE(w.pc->share_photo());
  EXPECT_TRUE(logs.contains("no photo to share"));
  w.pc->prepare_shot("");
  // have_photo is set even though nothing was drawn, so the second share gets past the first check
  // and stops at reading the picture.
  ASSERT_TRUE(w.pc->have_photo);
  EXPECT_FALSE(w.pc->share_photo()) << "the null renderer draws nothing to read back";
  EXPECT_TRUE(logs.contains("nothing shared"));
  EXPECT_TRUE(eng::fake_services::share().shares().empty());
  EXPECT_FALSE(eng::file::exists(game::photocam::photo_path()));
}

}  // namespace
