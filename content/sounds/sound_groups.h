#pragma once
// The main scene's sound player: its clip groups filled from the game's synthesised sounds, its music
// and drift sources, the rescue melody, and the pool's ring of one-shot sources.
namespace game {
class _audio;
class pool;
}  // namespace game

namespace content {

// The number of one-shot sources in the pool's ring: as many sounds can ring out at once.
inline constexpr int one_shot_sources = 16;

// Makes the "audio" object with its sound player and fills every clip slot; with a pool, also gives the
// pool its ring of one-shot sources (children of the pool's object).
game::_audio* build_audio(game::pool* po);

// Fills the clip groups, the music list and the melody of a sound player that already exists.
void fill_audio_clips(game::_audio& au);

}  // namespace content
