/*
 * Runs the frame's exchange between the sources and the mixer. end_frame() frees finished voices,
 * passes on each source's wishes, moves the mixer on itself when no device does, and then copies
 * positions and ends back into the sources. The mixer does no locking of its own, so hand_over(),
 * read_back() and run_silent() rely on end_frame() holding lock_ around them.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

constexpr int scratch_frames = 1024;

}  // namespace

audio_system& audio_system::instance() {
  static audio_system s;
  return s;
}

audio_system::audio_system() {
  scratch_.resize(static_cast<std::size_t>(scratch_frames) * mixer::channels);
  sources_.reserve(64);
  // After every other end_frame: whatever those do to sources this frame is heard this frame.
  runtime::add_system(this, system_order::audio);
}

audio_system::~audio_system() {
  // Closed before the members go, so no callback can be rendering a mixer that is being destroyed.
  device_.close();
  runtime::remove_system(this);
}

void audio_system::add(audio_source* s) {
  if (s->registered_) return;
  s->registered_ = true;
  sources_.push_back(s);
}

void audio_system::remove(audio_source* s) {
  if (!s->registered_) return;
  s->registered_ = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The voice fades out in the mixer by itself; clearing the id below cuts the source's tie to
    // it.
    mixer_.stop(s->voice_);
  }
  s->voice_ = {};
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it != sources_.end()) sources_.erase(it);
}

void audio_system::set_volume(float v) { volume_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

int audio_system::sample_rate() {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.sample_rate();
}

int audio_system::voices_in_use() {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.voices_in_use();
}

void audio_system::sync_device() {
  const bool want = !application::is_headless();
  // Without device_tried_ a failed open would be repeated and logged every frame.
  if (want && !device_.is_open() && !device_tried_) {
    device_tried_ = true;
    owed_frames_ = 0;
    device_.open(mixer_, lock_, preferred_rate);
  } else if (!want && device_.is_open()) {
    device_.close();
    device_tried_ = false;
  }
}

void audio_system::hand_over(audio_source& s) {
  if (s.want_stop_) {
    mixer_.stop(s.voice_);
    s.voice_ = {};
    s.want_stop_ = false;
  }
  if (s.want_start_) {
    mixer_.stop(s.voice_);  // a restart: the old sound fades while the new one starts
    // A set_time() made after play() in the same frame becomes the start position.
    s.voice_ = mixer_.start(s.clip_, s.params(), s.want_seek_ ? s.seek_to_ : 0.0f);
    s.want_start_ = false;
    s.want_seek_ = false;
    if (s.voice_.valid()) {
      // A start that works rearms the warning, so a run of refused sounds logs once.
      full_reported_ = false;
    } else {
      s.playing_ = false;
      s.paused_ = false;
      s.time_ = 0;
      if (!full_reported_) {
        full_reported_ = true;
        log::warning("audio: all " + std::to_string(mixer_.max_voices()) + " voices are busy; '" +
                     (s.clip_ ? s.clip_->name() : std::string()) + "' on '" + s.game_object().name +
                     "' was not played");
      }
    }
    return;
  }
  if (s.voice_.valid()) {
    mixer_.set_params(s.voice_, s.params());
    if (s.want_seek_) mixer_.seek(s.voice_, s.seek_to_);
  }
  s.want_seek_ = false;
}

void audio_system::read_back(audio_source& s) {
  if (!s.voice_.valid()) return;
  if (mixer_.is_playing(s.voice_)) {
    s.time_ = mixer_.time(s.voice_);
    return;
  }
  s.voice_ = {};
  s.playing_ = false;
  s.paused_ = false;
  s.time_ = 0;
}

void audio_system::run_silent(float seconds) {
  if (!(seconds > 0.0f)) return;
  // Asks the mixer directly, since sample_rate() would lock the mutex end_frame() already holds.
  // At 48000 Hz a frame of 0.0167 s owes 801.6 frames: 801 run now, and the 0.6 left over makes
  // the next one 802.
  owed_frames_ += static_cast<double>(seconds) * mixer_.sample_rate();
  const double whole = std::floor(owed_frames_);
  owed_frames_ -= whole;
  auto frames = static_cast<std::int64_t>(whole);
  if (!capture_) {
    while (frames > 0) {
      const int n = static_cast<int>(std::min<std::int64_t>(frames, 1 << 20));
      mixer_.advance(n);
      frames -= n;
    }
    return;
  }
  while (frames > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(frames, scratch_frames));
    mixer_.render(scratch_.data(), n);
    capture_->insert(capture_->end(), scratch_.begin(), scratch_.begin() + n * mixer::channels);
    frames -= n;
  }
}

void audio_system::end_frame(float unscaled_dt) {
  // Must come before the lock: open() takes the same mutex to set the rate, and close() waits for
  // a callback that may need it.
  sync_device();
  std::lock_guard<std::mutex> hold(lock_);
  // Slots that ended under the callback since the last frame become free for this frame's starts.
  mixer_.collect();
  mixer_.set_master_volume(volume_);
  for (audio_source* s : sources_) hand_over(*s);
  if (!device_.is_open()) run_silent(unscaled_dt);
  for (audio_source* s : sources_) read_back(*s);
  // What ended this frame is freed now, so voices_in_use() counts only what is heard.
  mixer_.collect();
}

void audio_system::on_reset() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.reset();
  }
  for (audio_source* s : sources_) {
    // Unregistered by hand, so that a later on_disable() or destructor finds nothing to remove.
    s->registered_ = false;
    s->voice_ = {};
  }
  sources_.clear();
  capture_ = nullptr;
  owed_frames_ = 0;
  volume_ = 1.0f;
  full_reported_ = false;
}

}  // namespace eng
