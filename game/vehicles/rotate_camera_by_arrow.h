#pragma once
// On the camera rig: turns the heading by a quarter now and then (while autorotate is set), and by the
// developer arrow keys, which cut at once.
#include "engine/scene/component.h"

namespace game {

class rotate_camera_by_arrow : public eng::component {
 public:
  bool autorotate = true;
  float rtimer = 0;  // seconds since the last automatic turn

  // Seconds between two automatic turns.
  static constexpr float period = 15;

  void update() override;
};

}  // namespace game
