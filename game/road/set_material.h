#pragma once
// Hands its object's mesh renderer one of the run director's private materials before the first frame,
// then removes itself. Later zone switches recolour that private copy, so the object follows them.
#include "engine/scene/component.h"

namespace game {

class set_material : public eng::component {
 public:
  enum class _type { ground = 0, border = 1, decal = 2, water = 3, turn = 4, wall = 5, water_back = 6 };
  _type _set = _type::ground;

  void start() override;
};

}  // namespace game
