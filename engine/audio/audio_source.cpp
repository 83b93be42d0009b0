/*
 * Records what the game asks of a source without touching the mixer. play(), stop() and set_time()
 * set the want_ flags, and audio_system consumes them at the frame's end, so several calls in one
 * frame collapse into their last outcome. Enabling and disabling go to audio_system directly, to
 * join or leave its list.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace eng {

void audio_source::set_clip(std::shared_ptr<const audio_clip> c) {
  if (c == clip_) return;
  if (playing_ || paused_) stop();
  clip_ = std::move(c);
}

void audio_source::play() {
  if (!clip_) {
    log::warning("audio_source on '" + game_object().name + "': play() with no clip");
    return;
  }
  if (!is_active_and_enabled()) {
    log::warning("audio_source on '" + game_object().name +
                 "': play() on a disabled or inactive source is ignored");
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  want_start_ = true;
  // No separate stop is needed: hand_over() stops the old voice itself before it starts the new
  // one.
  want_stop_ = false;
  want_seek_ = false;
}

void audio_source::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  // Cancels a play() not yet handed over, which then does not reach the mixer.
  want_start_ = false;
  want_seek_ = false;
  if (voice_.valid()) want_stop_ = true;
}

void audio_source::pause() {
  if (!playing_) return;
  // want_start_ is left alone, so a pause right after play() still gets a voice, held at pitch 0.
  playing_ = false;
  paused_ = true;
}

void audio_source::unpause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

// NaN fails the comparison and becomes 0.
void audio_source::set_volume(float v) { volume_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

void audio_source::set_pitch(float p) { pitch_ = p >= 0.0f ? std::min(p, max_pitch) : 0.0f; }

void audio_source::set_time(float seconds) {
  if (!(playing_ || paused_) || !clip_) return;
  const float t = seconds >= 0.0f ? std::min(seconds, clip_->length()) : 0.0f;
  time_ = t;
  seek_to_ = t;
  want_seek_ = true;
}

audio_source::~audio_source() {
  // on_disable has always run for a source that was live; this only guards a source torn down some
  // other way.
  if (registered_) audio_system::instance().remove(this);
}

void audio_source::on_enable() {
  audio_system::instance().add(this);
  if (play_on_awake && clip_) play();
}

void audio_source::on_disable() {
  audio_system::instance().remove(this);
  playing_ = false;
  paused_ = false;
  time_ = 0;
  want_start_ = false;
  want_stop_ = false;
  want_seek_ = false;
}

}  // namespace eng
