// The sound player on a small world: the start-up hold and the sound setting, the pool's ring of
// one-shot sources, the rate limiters, one explosion sound a frame, the music rotation and its fade, the
// drift level, the skeleton combo, the rescue melody, and a vehicle's jump and landing heard through the
// ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/sounds/sound_groups.h"
#include "content/sounds/sounds.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

constexpr float dt = 1.0f / 60.0f;

eng::object* box(const char* name, eng::vec3 center, eng::vec3 size, eng::vec3 euler = eng::vec3(0.0f)) {
  eng::object* o = eng::scene::create_object(name);
  o->transform.set_position(center);
  o->transform.set_euler_angles(euler);
  o->add_component<eng::box_collider>()->set_size(size);
  return o;
}

// The player with sound on, a pool and the sound player as the main scene builds them, on a flat road.
class sound : public ::testing::Test {
 protected:
  eng::test_runner t;
  player* pl = nullptr;
  pool* po = nullptr;
  _audio* au = nullptr;
  eng::object* road = nullptr;

  void SetUp() override {
    t.build([&] {
      road = box("road", {180, -0.5f, 0}, {400, 1, 12});
      pl = eng::scene::create_object("player")->add_component<player>();
      pl->enable_sound = true;
      S::PL = pl;
      po = eng::scene::create_object("pool")->add_component<pool>();
      S::POOL = po;
      auto* ic = eng::scene::create_object("instance_content")->add_component<instance_content>();
      content::fill_vehicle_templates(*ic);
      S::IC = ic;
      au = content::build_audio(po);
      S::AU = au;
    });
    // The samples are made on worker threads; what these tests listen to must be there.
    content::sounds::wait_until_made();
  }

  // Sources of the ring that are sounding now, and the clip names they play.
  std::vector<std::string> sounding() const {
    std::vector<std::string> out;
    for (const auto& r : po->audio_src)
      if (const eng::audio_source* s = r.try_get(); s && s->is_playing()) out.push_back(s->clip()->name());
    return out;
  }
  eng::audio_source& last() { return *po->audio_src[static_cast<std::size_t>(po->cur_audio_src)].try_get(); }
  eng::audio_source& music() { return *au->MUSIC.musicSource.try_get(); }
  eng::audio_source& drift() { return *au->BIKE.drift_loop.try_get(); }
};

TEST_F(sound, OneShotsWaitForTheSecondStepAndTheSoundSetting) {
  au->play(au->GUI.GUI_btn);
  t.step(1);
  au->play(au->GUI.GUI_btn);  // one step done: still held
  EXPECT_TRUE(sounding().empty());
  t.step(1);
  au->play(au->GUI.GUI_btn);
  EXPECT_EQ(sounding(), std::vector<std::string>{"button_click"});
  EXPECT_EQ(last().pitch(), 1.0f);
  EXPECT_EQ(last().volume(), 1.0f);
  t.step(20);

  pl->enable_sound = false;
  au->play(au->FX.shot);
  au->play_rnd(au->FX.shot);
  EXPECT_TRUE(sounding().empty());
  pl->enable_sound = true;
  au->global_volume = 0;
  au->play(au->FX.shot);
  EXPECT_TRUE(sounding().empty());
  au->global_volume = 1;
  // An empty slot is skipped without a word.
  eng::log_capture logs;
  au->play(_audio::clip());
  EXPECT_TRUE(sounding().empty());
  EXPECT_EQ(logs.lines().size(), 0u);
}

TEST_F(sound, OneShotsTakeTheRingInTurnAndCutTheOldestOff) {
  t.step(2);
  const std::size_t ring = po->audio_src.size();
  ASSERT_EQ(ring, static_cast<std::size_t>(content::one_shot_sources));
  au->play_volume_speed(au->FX.mega_bang, 0.5f, 0.8f);  // long enough to be still sounding
  eng::audio_source* first = &last();
  EXPECT_EQ(first->volume(), 0.5f);
  EXPECT_EQ(first->pitch(), 0.8f);
  for (std::size_t i = 1; i < ring; ++i) au->play_rnd(au->FX.shot);
  EXPECT_EQ(sounding().size(), ring);
  for (const auto& r : po->audio_src)
    if (r.try_get() != first) {
      EXPECT_GE(r.try_get()->pitch(), 0.9f);
      EXPECT_LE(r.try_get()->pitch(), 1.1f);
    }
  au->play_volume_rnd(au->FX.ricochet, 0.25f);
  EXPECT_EQ(&last(), first);  // the ring came round to the oldest, still sounding
  EXPECT_EQ(first->clip()->name(), "hit");
  EXPECT_EQ(first->volume(), 0.25f);
  EXPECT_EQ(po->audio_src.size(), ring);  // nothing made
}

