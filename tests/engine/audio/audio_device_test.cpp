// SDL's output through its dummy driver: it calls back at the pace of real time, as a sound card would,
// and plays nothing. These tests wait on real time, bounded by generous limits.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "tests/engine/audio/audio_test_util.h"

namespace eng {
namespace {

using audio_test::sine_clip;

// Polls `done` every few milliseconds for up to `limit_s` seconds of real time.
bool wait_for(const std::function<bool()>& done, float limit_s = 5.0f) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit_s);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class audio_device_test : public testing::Test {
 protected:
  // Run alone (outside CTest) the test still must not reach for a real sound card.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(audio_device_test, the_callback_plays_the_mixer_in_real_time_and_close_stops_it) {
  mixer m(48000);
  std::mutex lock;
  audio_device d;
  ASSERT_TRUE(d.open(m, lock)) << "the dummy audio driver should always open";
  EXPECT_TRUE(d.is_open());
  EXPECT_GT(d.sample_rate(), 0);
  EXPECT_EQ(m.sample_rate(), d.sample_rate());

  voice_params loop;
  loop.loop = true;
  voice_id looping, one_shot;
  {
    std::lock_guard<std::mutex> hold(lock);
    looping = m.start(sine_clip(440.0f, 1.0f), loop);
    one_shot = m.start(sine_clip(440.0f, 0.05f), {});
  }
  EXPECT_TRUE(
      wait_for([&] { return d.frames_rendered() > static_cast<std::uint64_t>(d.sample_rate() / 10); }));
  EXPECT_TRUE(wait_for([&] {
    std::lock_guard<std::mutex> hold(lock);
    return !m.is_playing(one_shot);
  }));
  {
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_TRUE(m.is_playing(looping));
    m.collect();
    EXPECT_EQ(m.voices_in_use(), 1);
  }

  d.close();
  EXPECT_FALSE(d.is_open());
  const auto rendered = d.frames_rendered();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(d.frames_rendered(), rendered);
  d.close();  // twice is harmless

  // Opened again, it renders again.
  ASSERT_TRUE(d.open(m, lock));
  EXPECT_TRUE(wait_for([&] { return d.frames_rendered() > 0; }));
}

TEST_F(audio_device_test, a_windowed_run_plays_through_the_output_and_a_headless_one_runs_silent) {
  test_runner run;
  audio_source* src = nullptr;
  run.build([&] {
    src = create_object("speaker")->add_component<audio_source>();
    src->play_on_awake = false;
    src->set_clip(sine_clip(440.0f, 0.1f));
  });
  EXPECT_FALSE(audio::has_device());  // a test run is headless

  application::set_headless(false);
  run.step();
  ASSERT_TRUE(audio::has_device());
  src->play();
  run.step();
  EXPECT_TRUE(src->is_playing());
  // The output's own clock ends the sound now, whatever the frames say.
  EXPECT_TRUE(wait_for([&] {
    run.step();
    return !src->is_playing();
  }));
  EXPECT_EQ(audio::voices_in_use(), 0);

  application::set_headless(true);
  run.step();
  EXPECT_FALSE(audio::has_device());
  src->play();
  run.step_seconds(0.05f);
  EXPECT_TRUE(src->is_playing());
  run.step_seconds(0.1f);
  EXPECT_FALSE(src->is_playing());
}

}  // namespace
}  // namespace eng
