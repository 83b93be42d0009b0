#pragma once
// The moment-photo camera. Published by the registry now; staging, capture and sharing are completed
// with the vehicles.
#include "engine/scene/component.h"

namespace game {

class photocam : public eng::component {
 public:
  // True from the first photo on; the screens offer the photo card then.
  bool have_photo = false;
};

}  // namespace game