TEST_F(sound, RateLimitersFallAtTheirOwnPaceWithinZeroToOne) {
  t.step(2);
  au->bike_start_cull_down = au->splash_cull_down = au->wall_crash_cull_down = 1;
  t.step(3);
  EXPECT_NEAR(au->bike_start_cull_down, 1 - 3 * dt, 1e-4f);
  EXPECT_NEAR(au->splash_cull_down, 1 - 45 * dt, 1e-4f);
  EXPECT_NEAR(au->wall_crash_cull_down, 1 - 45 * dt, 1e-4f);
  t.step(2);
  EXPECT_EQ(au->splash_cull_down, 0.0f);
  EXPECT_EQ(au->wall_crash_cull_down, 0.0f);
  au->bike_start_cull_down = 7;
  t.step(1);
  EXPECT_EQ(au->bike_start_cull_down, 1.0f);
}

TEST_F(sound, TwoVehicleStartsWithinASecondGiveOneStartSound) {
  t.step(2);
  au->play_limited(au->bike_start_cull_down, au->BIKE.start);
  EXPECT_EQ(sounding(), std::vector<std::string>{"engine_start"});
  EXPECT_EQ(au->bike_start_cull_down, 1.0f);
  t.step_seconds(0.5f);
  const int at = po->cur_audio_src;
  au->play_limited(au->bike_start_cull_down, au->BIKE.start);
  EXPECT_EQ(po->cur_audio_src, at);  // refused: no source taken
  t.step_seconds(0.55f);
  au->play_limited(au->bike_start_cull_down, au->BIKE.start);
  EXPECT_NE(po->cur_audio_src, at);
}

struct bang_case {
  std::vector<int> adds;  // what the frame's explosions add
  const char* clip;       // nullptr: no sound
};
void PrintTo(const bang_case& c, std::ostream* os) {
  *os << "adds";
  for (int a : c.adds) *os << "_" << a;
}
class sound_bang : public sound, public ::testing::WithParamInterface<bang_case> {};

