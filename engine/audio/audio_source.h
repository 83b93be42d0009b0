#pragma once
// Plays one clip on its object. What is set here reaches the mixer at the end of the frame, after the
// destroy flush (the frame's audio handover); is_playing() and time() are read back from it then. A
// source runs on unscaled time: pausing the game (time scale 0) does not pause its sound.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace eng {

class audio_source : public component {
 public:
  static constexpr float max_pitch = 3.0f;

  // Plays the clip as soon as the source becomes enabled and active (awake and every later enable).
  bool play_on_awake = true;
  // Starts again from 0 at the end instead of stopping.
  bool loop = false;
  // Silent while set; the clip goes on playing and its time advancing.
  bool mute = false;

  // A different clip stops what is playing or paused.
  void set_clip(std::shared_ptr<const audio_clip> c);
  const std::shared_ptr<const audio_clip>& clip() const { return clip_; }

  // Restarts from 0 (a sound already playing is faded out in a few milliseconds). Ignored with a
  // warning when there is no clip or the source is disabled or inactive.
  void play();
  void stop();
  // Holds a playing sound where it is, silent; unpause() goes on from there. Pausing is the source's
  // own: the time scale never pauses a sound. Ignored when nothing plays.
  void pause();
  void unpause();
  bool is_paused() const { return paused_; }
  // True from play() until the clip ends (a one-shot after length / pitch seconds), stop(), a disable,
  // or the mixer having no voice left for it (logged); false while paused.
  bool is_playing() const { return playing_; }

  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void set_volume(float v);
  float pitch() const { return pitch_; }
  // Playback speed, clamped to [0, max_pitch]; 0 is silent and holds the position.
  void set_pitch(float p);
  // Seconds into the clip; 0 when neither playing nor paused.
  float time() const { return time_; }
  // Moves a playing or paused source to `seconds` into its clip (clamped to the clip); otherwise ignored.
  void set_time(float seconds);

  ~audio_source() override;
  void on_enable() override;
  void on_disable() override;

 private:
  friend class audio_system;
  // A paused voice is held like one at pitch 0: silent, keeping its place.
  voice_params params() const { return {volume_, paused_ ? 0.0f : pitch_, loop, mute}; }

  std::shared_ptr<const audio_clip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float time_ = 0.0f;
  float seek_to_ = 0.0f;
  voice_id voice_;
  bool playing_ = false;
  bool paused_ = false;
  bool want_start_ = false;  // handed over at the frame's end
  bool want_stop_ = false;
  bool want_seek_ = false;
  bool registered_ = false;
};

}  // namespace eng
