/*
 * Measures what a mixer puts out when voices are started, changed, stopped and left to end, by
 * rendering interleaved stereo floats and checking level, peak, zero crossings and reported time.
 * A voice moves only when its mixer renders or advances, so the tests alternate calls on the voice
 * with short renders before they look at the result. An ended or faded voice keeps its place in
 * the pool until collect() runs, which is why the counts are read before and after that call. The
 * last tests check the clips themselves: late samples and repaired input.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_util.h"

namespace eng {
namespace {

using audio_test::peak;
using audio_test::rms;
using audio_test::sine_clip;
using audio_test::zero_crossings;

// Renders `seconds` of output in blocks of `block` frames, appending to `out`.
void render_for(mixer& m, float seconds, std::vector<float>& out, int block = 512) {
  // Rounds, because a product that lands just under a whole number would lose a frame if it were
  // truncated. At 48000 Hz, 0.07 s gives 3360 frames; in blocks of 777 that is four full blocks
  // and a last one of 252.
  int frames = static_cast<int>(std::lround(seconds * static_cast<float>(m.sample_rate())));
  std::vector<float> buf(static_cast<std::size_t>(block) * 2);
  while (frames > 0) {
    const int n = std::min(frames, block);
    m.render(buf.data(), n);
    // Only the first n * 2 floats are new. After a short last block the rest of buf still holds
    // samples from the block before.
    out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
    frames -= n;
  }
}

std::vector<float> render_for(mixer& m, float seconds) {
  std::vector<float> out;
  render_for(m, seconds, out);
  return out;
}

TEST(mixer, pitch_resamples_to_the_expected_frequency) {
  struct row {
    int mixer_rate;
    float pitch;
  };
  for (const row r : {row{48000, 1.5f}, row{48000, 1.0f}, row{48000, 0.5f}, row{48000, 2.0f},
                      row{44100, 1.5f}, row{22050, 1.25f}}) {
    SCOPED_TRACE(testing::Message() << "rate " << r.mixer_rate << " pitch " << r.pitch);
    mixer m(r.mixer_rate);
    // The clip holds 440 whole cycles, so the loop joins without a break that would add crossings
    // or change the level.
    voice_params p;
    p.loop = true;
    p.pitch = r.pitch;
    ASSERT_TRUE(m.start(sine_clip(440.0f, 1.0f), p).valid());
    const auto out = render_for(m, 1.0f);
    const float hz = 440.0f * r.pitch;
    // A sine crosses zero twice per cycle and exactly one second is rendered, so half the
    // crossings is the frequency: pitch 1.5 should give 660 Hz, about 1320 crossings, at whatever
    // rate the mixer runs.
    EXPECT_NEAR(zero_crossings(out, 0) / 2.0f, hz, 1.0f);
    EXPECT_NEAR(zero_crossings(out, 1) / 2.0f, hz, 1.0f);
    // Interpolation keeps the level: a 0.5 sine has an RMS of 0.354.
    EXPECT_NEAR(rms(out), 0.5f / std::sqrt(2.0f), 0.01f);
  }
}

TEST(mixer, volume_mute_and_master_scale_the_output) {
  struct row {
    float volume;
    bool mute;
    float master;
    float expected;  // RMS relative to full volume
  };
  const float full = 0.5f / std::sqrt(2.0f);
  for (const row r :
       {row{1, false, 1, 1}, row{0.5f, false, 1, 0.5f}, row{0.25f, false, 1, 0.25f}, row{1, true, 1, 0},
        row{0, false, 1, 0}, row{1, false, 0.5f, 0.5f}, row{0.5f, false, 0.5f, 0.25f}, row{1, false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "volume " << r.volume << " mute " << r.mute << " master " << r.master);
    mixer m(48000);
    voice_params p;
    p.loop = true;
    voice_id v = m.start(sine_clip(440.0f, 1.0f), p);
    render_for(m, 0.1f);
    // Changed while playing: the level glides to the new one within the ramp.
    p.volume = r.volume;
    p.mute = r.mute;
    m.set_params(v, p);
    m.set_master_volume(r.master);
    // This stretch is thrown away so that the half second measured next holds the settled level
    // and none of the glide. Volume and master multiply: 0.5 with 0.5 must measure 0.25 of full.
    // Silent rows must reach exact zero, not just a low level.
    render_for(m, 2 * mixer::ramp_seconds);
    const auto out = render_for(m, 0.5f);
    EXPECT_NEAR(rms(out), r.expected * full, 0.005f);
    if (r.expected == 0) {
      EXPECT_EQ(peak(out), 0.0f);
    }
    // Silence from mute, volume 0 or master 0 must not end the voice.
    EXPECT_TRUE(m.is_playing(v));
  }
}

TEST(mixer, one_shot_ends_after_length_over_pitch_and_loop_goes_on) {
  struct row {
    float pitch;
    bool loop;
  };
  const float length = 0.5f;
  for (const row r :
       {row{1, false}, row{2, false}, row{0.5f, false}, row{1.5f, false}, row{1, true}, row{2, true}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << r.pitch << " loop " << r.loop);
    mixer m(48000);
    voice_params p;
    p.pitch = r.pitch;
    p.loop = r.loop;
    voice_id v = m.start(sine_clip(440.0f, length), p);
    std::vector<float> buf(2 * 48);
    int frames = 0;
    float last_time = 0;
    // The four second cap is what ends the looping rows. The slowest one-shot, pitch 0.5, needs
    // 0.5 / 0.5 = 1 s, so it finishes well before the cap.
    while (m.is_playing(v) && frames < 48000 * 4) {
      last_time = m.time(v);
      m.render(buf.data(), 48);  // 1 ms blocks
      frames += 48;
    }
    const float seconds = static_cast<float>(frames) / 48000.0f;
    if (r.loop) {
      EXPECT_TRUE(m.is_playing(v));
      EXPECT_GE(m.time(v), 0.0f);
      EXPECT_LT(m.time(v), length);
    } else {
      // The end is noticed at a block boundary, up to 1 ms late: at pitch 1.5 the clip lasts
      // 0.3333 s and the loop stops after 0.334 s. last_time was read before that final block, so
      // it may be short of the end by one block times the pitch. At pitch 2 it must be above
      // 0.4978.
      EXPECT_NEAR(seconds, length / r.pitch, 0.0011f);
      EXPECT_GT(last_time, length - 0.0011f * r.pitch);
      EXPECT_EQ(m.time(v), 0.0f);
      EXPECT_EQ(m.voices_in_use(), 1);  // ended, waiting to be collected on the game thread
      m.collect();
      EXPECT_EQ(m.voices_in_use(), 0);
    }
  }
}

TEST(mixer, pitch_zero_is_silent_and_holds_the_position) {
  mixer m(48000);
  voice_params p;
  voice_id v = m.start(sine_clip(440.0f, 1.0f), p);
  render_for(m, 0.1f);
  p.pitch = 0;
  m.set_params(v, p);
  render_for(m, 2 * mixer::ramp_seconds);  // the level glides out
  // Read after the ramp, so the comparison below covers the settled state: half a second of
  // rendering at pitch 0 must not move the position, and playback must later go on from there.
  const float held = m.time(v);
  const auto out = render_for(m, 0.5f);
  EXPECT_EQ(peak(out), 0.0f);
  EXPECT_TRUE(m.is_playing(v));
  EXPECT_FLOAT_EQ(m.time(v), held);
  p.pitch = 1;
  m.set_params(v, p);
  render_for(m, 0.1f);
  EXPECT_NEAR(m.time(v), held + 0.1f, 1e-4f);

  // A voice started at pitch 0 is silent from its first sample.
  mixer m2(48000);
  voice_params z;
  z.pitch = 0;
  voice_id v2 = m2.start(sine_clip(440.0f, 1.0f), z);
  EXPECT_EQ(peak(render_for(m2, 0.2f)), 0.0f);
  EXPECT_EQ(m2.time(v2), 0.0f);
}

// A script of starts, changes, stops and uneven blocks; the same script must give the same samples.
std::vector<float> scripted_run() {
  // The eight voices of the pool are all used: va, vb and the six one-shots below. Adding another
  // start before the collect would test the full pool as well.
  mixer m(48000, 8);
  auto a = sine_clip(440.0f, 0.3f), b = sine_clip(523.25f, 0.2f, 22050),
       c = sine_clip(97.0f, 1.0f, 48000, 0.9f);
  std::vector<float> out;
  voice_params p;
  p.loop = true;
  voice_id va = m.start(a, p);
  render_for(m, 0.05f, out, 300);
  p.pitch = 1.37f;
  p.volume = 0.6f;
  voice_id vb = m.start(b, p, 0.05f);
  render_for(m, 0.07f, out, 777);
  voice_params q;
  q.volume = 0.9f;
  for (int i = 0; i < 6; ++i) {
    // Pitches run from 0.5 to 2.0 in steps of 0.3. The one second clip at pitch 2.0 lasts 0.5 s,
    // so it ends inside the last render, 0.4 s to 0.6 s after these starts, and the script covers
    // a natural end too.
    q.pitch = 0.5f + 0.3f * static_cast<float>(i);
    m.start(c, q);
  }
  render_for(m, 0.1f, out, 64);
  m.stop(va);
  p.mute = true;
  m.set_params(vb, p);
  m.set_master_volume(0.7f);
  render_for(m, 0.3f, out, 1024);
  m.collect();
  m.seek(vb, 0.01f);
  p.mute = false;
  m.set_params(vb, p);
  render_for(m, 0.2f, out, 129);
  return out;
}

TEST(mixer, same_calls_render_the_same_samples) {
  const auto first = scripted_run();
  const auto second = scripted_run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
  // Two silent runs would also be equal, so the script must have produced real sound.
  EXPECT_GT(rms(first), 0.05f);
}

TEST(mixer, advancing_silently_moves_voices_exactly_as_rendering) {
  mixer loud(48000, 8), quiet(48000, 8);
  auto clip = sine_clip(300.0f, 0.25f);
  std::vector<voice_id> va, vq;
  // Sized for the largest entry in blocks, 1000 frames. A larger block there needs a larger buffer
  // here.
  std::vector<float> buf(2 * 1000);
  const float pitches[] = {0.5f, 1.0f, 1.37f, 2.9f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    voice_params p;
    p.pitch = pitches[i];
    // Voices 1 and 3 loop; 0, 2 and 4 are one-shots. The 30 rounds cover 14524 frames, about 0.30
    // s, so voice 2 (0.25 / 1.37 = 0.18 s) ends on the way, voice 3 wraps several times, voice 0
    // is still playing and voice 4 stands still at pitch 0.
    p.loop = i % 2 == 1;
    va.push_back(loud.start(clip, p));
    vq.push_back(quiet.start(clip, p));
  }
  const int blocks[] = {1, 13, 735, 800, 1000, 2, 999, 441};
  for (int round = 0; round < 30; ++round) {
    const int n = blocks[round % 8];
    loud.render(buf.data(), n);
    quiet.advance(n);
    if (round == 7) {  // a stop mid-way: the fade must end at the same frame in both
      loud.stop(va[1]);
      quiet.stop(vq[1]);
    }
    for (std::size_t k = 0; k < va.size(); ++k) {
      ASSERT_EQ(loud.is_playing(va[k]), quiet.is_playing(vq[k])) << "round " << round << " voice " << k;
      // Compared exactly, not within a tolerance: advance() must step positions with the same
      // arithmetic as render(), or the two would drift apart over time.
      ASSERT_EQ(loud.time(va[k]), quiet.time(vq[k])) << "round " << round << " voice " << k;
    }
    ASSERT_EQ(loud.voices_in_use(), quiet.voices_in_use()) << "round " << round;
  }
}

TEST(mixer, many_loud_voices_never_pass_full_scale_and_quiet_ones_pass_unchanged) {
  mixer m(48000, 64);
  voice_params p;
  p.loop = true;
  auto loud = sine_clip(220.0f, 1.0f, 48000, 1.0f);
  for (int i = 0; i < 32; ++i) m.start(loud, p);  // in phase: 32 times full scale before the guard
  const auto out = render_for(m, 0.25f);
  for (float v : out) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LE(peak(out), 1.0f);
  // The lower bound matters as much as the upper one: holding the peak under 1.0 must not be done
  // by making a loud mix much quieter than full scale.
  EXPECT_GT(peak(out), 0.99f);

  // Below the knee the sum is untouched.
  mixer q(48000);
  auto clip = sine_clip(220.0f, 1.0f, 48000, 0.35f);
  // The same clip started twice is in phase, so the peaks add: 0.35 + 0.35 = 0.7. A guard that
  // already bent the signal at that level would miss the 0.001 tolerance.
  q.start(clip, p);
  q.start(clip, p);
  const auto sum = render_for(q, 0.1f);
  EXPECT_NEAR(peak(sum), 0.7f, 1e-3f);
}

TEST(mixer, stop_fades_out_within_the_ramp_then_frees_the_voice) {
  mixer m(48000);
  voice_params p;
  p.loop = true;
  // A constant level shows a click at once: a cut would drop from 0.5 to 0 in one sample.
  auto dc = audio_clip::create("dc", 1, 48000, std::vector<float>(4800, 0.5f));
  voice_id v = m.start(dc, p);
  render_for(m, 0.01f);
  m.stop(v);
  // The voice counts as stopped at once, although it is still heard fading in the render that
  // follows.
  EXPECT_FALSE(m.is_playing(v));
  const auto out = render_for(m, 2 * mixer::ramp_seconds);
  float worst_step = 0;
  for (std::size_t i = 2; i < out.size(); i += 2)
    worst_step = std::fmax(worst_step, std::fabs(out[i] - out[i - 2]));
  // The limit is the step of a straight-line fade from 0.5 to 0 over the ramp, plus one percent
  // for rounding. If the ramp were 480 frames, that would be about 0.00105 per frame. Only the
  // left channel is compared, hence the stride of 2.
  EXPECT_LT(worst_step, 0.5f / (mixer::ramp_seconds * 48000.0f) * 1.01f);
  EXPECT_EQ(out[out.size() - 2], 0.0f);
  m.collect();
  EXPECT_EQ(m.voices_in_use(), 0);
}

TEST(mixer, a_full_pool_takes_a_fading_voice_before_refusing) {
  mixer m(48000, 2);
  auto clip = sine_clip(440.0f, 1.0f);
  voice_id a = m.start(clip, {});
  voice_id b = m.start(clip, {});
  EXPECT_TRUE(a.valid());
  EXPECT_TRUE(b.valid());
  EXPECT_FALSE(m.start(clip, {}).valid());
  m.stop(a);
  // Succeeds with no render or collect since the stop: the place of a, still fading, is given to
  // c, while b, which is playing, is left alone. With nothing fading, the start above was refused.
  voice_id c = m.start(clip, {});
  EXPECT_TRUE(c.valid());
  EXPECT_TRUE(m.is_playing(b));
  EXPECT_TRUE(m.is_playing(c));
  EXPECT_FALSE(m.start(nullptr, {}).valid());
  EXPECT_FALSE(m.start(audio_clip::create("empty", 1, 44100, {}), {}).valid());
}

TEST(mixer, a_stale_handle_touches_nothing) {
  mixer m(48000, 1);
  auto clip = sine_clip(440.0f, 0.01f);
  voice_id old = m.start(clip, {});
  render_for(m, 0.02f);  // ends
  m.collect();
  voice_params p;
  p.loop = true;
  voice_id now = m.start(clip, p);
  // With a pool of one the new voice must reuse the slot. The two handles then share a slot
  // number, so the calls through old below are told apart only by the rest of the handle.
  ASSERT_EQ(now.slot, old.slot);
  voice_params silent;
  silent.volume = 0;
  m.set_params(old, silent);
  m.seek(old, 0.005f);
  m.stop(old);
  EXPECT_FALSE(m.is_playing(old));
  EXPECT_EQ(m.time(old), 0.0f);
  EXPECT_TRUE(m.is_playing(now));
  // Full level is about 0.354, so this fails if the zero volume or the stop sent through the old
  // handle had reached the new voice.
  EXPECT_GT(rms(render_for(m, 0.05f)), 0.3f);
  EXPECT_FALSE(m.is_playing(voice_id{}));
  // Slot 5 lies outside this pool of one, so the lookup has to check the range before it uses the
  // slot.
  EXPECT_FALSE(m.is_playing(voice_id{5, 1}));
}

TEST(mixer, seek_moves_within_the_clip_and_past_the_end_ends_a_one_shot) {
  mixer m(48000);
  auto clip = sine_clip(440.0f, 1.0f);
  voice_params loop;
  loop.loop = true;
  voice_id a = m.start(clip, {}, 0.25f);
  voice_id b = m.start(clip, loop);
  voice_id c = m.start(clip, {});
  EXPECT_NEAR(m.time(a), 0.25f, 1e-4f);
  m.seek(b, 1.75f);  // wraps
  EXPECT_NEAR(m.time(b), 0.75f, 1e-4f);
  // Seeking past the end does not end the voice by itself. It still reports playing until the next
  // render finds it beyond the clip, whereas the looping voice above wrapped 1.75 to 0.75 at once.
  m.seek(c, 5.0f);
  EXPECT_TRUE(m.is_playing(c));
  render_for(m, 0.001f);
  EXPECT_FALSE(m.is_playing(c));
  EXPECT_TRUE(m.is_playing(a));
  // A negative position is clamped to the start.
  m.seek(a, -3.0f);
  EXPECT_EQ(m.time(a), 0.0f);
}

TEST(mixer, stereo_clips_keep_their_channels_and_mono_fills_both) {
  std::vector<float> lr;
  for (int i = 0; i < 48000; ++i) {
    lr.push_back(0.5f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * i / 48000.0)));
    // The right channel is exactly zero, so anything that leaks over from the left shows up in the
    // exact comparison at the end.
    lr.push_back(0.0f);
  }
  mixer m(48000);
  voice_params p;
  p.loop = true;
  m.start(audio_clip::create("left", 2, 48000, std::move(lr)), p);
  const auto out = render_for(m, 0.2f);
  float left = 0, right = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    left = std::fmax(left, std::fabs(out[i]));
    right = std::fmax(right, std::fabs(out[i + 1]));
  }
  EXPECT_NEAR(left, 0.5f, 0.01f);
  EXPECT_EQ(right, 0.0f);
}

// A clip whose samples are still being made plays silence for as long as it would sound, so positions,
// ends and loops do not depend on when its samples arrive; once they do, it sounds, fading in.
TEST(mixer, a_pending_clip_is_silent_on_time_then_fades_in_when_filled) {
  // 437 Hz: at 0.3 s, where the samples arrive, the wave is far from a zero crossing.
  const auto ready = sine_clip(437.0f, 0.5f);
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    const auto pending = audio_clip::create_pending("later", 1, 44100, ready->samples());
    EXPECT_FALSE(pending->ready());
    EXPECT_EQ(pending->data(), nullptr);
    EXPECT_FLOAT_EQ(pending->length(), ready->length());
    mixer a(48000), b(48000);
    voice_params p;
    p.loop = loop;
    // Mixer a plays the finished clip as the reference for timing, and b plays the pending one.
    // Both must be given the same number of frames throughout, or their positions cannot be
    // compared.
    const voice_id va = a.start(ready, p), vb = b.start(pending, p);
    ASSERT_TRUE(vb.valid());
    std::vector<float> buf(2 * 1024);
    for (int i = 0; i < 30; ++i) {  // 0.3 s
      a.render(buf.data(), 480);
      // Renders into the same buffer after a, so the peak check that follows sees only the output
      // of b.
      b.render(buf.data(), 480);
      ASSERT_EQ(peak(buf), 0.0f) << "silent while pending";
      ASSERT_EQ(a.time(va), b.time(vb));
    }
    pending->fill(std::vector<float>(ready->data(), ready->data() + ready->samples()));
    EXPECT_TRUE(pending->ready());
    EXPECT_FLOAT_EQ(pending->peak(), ready->peak());
    b.render(buf.data(), 48);
    EXPECT_LT(std::fabs(buf[0]), 0.05f) << "no jump where the samples start";
    std::vector<float> sounding(2 * 480);
    // 480 frames are 10 ms, more than four cycles at 437 Hz, so the block is sure to contain full
    // swings once the fade has risen.
    b.render(sounding.data(), 480);
    EXPECT_GT(peak(sounding), 0.3f) << "sounding";
    // 528 = 48 + 480, the frames b has rendered since the fill, which brings both mixers level
    // again.
    a.render(buf.data(), 528);
    std::vector<float> rest;
    render_for(b, 0.5f, rest);
    render_for(a, 0.5f);
    EXPECT_EQ(a.is_playing(va), b.is_playing(vb));
    EXPECT_EQ(b.is_playing(vb), loop) << "a one-shot ends on time, a loop goes on";
  }
}

TEST(audio_clip, a_pending_clip_takes_its_samples_once_and_exactly_its_length) {
  eng::log_capture logs;
  const auto short_one = audio_clip::create_pending("short", 2, 44100, 4);
  // Four stereo frames are promised, which is eight floats, and six arrive. Index 4 is the NaN,
  // the left sample of the third frame; indices 6 and 7 are the missing fourth frame.
  short_one->fill({0.1f, 0.2f, 0.3f, 0.4f, std::nanf(""), 0.5f});
  ASSERT_TRUE(short_one->ready());
  EXPECT_EQ(short_one->samples(), 4);
  EXPECT_EQ(short_one->data()[4], 0.0f) << "a non-finite sample is silence";
  EXPECT_EQ(short_one->data()[7], 0.0f) << "padded with silence";
  EXPECT_TRUE(logs.contains("promised"));
  const float before = short_one->data()[0];
  short_one->fill(std::vector<float>(8, 0.9f));
  EXPECT_EQ(short_one->data()[0], before) << "a second fill is ignored";
  EXPECT_TRUE(logs.contains("given already"));
  const auto made = audio_clip::create("made", 1, 44100, {0.1f});
  // A clip built by create() has its samples from the start, so a fill is ignored just like a
  // second one on a pending clip.
  made->fill({0.7f});
  EXPECT_EQ(made->data()[0], 0.1f);
}

TEST(audio_clip, bad_input_is_repaired_with_a_log_line) {
  log_capture logs;
  auto three = audio_clip::create("three", 3, 44100, std::vector<float>(30, 0.1f));
  EXPECT_EQ(three->channels(), 1);
  // Treated as mono without mixing down: the 30 values stay 30 samples, not 10 frames.
  EXPECT_EQ(three->samples(), 30);
  auto slow = audio_clip::create("slow", 1, 0, std::vector<float>(10, 0.1f));
  EXPECT_EQ(slow->frequency(), 44100);
  auto odd = audio_clip::create("odd", 2, 48000, std::vector<float>(7, 0.1f));
  // Seven values make three whole stereo frames, and the odd one out is dropped.
  EXPECT_EQ(odd->samples(), 3);
  auto nan = audio_clip::create("nan", 1, 48000, {0.25f, std::nanf(""), -0.75f, INFINITY});
  EXPECT_EQ(nan->data()[1], 0.0f);
  EXPECT_EQ(nan->data()[3], 0.0f);
  // The peak is taken after the repair, so the infinity does not count and the largest magnitude
  // is that of -0.75.
  EXPECT_FLOAT_EQ(nan->peak(), 0.75f);
  EXPECT_EQ(logs.count(log_level::error), 2);
  EXPECT_EQ(logs.count(log_level::warning), 2);
  EXPECT_TRUE(logs.contains("'three'"));
  EXPECT_TRUE(logs.contains("'nan'"));

  // Created after the log counts are checked. samples() counts frames, not floats: 96000 floats in
  // stereo are 48000, one second.
  auto ok = audio_clip::create("ok", 2, 48000, std::vector<float>(96000, 0.0f));
  EXPECT_FLOAT_EQ(ok->length(), 1.0f);
  EXPECT_EQ(ok->samples(), 48000);
}

}  // namespace
}  // namespace eng
