/*
 * Adds the velocity times the frame's game time to the position on every update.
 */
#include "game/core/temp_transform_controller.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void temp_transform_controller::update() {
  transform().set_position(transform().position() + pos_move * eng::time::delta_time());
}

}  // namespace game
