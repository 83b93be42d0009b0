#pragma once
// Every sound the game plays, made by code once and cached: no audio file ships with the game.
//
//   one-shots: engine_start, jump, landing, crash, explosion, big_explosion, coin, whoosh, button_click,
//              crowd, shot, splash, chime (pitch it for melodies), beep, hit
//   loops:     drift (the skid; its level follows the slide), engine_loop (pitch it with speed),
//              music_0 .. music_5 (four bars each; see music_maker.h): 0 to 4 are the road's rotation,
//              3 also the tavern's, 5 the race's
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

class sounds {
 public:
  // Hands out every clip at once, pending (eng::audio_clip::create_pending: known length, silent until
  // made), and makes them on worker threads side by side, the one-shots and the tavern's track first;
  // later calls do nothing. The game calls it at start-up on the game thread; get() calls it on first use.
  // Start-up never waits for the samples (bench_audio_bench measures how long they take).
  static void prepare();
  // Blocks until every clip has its samples (tests, benchmarks, anything that reads them).
  static void wait_until_made();
  static bool all_made();
  // The clip of that name. An unknown name logs a warning and gives a short silence, so the caller still
  // has something to play.
  static std::shared_ptr<const eng::audio_clip> get(std::string_view name);
  static bool has(std::string_view name);
  // Made to be played with loop on: its end runs into its start without a seam.
  static bool is_loop(std::string_view name);
  static const std::vector<std::string>& names();

  static int music_count();
  // Music track i, taken modulo music_count() so a rotation can simply count up.
  static std::shared_ptr<const eng::audio_clip> music(int i);
};

}  // namespace content
