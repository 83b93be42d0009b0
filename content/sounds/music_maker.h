#pragma once
// The music: short loops of a few bars each, written out note by note and played by small synthesised
// instruments. Every note's tail that runs past the last bar wraps to the start, so a track loops without
// a seam when played with loop on.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace content {

class music_maker {
 public:
  static int track_count();
  // "music_0", "music_1", ...
  static std::string track_name(int i);
  // Renders track i (0 <= i < track_count()); a whole number of bars long.
  static std::shared_ptr<eng::audio_clip> make(int i);
  // The length make(i) gives, in frames, known without making it.
  static int frames(int i);
  // Tempo and length, for code that changes tracks on a bar line.
  static float beats_per_minute(int i);
  static int bars(int i);
};

}  // namespace content
