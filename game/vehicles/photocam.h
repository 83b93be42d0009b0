#pragma once
// The moment-photo camera. Published by the registry now; staging, capture and sharing are completed
// with the vehicles.
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class photocam : public eng::component {
 public:
  // True from the first photo on; the screens offer the photo card then.
  bool have_photo = false;

  // Stages a moment photo of the given mode ("on_start", "bike_jump"). To do: staging and capture come
  // with the photo camera's own class; until then it says once that it is not built yet.
  void prepare_shot(std::string_view mode);
};

}  // namespace game
