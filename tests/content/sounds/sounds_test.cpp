// The synthesised clips the game plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/music_maker.h"
#include "content/sounds/sounds.h"
#include "content/sounds/synth.h"
#include "engine/core/log.h"

namespace content {
namespace {

// The biggest jump between two neighbouring samples, the yardstick for a loop's seam; a clip of
// fewer than two samples gives 0.
float largest_step(const eng::audio_clip& c) {
  float m = 0;
  for (int i = 1; i < c.samples(); ++i) m = std::fmax(m, std::fabs(c.data()[i] - c.data()[i - 1]));
  return m;
}

TEST(sounds, every_clip_the_game_needs_is_made_audible_clean_and_modest) {
  const char* wanted[] = {"engine_start", "jump",    "landing",      "crash",   "explosion", "big_explosion",
                          "coin",         "whoosh",  "button_click", "crowd",   "drift",     "engine_loop",
                          "music_0",      "music_1", "music_2",      "music_3", "music_4",   "music_5",
                          "shot",         "splash",  "chime",        "beep",    "hit",       "lava_loop"};
  // Capturing starts before the wait, so a message logged while the clips are still being made
  // counts in the last check.
  eng::log_capture logs;
  sounds::wait_until_made();
  for (const char* name : wanted) {
    SCOPED_TRACE(name);
    // Stops at a missing name, because get would still hand back a silent clip for it.
    ASSERT_TRUE(sounds::has(name));
    const auto c = sounds::get(name);
    ASSERT_EQ(c->name(), name);
    EXPECT_EQ(c->channels(), 1);
    EXPECT_EQ(c->frequency(), synth::rate);
    EXPECT_GT(c->length(), 0.05f);
    EXPECT_LT(c->length(), 12.0f);
    // Loud enough to hear, quiet enough that a few at once stay below the mixer's knee.
    EXPECT_GT(c->peak(), 0.3f);
    EXPECT_LE(c->peak(), 0.8f);
    const float* d = c->data();
    const int n = c->samples();
    if (sounds::is_loop(name)) {
      // The end runs into the start as smoothly as any two neighbours inside the clip.
      EXPECT_LE(std::fabs(d[0] - d[n - 1]), 1.5f * largest_step(*c));
    } else {
      // A one-shot starts and ends at rest, so neither its start nor its end clicks.
      EXPECT_LT(std::fabs(d[0]), 0.01f);
      EXPECT_LT(std::fabs(d[n - 1]), 0.01f);
    }
  }
  // With each wanted name found above, equal counts mean there is no clip beyond the list: a new
  // clip has to be added to it.
  EXPECT_EQ(sounds::names().size(), std::size(wanted));
  EXPECT_EQ(logs.lines().size(), 0u);  // made without a complaint
}

TEST(sounds, clips_are_made_once_and_an_unknown_name_gives_silence_with_a_warning) {
  // Compares addresses, not samples: both calls must return the same clip object.
  EXPECT_EQ(sounds::get("coin").get(), sounds::get("coin").get());
  EXPECT_TRUE(sounds::is_loop("drift"));
  EXPECT_FALSE(sounds::is_loop("coin"));
  EXPECT_FALSE(sounds::is_loop("no_such_sound"));

  // Opened after the is_loop calls, so the single warning counted below comes from get.
  eng::log_capture logs;
  const auto missing = sounds::get("no_such_sound");
  ASSERT_TRUE(missing);
  // An unknown name still yields a clip with samples, all of them zero, so a caller gets something
  // playable instead of null.
  EXPECT_GT(missing->samples(), 0);
  EXPECT_EQ(missing->peak(), 0.0f);
  EXPECT_EQ(logs.count(eng::log_level::warning), 1);
  EXPECT_TRUE(logs.contains("'no_such_sound'"));
  EXPECT_FALSE(sounds::has("no_such_sound"));
}

TEST(sounds, music_tracks_are_whole_bars_long_wrap_by_index_and_render_the_same_every_time) {
  ASSERT_EQ(sounds::music_count(), 6);
  for (int i = 0; i < sounds::music_count(); ++i) {
    SCOPED_TRACE(i);
    const auto c = sounds::music(i);
    EXPECT_EQ(c->name(), music_maker::track_name(i));
    // A bar is four beats: at 120 beats a minute it lasts 4 * 60 / 120 = 2 s, so four bars take 8
    // s. The length may be off by one sample at most.
    const float bar_s = 4.0f * 60.0f / music_maker::beats_per_minute(i);
    EXPECT_NEAR(c->length(), static_cast<float>(music_maker::bars(i)) * bar_s, 1.0f / synth::rate);
  }
  EXPECT_EQ(sounds::music(6).get(), sounds::music(0).get());
  // Negative indices wrap as well, which a bare % would not do: in C++ -1 % 6 is -1, not 5.
  EXPECT_EQ(sounds::music(-1).get(), sounds::music(5).get());

  // Calls the maker directly, since sounds::music returns the same clip for the same track and
  // would compare it with itself. Equal lengths are asserted first to keep the loop inside both
  // clips.
  const auto a = music_maker::make(2), b = music_maker::make(2);
  ASSERT_EQ(a->samples(), b->samples());
  for (int i = 0; i < a->samples(); ++i) ASSERT_EQ(a->data()[i], b->data()[i]) << "sample " << i;
}

}  // namespace
}  // namespace content
