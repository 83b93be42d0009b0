#include "game/combat/shot_place.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace game {

void shot_place::reset_bdp(eng::object* target_) {
  active = true;
  transform().set_local_scale(eng::vec3(0.0f));
  transform().set_euler_angles(eng::vec3(0, static_cast<float>(eng::random::range(0, 360)), 0));
  effect_time = 0;
  target = target_;
}

}  // namespace game
