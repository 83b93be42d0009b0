#include "game/vehicles/cor_value.h"

#include "engine/render/shader.h"

namespace game {

void cor_value::update() { eng::shader::set_global_float("global_x", value); }

}  // namespace game
