#pragma once
// The road-piece descriptor: a component on a road-piece template. The loader never instantiates such a
// template; it reads this descriptor from the template's prototype and builds the piece out of pooled
// objects. It has no per-frame work.
#include "engine/scene/component.h"

namespace eng {
class prefab;
}

namespace game {

class ground_new : public eng::component {
 public:
  enum class GR_type { standart = 0, turn = 1, air = 2, trick = 3 };
  enum class turn_to { left = 0, right = 1, cross = 2 };
  enum class air_type { takeoff = 0, in_air = 1, landing = 2, angar_start = 3 };

  GR_type ground_type = GR_type::standart;
  bool ground_enable = true;   // the ground strip runs under this piece
  bool enable_borders = true;  // the two edge decals are placed
  bool walls_enable = true;    // crash walls may be laid
  // The walls window, relative to the piece's far end.
  int walls_from = -15;
  int walls_to = 0;
  turn_to turn_type = turn_to::left;
  bool enable_airbox = true;
  float meteor_speed = 0;  // meteor rate while this is the last piece built
  air_type _fly_type = air_type::takeoff;

  // The descriptor a template carries, or nullptr (with a log line naming the template).
  static ground_new* of(const eng::prefab* p);
};

}  // namespace game
