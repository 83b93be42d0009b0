// Audio sources on scene objects, driven through whole frames: no device in a test run, so the mixer
// moves on by each frame's unscaled time and what it makes is captured.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "tests/engine/audio/audio_test_util.h"

namespace eng {
namespace {

using audio_test::peak;
using audio_test::rms;
using audio_test::sine_clip;
using audio_test::zero_crossings;

// A runner with one object carrying one source, playing nothing yet.
struct one_source {
  test_runner run;
  object* obj = nullptr;
  audio_source* src = nullptr;

  // The source gets no clip here, so each test sets its own clip and settings and starts the sound
  // itself.
  one_source() {
    run.build([this] {
      obj = create_object("speaker");
      src = obj->add_component<audio_source>();
    });
    run.step();
  }
  // Runs before the members are destroyed, so the capture is detached while the runner still
  // exists.
  ~one_source() { audio::capture_output(nullptr); }

  // Steps whole frames covering `seconds`, returning what the mixer made in them.
  std::vector<float> listen(float seconds) {
    // The capture writes into this local vector, so it has to be detached before the function
    // returns. What comes back is interleaved stereo, two floats per mixer frame, and covers whole
    // game frames, so it may differ slightly from the length asked for.
    std::vector<float> out;
    audio::capture_output(&out);
    run.step_seconds(seconds);
    audio::capture_output(nullptr);
    return out;
  }
};

TEST(audio_source, pitch_volume_mute_and_global_volume_shape_what_is_heard) {
  struct row {
    float pitch, volume;
    bool mute;
    float global;
    float hz;     // expected frequency
    float level;  // expected RMS relative to the clip's own
  };
  const row rows[] = {
      {1.5f, 1, false, 1, 660, 1},           {1, 1, false, 1, 440, 1},    {0.5f, 1, false, 1, 220, 1},
      {1, 0.5f, false, 1, 440, 0.5f},        {1, 1, true, 1, 0, 0},       {1, 1, false, 0.25f, 440, 0.25f},
      {1.5f, 0.5f, false, 0.5f, 660, 0.25f}, {1, 3.0f, false, 1, 440, 1},  // volume clamped to 1
  };
  // The RMS of a sine is its amplitude over the square root of two. sine_clip defaults to
  // amplitude 0.5, so an unchanged clip measures about 0.354.
  const float full = 0.5f / std::sqrt(2.0f);
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "pitch " << r.pitch << " volume " << r.volume << " mute " << r.mute
                                    << " global " << r.global);
    one_source t;
    t.src->set_clip(sine_clip(440.0f, 1.0f));
    t.src->loop = true;
    t.src->set_pitch(r.pitch);
    t.src->set_volume(r.volume);
    t.src->mute = r.mute;
    audio::set_volume(r.global);
    t.src->play();
    t.run.step(2);  // past the start of the master's glide
    const auto out = t.listen(1.0f);
    // Measured from the captured samples, not taken from the request, so rounding to whole frames
    // does not skew the frequency. Halving the size turns samples into stereo frames.
    const float seconds = static_cast<float>(out.size() / 2) / static_cast<float>(audio::sample_rate());
    ASSERT_NEAR(seconds, 1.0f, 0.02f);
    // A frequency of 0 marks the muted row, which has no sign changes to count. Otherwise two
    // crossings make one cycle, so 660 Hz shows about 1320 crossings in a second.
    if (r.hz > 0) {
      EXPECT_NEAR(zero_crossings(out, 0) / 2.0f / seconds, r.hz, 2.0f);
    }
    EXPECT_NEAR(rms(out), r.level * full, 0.005f);
    // The RMS check has a tolerance that would let a faint leak through, so silence must also be
    // exact.
    if (r.level == 0) {
      EXPECT_EQ(peak(out), 0.0f);
    }
    EXPECT_TRUE(t.src->is_playing());  // muted or not, the source plays on
  }
}

