#pragma once
// The skull coin: a hopping sprite on the road that the hero collects by killing it. It is an enemy target
// under the enemy-life rule (its npc_life sits on the same object, its "ene_target" child is `target`), so
// every weapon bursts it. Placed by add_coin of the pool from a ring of 15; gold coins hover and are worth
// more. A kill raises the score event, feeds the shared kill combo and shows the burst for a second.
//
// The sprite sheet has uvAnimationTileX x uvAnimationTileY cells counted from 1, row 0 at the top: four
// plain looks as a resting cell (1, 3, 5, 7) followed by its jumping cell, then the gold look in cell 9.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class coin : public eng::component {
 public:
  int uvAnimationTileX = 3;
  int uvAnimationTileY = 3;
  float frame = 1;       // the cell shown
  float cur_frame = 1;   // the resting cell: 1, 3, 5 or 7 plain, 9 gold
  float jump_timer = 0;  // seconds to the next hop; once dead, how long the burst still shows
  float jump = 0;        // plain: the sprite's vertical speed (units a second); gold: the hover phase
  eng::ref<eng::renderer> MeshR;  // the sprite; its object is the coin's first child
  eng::ref<eng::object> target;   // the child tagged "ene_target", shown while alive
  eng::ref<eng::object> parts;    // the death burst
  bool gold = false;              // set by the pool before the coin is switched on

  static constexpr float hop_speed = 5;  // units a second up at the start of a hop
  static constexpr float fall = 25;      // units a second squared
  static constexpr float rest_height = 0.1f;

  // The sheet cell for `frame`: the sprite's main texture scale and offset.
  static void sheet_cell(float frame, int columns, int rows, eng::vec2& scale, eng::vec2& offset);
  void set_frame();
  void kill();

  void on_enable() override;
  void start() override;
  void update() override;

 private:
  eng::object* sprite() const;
};

}  // namespace game
