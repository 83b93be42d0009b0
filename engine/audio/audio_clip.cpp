/*
 * Builds clips in two ways: create() repairs the samples and publishes them at once, while
 * create_pending() fixes only the shape and leaves the samples to fill(). Both ways share the same
 * shape repair and sample clean-up, and both end by storing ready_ with release order. data() and
 * peak() load ready_ with acquire order, so a thread that sees it true also sees the finished
 * data_ and peak_.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

// Repairs both values through the references, so callers may divide by channels, and length() by
// the frequency, without meeting zero.
bool sane_shape(const std::string& who, int& channels, int& frequency) {
  bool ok = true;
  if (channels != 1 && channels != 2) {
    log::error(who + std::to_string(channels) + " channels are not supported; treated as mono");
    channels = 1;
    ok = false;
  }
  if (frequency < 1000 || frequency > 384000) {
    log::error(who + "sample rate " + std::to_string(frequency) + " Hz is out of range; using 44100");
    frequency = 44100;
    ok = false;
  }
  return ok;
}

// Non-finite samples to 0 (reported); returns the peak.
float clean(const std::string& who, std::vector<float>& samples) {
  int bad = 0;
  float peak = 0;
  for (float& s : samples) {
    if (!std::isfinite(s)) {
      // Zeroed before the peak is taken, or an infinity would become the peak.
      s = 0;
      ++bad;
    }
    peak = std::fmax(peak, std::fabs(s));
  }
  if (bad > 0) log::warning(who + std::to_string(bad) + " non-finite samples were replaced by silence");
  return peak;
}

}  // namespace

std::shared_ptr<audio_clip> audio_clip::create(std::string_view name, int channels, int frequency,
                                               std::vector<float> samples) {
  std::shared_ptr<audio_clip> c(new audio_clip());
  c->name_ = std::string(name);
  const std::string who = "audio_clip '" + c->name_ + "': ";
  sane_shape(who, channels, frequency);
  // Seven samples in stereo leave 7 % 2 = 1 over, so six are kept and make three frames.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    log::warning(who + "a partial frame at the end was dropped");
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  }
  c->channels_ = channels;
  c->frequency_ = frequency;
  c->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
  c->peak_ = clean(who, samples);
  c->data_ = std::move(samples);
  // Marks the samples as given, so a later fill() is refused.
  c->filling_.store(true, std::memory_order_relaxed);
  c->ready_.store(true, std::memory_order_release);
  return c;
}

std::shared_ptr<audio_clip> audio_clip::create_pending(std::string_view name, int channels, int frequency,
                                                       int frames) {
  std::shared_ptr<audio_clip> c(new audio_clip());
  c->name_ = std::string(name);
  const std::string who = "audio_clip '" + c->name_ + "': ";
  sane_shape(who, channels, frequency);
  if (frames < 0) {
    log::error(who + "a negative length; made empty");
    frames = 0;
  }
  c->channels_ = channels;
  c->frequency_ = frequency;
  c->frames_ = frames;
  return c;
}

void audio_clip::fill(std::vector<float> samples) const {
  const std::string who = "audio_clip '" + name_ + "': ";
  // The exchange lets exactly one caller through even if several threads call at once; the flag is
  // not cleared again.
  if (filling_.exchange(true, std::memory_order_acq_rel)) {
    log::error(who + "its samples were given already; the new ones are ignored");
    return;
  }
  const std::size_t want = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
  if (samples.size() != want) {
    log::error(who + std::to_string(samples.size()) + " samples made where " + std::to_string(want) +
               " were promised; cut or padded with silence");
    samples.resize(want, 0.0f);
  }
  peak_ = clean(who, samples);
  data_ = std::move(samples);
  ready_.store(true, std::memory_order_release);
}

}  // namespace eng