TEST_P(sound_bang, AFrameOfExplosionsSoundsOnce) {
  t.step(2);
  for (int a : GetParam().adds) au->bang_count += a;
  t.step(1);
  if (GetParam().clip)
    EXPECT_EQ(sounding(), std::vector<std::string>{GetParam().clip});
  else
    EXPECT_TRUE(sounding().empty());
  EXPECT_EQ(au->bang_count, 0);
  t.step(1);  // the count was emptied: nothing more
  EXPECT_EQ(sounding().size(), GetParam().clip ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(cases, sound_bang,
                         ::testing::Values(bang_case{{}, nullptr}, bang_case{{1}, "explosion"},
                                           bang_case{{1, 1}, "explosion"},
                                           bang_case{{1, 1, 1}, "big_explosion"},
                                           bang_case{{3}, "big_explosion"},
                                           bang_case{{1, 3, 1}, "big_explosion"}));

TEST_F(sound, TheMusicRotatesStartingWithTheFirstTrack) {
  t.step(1);
  const auto& all = au->MUSIC.all_music;
  const auto& loop = au->MUSIC.music_loop;
  ASSERT_EQ(all.size(), 6u);
  ASSERT_EQ(loop.size(), 5u);
  EXPECT_EQ(loop[0], all[0]);
  EXPECT_EQ(loop[4], all[4]);
  std::vector<const eng::audio_clip*> mid{loop[1].get(), loop[2].get(), loop[3].get()};
  std::sort(mid.begin(), mid.end());
  std::vector<const eng::audio_clip*> want{all[1].get(), all[2].get(), all[3].get()};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(mid, want);

  t.step(10);
  EXPECT_FALSE(music().is_playing());  // silent until the menu asks for music
  au->MUSIC.play = true;
  t.step(1);
  EXPECT_EQ(music().clip(), loop[0]);
  EXPECT_TRUE(music().is_playing());
  EXPECT_FALSE(music().loop);
  EXPECT_EQ(music().volume(), 0.5f);

  // The end of each track starts the next; after the last the rotation begins again.
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    music().set_time(music().clip()->length() - 0.02f);
    EXPECT_TRUE(t.step_until([&] { return music().clip() != loop[static_cast<std::size_t>(k - 1)]; }, 10));
    EXPECT_EQ(music().clip(), loop[static_cast<std::size_t>(k % 5)]);
  }
}

TEST_F(sound, AFadeTakesOneRealSecondEvenPausedAndALoopingTrackHandsBackToTheRotation) {
  t.step(1);
  au->MUSIC.play = true;
  t.step(1);
  au->play_music(au->MUSIC.all_music[3], true);  // the tavern's intro
  t.step(5);
  EXPECT_TRUE(music().loop);
  const int current = au->MUSIC.current_music_loop;

  eng::time::set_time_scale(0);
  au->MUSIC.culldown = true;
  t.step(15);
  EXPECT_NEAR(music().volume(), 0.25f, 1e-3f);  // falling one per real second
  int frames = 15;
  while (au->MUSIC.culldown && frames < 60) t.step(1), ++frames;
  EXPECT_NEAR(frames, 30, 1);  // from 0.5: half a second, paused
  EXPECT_FALSE(music().is_playing());
  t.step(1);
  // Music is still wanted: the rotation goes on where it stood, not one further.
  EXPECT_EQ(au->MUSIC.current_music_loop, current);
  EXPECT_EQ(music().clip(), au->MUSIC.music_loop[static_cast<std::size_t>(current)]);
  EXPECT_TRUE(music().is_playing());
  eng::time::set_time_scale(1);

  // Music no longer wanted: a full fade from 1 takes one second.
  music().set_volume(1);
  au->MUSIC.play = false;
  t.step(30);
  EXPECT_NEAR(music().volume(), 0.5f, 0.02f);
  EXPECT_TRUE(music().is_playing());
  t.step(31);
  EXPECT_FALSE(music().is_playing());
}

TEST_F(sound, WithSoundOffTheMusicStillPlays) {
  pl->enable_sound = false;
  au->MUSIC.play = true;
  t.step(2);
  EXPECT_TRUE(music().is_playing());
}

struct drift_case {
  const char* name;
  bike::_Ttype kind;
  float y;
  bool hit;
  float hold;
  bool auto_drift;
  bool sound;
  float level;  // where the drift level settles
};
void PrintTo(const drift_case& c, std::ostream* os) { *os << c.name; }
class sound_drift : public sound, public ::testing::WithParamInterface<drift_case> {};

TEST_P(sound_drift, TheDriftLevelFollowsTheHerosSlide) {
  const drift_case c = GetParam();
  eng::object* v = eng::instantiate(*content::vehicle_templates().bike, {0, 0, 0});
  bike* b = v->get_component<bike>();
  b->Ttype = c.kind;
  pl->Hero_bike = b;
  pl->HeroBikeT = v;
  t.step(1);
  // Held where the case puts it: the controller would otherwise lay its own rays.
  b->set_enabled(false);
  v->transform.set_position({0, c.y, 0});
  b->hit_B = eng::raycast_hit{};
  b->hit_F = eng::raycast_hit{};
  if (c.hit) b->hit_F.collider = road->get_component<eng::box_collider>();
  b->drift_hold = c.hold;
  b->auto_drift = c.auto_drift;
  pl->enable_sound = c.sound;
  au->drift_loop_volume = 1 - c.level;  // start on the far side of where it should go
  t.step(60);
  EXPECT_NEAR(au->drift_loop_volume, c.level, 1e-3f);
  EXPECT_NEAR(drift().volume(), 0.6f * c.level, 1e-3f);
  EXPECT_TRUE(drift().is_playing());
  EXPECT_TRUE(drift().loop);
  EXPECT_EQ(drift().clip()->name(), c.kind == bike::_Ttype::air ? "engine_loop" : "drift");
}

INSTANTIATE_TEST_SUITE_P(
    cases, sound_drift,
    ::testing::Values(drift_case{"ground_on_the_road", bike::_Ttype::ground, 0, true, 3, false, true, 1},
                      drift_case{"ground_in_the_air", bike::_Ttype::ground, 2, false, 3, false, true, 0},
                      drift_case{"ground_no_drift", bike::_Ttype::ground, 0, true, 0, false, true, 0},
                      drift_case{"ground_auto_drift", bike::_Ttype::ground, 0, true, 3, true, true, 0},
                      drift_case{"ground_sound_off", bike::_Ttype::ground, 0, true, 3, false, false, 0},
                      drift_case{"water_afloat", bike::_Ttype::water, -0.3f, false, 3, false, true, 1},
                      drift_case{"water_on_a_ramp", bike::_Ttype::water, -0.3f, true, 3, false, true, 0},
                      drift_case{"water_high", bike::_Ttype::water, 0, false, 3, false, true, 0},
                      drift_case{"air", bike::_Ttype::air, 5, false, 3, false, true, 1}));

TEST_F(sound, TheDriftLoopIsSlowedBySlowMotion) {
  eng::object* v = eng::instantiate(*content::vehicle_templates().bike, {0, 0, 0});
  pl->Hero_bike = v->get_component<bike>();
  t.step(2);
  eng::time::set_time_scale(0.25f);
  t.step(1);
  EXPECT_FLOAT_EQ(drift().pitch(), 0.25f);
  eng::time::set_time_scale(1);
  t.step(1);
  EXPECT_FLOAT_EQ(drift().pitch(), 1.0f);
}

TEST_F(sound, FiveQuickSkeletonKillsRiseInPitchThenEndInTheCombo) {
  t.step(2);
  const float want[] = {1.12f, 1.24f, 1.36f, 1.48f};
  for (float p : want) {
    au->kill_skeleton();
    EXPECT_EQ(last().clip()->name(), "hit");
    EXPECT_NEAR(last().pitch(), p, 1e-4f);
    t.step_seconds(0.5f);
  }
  au->kill_skeleton();
  EXPECT_EQ(last().clip()->name(), "chime");
  EXPECT_GE(last().pitch(), 0.9f);
  EXPECT_LE(last().pitch(), 1.1f);
  EXPECT_EQ(au->skeleton_combo_speed, 1.0f);
  t.step_seconds(0.5f);
  au->kill_skeleton();  // a sixth starts again
  EXPECT_NEAR(last().pitch(), 1.12f, 1e-4f);
  // A pause of over a second lets the pitch fall back.
  t.step_seconds(1.1f);
  au->kill_skeleton();
  EXPECT_NEAR(last().pitch(), 1.12f, 1e-4f);
}

TEST_F(sound, TheRescueMelodyPlaysNoteByNoteAndWraps) {
  t.step(2);
  au->princess_song = {0, 5, 3};
  const float want[] = {1.0f, 1.5f, 1.3f, 1.0f};
  for (float p : want) {
    au->take_princess();
    EXPECT_EQ(last().clip()->name(), "chime");
    EXPECT_NEAR(last().pitch(), p, 1e-4f);
  }
  EXPECT_EQ(au->cur_princess, 1);
  au->cur_princess = 9;  // out of the melody: starts it over
  au->take_princess();
  EXPECT_NEAR(last().pitch(), 1.0f, 1e-4f);
  au->princess_song.clear();
  au->take_princess();
  EXPECT_NEAR(last().pitch(), 1.0f, 1e-4f);
  EXPECT_EQ(au->cur_princess, 0);
}

TEST_F(sound, BombDropsSoundEveryTenthToFifthOfASecond) {
  t.step(2);
  int drops = 0, at = po->cur_audio_src;
  for (int i = 0; i < 120; ++i) {
    au->plane_drop_bomb();
    if (po->cur_audio_src != at) ++drops, at = po->cur_audio_src;
    EXPECT_LE(au->plane_drop_bomb_timer, 0.2f);
    t.step(1);
  }
  EXPECT_GE(drops, 10);  // two seconds
  EXPECT_LE(drops, 21);
}

TEST_F(sound, AVehicleJumpAndLandingAreHeardThroughTheRing) {
  std::vector<float> heard;
  eng::audio::capture_output(&heard);
  eng::object* vehicle = eng::instantiate(*content::vehicle_templates().bike, {0, 0, 0});
  eng::object* rider = eng::instantiate(content::default_rider(), {0, 0, 0});
  biker& r = *rider->get_component<biker>();
  bike& b = *vehicle->get_component<bike>();
  r.bike = vehicle;
  r.biker_do = biker::_biker_do::ride_bike;
  r.biker2bike();
  pl->Hero = rider;
  pl->Hero_biker = &r;
  pl->Hero_bike = &b;
  pl->HeroBikeT = vehicle;
  t.step(1);
  // A 20-degree ramp from x 8 at full speed straight ahead, off the end of the road over a gap.
  road->transform.set_position({-4.5f, -0.5f, 0});
  road->get_component<eng::box_collider>()->set_size({31, 1, 12});
  box("landing", {212, -0.5f, 0}, {376, 1, 12});
  const float s = std::sin(20 * eng::mathf::deg2rad), c = std::cos(20 * eng::mathf::deg2rad);
  box("ramp", eng::vec3(8 + 2 * c, 2 * s, 0) - eng::vec3(-s * 0.1f, c * 0.1f, 0), {4, 0.2f, 12}, {0, 0, 20});
  b.movement_enable = true;
  b.movement_angle = 0;
  b.cur_movement_angle = 0;
  // Fast enough that the back wheel leaves the lip before the nose drops: the jump counts as one.
  b.max_speed = 30;
  b.cur_movement_speed = b.max_speed;

  auto plays = [&](const char* name) {
    const auto now = sounding();
    return std::find(now.begin(), now.end(), name) != now.end();
  };
  ASSERT_TRUE(t.step_until([&] { return !b.on_land; }, 240));
  EXPECT_TRUE(plays("jump"));
  heard.clear();
  t.step(2);
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float x) { return std::fabs(x) > 1e-3f; }));
  ASSERT_TRUE(t.step_until([&] { return b.on_land; }, 240));
  EXPECT_TRUE(plays("landing"));
  eng::audio::capture_output(nullptr);
}

}  // namespace
}  // namespace game
