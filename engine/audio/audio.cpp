/*
 * Forwards each static call to the one audio_system instance, so the calls keep no state of their
 * own and any of them may be the one that constructs it.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_system.h"

namespace eng {

float audio::volume() { return audio_system::instance().volume(); }
void audio::set_volume(float v) { audio_system::instance().set_volume(v); }

void audio::install() { audio_system::instance().sync_device(); }
bool audio::has_device() { return audio_system::instance().has_device(); }
int audio::sample_rate() { return audio_system::instance().sample_rate(); }
int audio::voices_in_use() { return audio_system::instance().voices_in_use(); }
void audio::capture_output(std::vector<float>* sink) { audio_system::instance().set_capture(sink); }

}  // namespace eng
