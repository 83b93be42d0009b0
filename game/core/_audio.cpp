#include "game/core/_audio.h"

namespace game {

// Playing through a source arrives with the audio work; until then a request is accepted and dropped.
void _audio::play(const clip& c) { (void)c; }

}  // namespace game
