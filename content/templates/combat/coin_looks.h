#pragma once
// The skull coin's look: a 3 x 3 sprite sheet drawn by code (four plain skulls, each resting then
// jumping, and the gold skull in cell 9) and the pooled coin objects built on it.
#include <memory>

namespace eng {
class mesh;
class object;
class texture2d;
}  // namespace eng

namespace game {
class coin;
}

namespace content {

// Cell size in pixels of the coin sheet; the sheet is three cells each way.
inline constexpr int coin_cell_px = 48;
std::shared_ptr<eng::texture2d> skull_coin_sheet();

// What every coin of the pool shares: the sheet and the sprite quad (its foot at the sprite's origin).
struct coin_look {
  std::shared_ptr<eng::texture2d> sheet;
  std::shared_ptr<eng::mesh> quad;
};
coin_look skull_coin_look();
// One pooled coin under parent: the coin with its npc_life, the sprite as first child, the "ene_target"
// child and the death burst, switched off.
game::coin* build_coin(eng::object* parent, const coin_look& look);

}  // namespace content
