#pragma once
// How each moment is photographed: the delay after its request, the lens, where the photo camera's root
// stands and looks, what the picture hides and where the fog plane goes. Exactly one mode's staging runs
// per shot; a staging that cannot frame its subjects (the rival gone or in the air, the camera too low
// for a jump) gives up and nothing is rendered.
//
// Angles are world Euler degrees (pitch, yaw, roll); yaw camera_ang + 90 looks the way the main camera
// looks.
#include <string_view>

#include "engine/core/types.h"

namespace game {

class photocam;

class photo_staging {
 public:
  // The modes the game requests ("" is the developer's Left Alt photo).
  static bool is_mode(std::string_view mode);
  // Seconds from the request to the shot, drawn afresh (a range is a uniform draw); 0 for the modes
  // shot at once and for unknown ones.
  static float draw_delay(std::string_view mode);
  // Stages pc's camera for mode. fog enters as the hero's position and may be moved. False: give up.
  static bool stage(photocam& pc, std::string_view mode, eng::vec3& fog);
};

}  // namespace game
