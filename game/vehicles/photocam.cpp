#include "game/vehicles/photocam.h"

#include <string>

#include "game/core/not_built.h"

namespace game {

void photocam::prepare_shot(std::string_view mode) {
  not_built_yet("photo camera: the moment photo (" + std::string(mode) + ")");
}

}  // namespace game
