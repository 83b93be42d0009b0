#include "engine/audio/audio_clip.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

std::shared_ptr<audio_clip> audio_clip::create(std::string_view name, int channels, int frequency,
                                               std::vector<float> samples) {
  std::shared_ptr<audio_clip> c(new audio_clip());
  c->name_ = std::string(name);
  const std::string who = "audio_clip '" + c->name_ + "': ";
  if (channels != 1 && channels != 2) {
    log::error(who + std::to_string(channels) + " channels are not supported; treated as mono");
    channels = 1;
  }
  if (frequency < 1000 || frequency > 384000) {
    log::error(who + "sample rate " + std::to_string(frequency) + " Hz is out of range; using 44100");
    frequency = 44100;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    log::warning(who + "a partial frame at the end was dropped");
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  }
  int bad = 0;
  float peak = 0;
  for (float& s : samples) {
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
    peak = std::fmax(peak, std::fabs(s));
  }
  if (bad > 0) log::warning(who + std::to_string(bad) + " non-finite samples were replaced by silence");
  c->channels_ = channels;
  c->frequency_ = frequency;
  c->frames_ = static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
  c->peak_ = peak;
  c->data_ = std::move(samples);
  return c;
}

}  // namespace eng
