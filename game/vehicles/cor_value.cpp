#include "game/vehicles/cor_value.h"

#include "engine/anim/animation.h"
#include "engine/render/shader.h"

namespace game {

// Before any clip of the scene binds it: an animation's float track "value" drives the field (registering
// again only replaces the same setter).
void cor_value::awake() { eng::animation::register_float_property<cor_value>("value", &cor_value::value); }

void cor_value::update() { eng::shader::set_global_float("global_x", value); }

}  // namespace game
