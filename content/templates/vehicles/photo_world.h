#pragma once
// The moment photo's scene pieces: the photo camera with its render texture, the photo world only that
// camera draws (a horizon backdrop, layered fog, far land and water, speed lines, the ice road laid on the
// road strip) and the photo card on its own interface surface, with the dimmer and the share button.
namespace game {
class photocam;
class pool;
}  // namespace game

namespace content {

// Photo size in pixels; the card's quad has the same aspect.
constexpr int photo_width = 640;
constexpr int photo_height = 360;

// Fills pc and builds its objects. The road pieces it swaps come from the pool's ground strip, so build
// the pool's objects first.
void build_photo(game::photocam& pc, game::pool& po);

}  // namespace content
