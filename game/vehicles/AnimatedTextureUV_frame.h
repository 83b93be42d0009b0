#pragma once
// A sprite-sheet animation: the renderer shows one tile of a uvAnimationTileX x uvAnimationTileY sheet
// (rows counted from the top). Unless manual_frame is set the tile cycles over four tiles at about ten a
// second, starting at the tile `frame` - 1 (an animation or the scene sets `frame`).
#include "engine/scene/component.h"

namespace game {

class AnimatedTextureUV_frame : public eng::component {
 public:
  int uvAnimationTileX = 24;
  int uvAnimationTileY = 1;
  float frame = 1;
  bool manual_frame = false;
  float cf = 0;

  void update() override;

  struct tile {
    int index, column, row;
  };
  tile current() const;
};

}  // namespace game