// Time scales 0 and 0.2 must not change the result, because the mixer advances by unscaled time.
// At pitch 1.5 the half-second clip lasts 0.5 / 1.5 = 0.333 s, about 20 frames.
TEST(audio_source, one_shot_ends_after_length_over_pitch_whatever_the_time_scale) {
  struct row {
    float pitch;
    float time_scale;
  };
  const float length = 0.5f;
  for (const row r : {row{1, 1}, row{1.5f, 1}, row{2, 1}, row{0.5f, 1}, row{1, 0}, row{1.5f, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << r.pitch << " time scale " << r.time_scale);
    one_source t;
    time::set_time_scale(r.time_scale);
    t.src->set_clip(sine_clip(440.0f, length));
    t.src->set_pitch(r.pitch);
    t.src->play();
    EXPECT_TRUE(t.src->is_playing());  // at once, before the frame hands it over
    int frames = 0;
    float last_time = 0;
    // The slowest row needs about one second, so the cap of 600 frames turns a sound that never
    // ends into a failed check instead of a hang.
    while (t.src->is_playing() && frames < 600) {
      // Read before the step, because time() is back at 0 once the sound has ended. It therefore
      // holds the position at the start of the last frame.
      last_time = t.src->time();
      t.run.step();
      ++frames;
    }
    const float heard = static_cast<float>(frames) * t.run.frame_time();
    EXPECT_NEAR(heard, length / r.pitch, t.run.frame_time() + 1e-4f);
    // One frame moves the position by frame time times pitch within the clip, so the last reading
    // must lie within two such moves of the end. At pitch 2 that is later than about 0.433 s.
    EXPECT_GT(last_time, length - 2 * t.run.frame_time() * r.pitch);
    EXPECT_EQ(t.src->time(), 0.0f);
    EXPECT_EQ(audio::voices_in_use(), 0);  // an ended voice is freed in the frame it ends
  }
}

TEST(audio_source, a_loop_keeps_playing_and_its_time_stays_inside_the_clip) {
  one_source t;
  t.src->set_clip(sine_clip(440.0f, 0.25f));
  t.src->loop = true;
  t.src->set_pitch(1.5f);
  t.src->play();
  float prev = 0;
  int wraps = 0;
  for (int i = 0; i < 120; ++i) {
    t.run.step();
    ASSERT_TRUE(t.src->is_playing()) << "frame " << i;
    ASSERT_GE(t.src->time(), 0.0f);
    ASSERT_LT(t.src->time(), 0.25f);
    // A position lower than the previous one means the loop went round. A frame advances about
    // 0.025 s, a tenth of the clip, so no wrap can slip by between two readings.
    wraps += t.src->time() < prev ? 1 : 0;
    prev = t.src->time();
  }
  // Two seconds at 1.5 times through a quarter-second clip: twelve times round.
  EXPECT_EQ(wraps, 12);
}

// A looping sound never ends by itself, so a voice freed here was freed by the action under test.
TEST(audio_source, is_playing_follows_stop_disable_destroy_and_a_new_clip) {
  struct scenario {
    const char* name;
    void (*act)(one_source&);
  };
  const scenario rows[] = {
      {"stop", [](one_source& t) { t.src->stop(); }},
      {"source disabled", [](one_source& t) { t.src->set_enabled(false); }},
      {"object switched off", [](one_source& t) { t.obj->set_active(false); }},
      {"source destroyed", [](one_source& t) { destroy(t.src); }},
      {"object destroyed", [](one_source& t) { destroy(t.obj); }},
      {"another clip", [](one_source& t) { t.src->set_clip(sine_clip(220.0f, 1.0f)); }},
  };
  for (const scenario& s : rows) {
    SCOPED_TRACE(s.name);
    one_source t;
    t.src->set_clip(sine_clip(440.0f, 1.0f));
    t.src->loop = true;
    t.src->play();
    t.run.step(3);
    ASSERT_EQ(audio::voices_in_use(), 1);
    audio_source* src = t.src;
    // Decided by the row's name: a row that destroys the source must have "destroyed" in it, or
    // the checks below would use a dead pointer.
    const bool gone = std::string(s.name).find("destroyed") != std::string::npos;
    s.act(t);
    if (!gone) {
      EXPECT_FALSE(src->is_playing());
    }
    // The sound fades out within milliseconds and its voice is free again.
    const auto out = t.listen(0.1f);
    // This is channel 0 of the last stereo frame captured. It must be exactly zero, which shows
    // the fade has finished and not merely become quiet.
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    t.run.step();
    EXPECT_EQ(audio::voices_in_use(), 0);
    if (!gone) {
      EXPECT_FALSE(src->is_playing());
      EXPECT_EQ(src->time(), 0.0f);
    }
  }
}

TEST(audio_source, play_restarts_from_zero_and_set_time_moves_the_sound) {
  one_source t;
  t.src->set_clip(sine_clip(440.0f, 2.0f));
  t.src->play();
  t.run.step(30);
  EXPECT_NEAR(t.src->time(), 0.5f, 0.02f);
  // Playing again while the sound is still going restarts it, and time() shows 0 before any frame
  // has run.
  t.src->play();
  EXPECT_EQ(t.src->time(), 0.0f);
  t.run.step(6);
  EXPECT_NEAR(t.src->time(), 0.1f, 0.02f);
  EXPECT_EQ(audio::voices_in_use(), 1);  // the cut-off sound has faded and gone

  t.src->set_time(1.5f);
  // The new position can be read at once, without waiting for a frame to pass it to the mixer.
  EXPECT_FLOAT_EQ(t.src->time(), 1.5f);
  t.run.step(6);
  EXPECT_NEAR(t.src->time(), 1.6f, 0.02f);
  t.src->set_time(99.0f);  // clamped to the end: the one-shot is over
  t.run.step(2);
  EXPECT_FALSE(t.src->is_playing());
  t.src->set_time(0.5f);  // not playing: ignored
  EXPECT_EQ(t.src->time(), 0.0f);
}

TEST(audio_source, pause_holds_the_sound_silently_and_unpause_goes_on_from_there) {
  one_source t;
  t.src->set_clip(sine_clip(440.0f, 1.0f));
  t.src->play();
  t.run.step(12);
  t.src->pause();
  EXPECT_FALSE(t.src->is_playing());
  EXPECT_TRUE(t.src->is_paused());
  t.run.step(2);  // the level glides out
  // Taken after the glide, so the position has settled and can be compared with the one two
  // seconds later.
  const float held = t.src->time();
  const auto quiet = t.listen(2.0f);  // longer than the clip: a paused one-shot does not end
  EXPECT_EQ(peak(quiet), 0.0f);
  EXPECT_TRUE(t.src->is_paused());
  EXPECT_FLOAT_EQ(t.src->time(), held);
  t.src->unpause();
  EXPECT_TRUE(t.src->is_playing());
  t.run.step(6);
  EXPECT_NEAR(t.src->time(), held + 0.1f, 0.02f);
  // The clip at full level has an RMS of about 0.354, so anything above 0.3 means the sound is
  // properly back after the pause.
  EXPECT_GT(rms(t.listen(0.1f)), 0.3f);

  // Pausing what does not play does nothing; stop and play clear a pause.
  t.src->stop();
  t.src->pause();
  EXPECT_FALSE(t.src->is_paused());
  t.src->play();
  t.src->pause();
  t.src->play();
  EXPECT_FALSE(t.src->is_paused());
  EXPECT_TRUE(t.src->is_playing());
  t.src->pause();
  t.src->stop();
  // The stop came after the pause and cleared it, so there is nothing left to resume.
  t.src->unpause();
  EXPECT_FALSE(t.src->is_playing());
}

// The first source leaves play_on_awake at its default and is expected to play, so the default is
// on.
TEST(audio_source, play_on_awake_plays_at_every_enable_and_bad_plays_are_refused_with_a_log_line) {
  auto clip = sine_clip(440.0f, 1.0f);
  test_runner run;
  audio_source *on_awake = nullptr, *quiet = nullptr;
  object* obj = nullptr;
  run.build([&] {
    obj = create_object("speaker");
    on_awake = obj->add_component<audio_source>();
    on_awake->set_clip(clip);
    quiet = obj->add_component<audio_source>();
    quiet->set_clip(clip);
    quiet->play_on_awake = false;
  });
  EXPECT_TRUE(on_awake->is_playing());
  EXPECT_FALSE(quiet->is_playing());
  run.step(10);
  // No frame runs between switching off and on, yet the sound must start over from 0 and not carry
  // on from where it was.
  obj->set_active(false);
  obj->set_active(true);
  EXPECT_TRUE(on_awake->is_playing());
  EXPECT_EQ(on_awake->time(), 0.0f);

  // Created only now, so the count below covers just the two refused plays: one on a disabled
  // source, one without a clip.
  log_capture logs;
  quiet->set_enabled(false);
  quiet->play();
  EXPECT_FALSE(quiet->is_playing());
  quiet->set_enabled(true);
  quiet->set_clip(nullptr);
  quiet->play();
  EXPECT_FALSE(quiet->is_playing());
  EXPECT_EQ(logs.count(log_level::warning), 2);
  EXPECT_TRUE(logs.contains("'speaker'"));
  run.step();
  // The one voice belongs to the restarted source. The refused plays took none, and the sound cut
  // by the toggle has given its voice back.
  EXPECT_EQ(audio::voices_in_use(), 1);
}

TEST(audio_source, pitch_zero_holds_and_out_of_range_values_are_clamped) {
  one_source t;
  t.src->set_clip(sine_clip(440.0f, 1.0f));
  t.src->play();
  t.run.step(6);
  t.src->set_pitch(0.0f);
  t.run.step(2);
  const float held = t.src->time();
  // Listening for 1.5 s outlasts the rest of the clip, so the source still plays afterwards only
  // because pitch 0 stops its position from advancing.
  EXPECT_EQ(peak(t.listen(1.5f)), 0.0f);
  EXPECT_TRUE(t.src->is_playing());
  EXPECT_FLOAT_EQ(t.src->time(), held);

  struct row {
    float in, pitch, volume;
  };
  // The same input goes to both setters, which clamp differently: pitch to 0 up to max_pitch,
  // volume to 0 up to 1. So 7 becomes max_pitch and 1, and NaN becomes 0 for both.
  for (const row r : {row{-1, 0, 0}, row{0.25f, 0.25f, 0.25f}, row{7, audio_source::max_pitch, 1},
                      row{std::nanf(""), 0, 0}}) {
    t.src->set_pitch(r.in);
    t.src->set_volume(r.in);
    EXPECT_EQ(t.src->pitch(), r.pitch) << r.in;
    EXPECT_EQ(t.src->volume(), r.volume) << r.in;
  }
  audio::set_volume(-2);
  EXPECT_EQ(audio::volume(), 0.0f);
  audio::set_volume(4);
  EXPECT_EQ(audio::volume(), 1.0f);
}

TEST(audio_source, when_every_voice_is_busy_the_extra_source_does_not_play_and_one_line_says_so) {
  test_runner run;
  std::vector<audio_source*> srcs;
  auto clip = sine_clip(440.0f, 1.0f);
  run.build([&] {
    // Six more sources than the 64 voices the mixer is expected to have, all looping so that none
    // frees its voice by ending.
    for (int i = 0; i < 70; ++i) {
      auto* s = create_object("speaker " + std::to_string(i))->add_component<audio_source>();
      s->set_clip(clip);
      s->loop = true;
      s->play_on_awake = false;
      srcs.push_back(s);
    }
  });
  log_capture logs;
  for (auto* s : srcs) s->play();
  // play() reports playing before the frame hands the sound over, so the sources without a voice
  // can be counted only after a step.
  run.step();
  int playing = 0;
  for (auto* s : srcs) playing += s->is_playing() ? 1 : 0;
  EXPECT_EQ(playing, audio::voices_in_use());
  EXPECT_EQ(playing, 64);
  // Six plays fail in this frame, but they share a single warning.
  EXPECT_EQ(logs.count(log_level::warning), 1);
  EXPECT_TRUE(logs.contains("voices are busy"));
  // A stop frees a voice for the next play.
  srcs[0]->stop();
  srcs[69]->play();
  run.step();
  EXPECT_TRUE(srcs[69]->is_playing());
}

TEST(audio_source, a_fresh_engine_starts_silent_with_every_voice_free) {
  {
    // The scope ends with the loop still sounding and the global volume at 0.3, so the next runner
    // would show either one if it leaked through.
    one_source t;
    t.src->set_clip(sine_clip(440.0f, 5.0f));
    t.src->loop = true;
    t.src->play();
    audio::set_volume(0.3f);
    t.run.step(3);
    EXPECT_EQ(audio::voices_in_use(), 1);
  }
  test_runner fresh;
  EXPECT_EQ(audio::voices_in_use(), 0);
  EXPECT_EQ(audio::volume(), 1.0f);
  std::vector<float> out;
  audio::capture_output(&out);
  fresh.step(10);
  audio::capture_output(nullptr);
  // The mixer must deliver samples even with nothing playing. Without this check an empty capture
  // would also pass as silent, since peak of nothing is 0.
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(peak(out), 0.0f);
}

}  // namespace
}  // namespace eng
