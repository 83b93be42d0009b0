#pragma once
// The follow camera rig on the camera root. Published by the registry now; following, headings,
// overlays and shake are completed with the vehicles.
#include "engine/scene/component.h"

namespace game {

class my_camera : public eng::component {
 public:
  // Target yaw in degrees, in steps of 90.
  float camera_ang = 0;
};

}  // namespace game
