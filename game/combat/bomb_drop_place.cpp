#include "game/combat/bomb_drop_place.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"

namespace game {

void bomb_drop_place::reset_bdp() {
  effect_time = 0;
  Bomb = nullptr;
  active = true;
  transform().set_local_scale(eng::vec3(0.0f));
  if (eng::object* i = ico.try_get()) {
    const eng::object* root = S::cam_root.try_get();
    const float yaw = root ? root->transform.euler_angles().y : 0.0f;
    i->transform.set_euler_angles(eng::vec3(270, yaw - 90, 0));
  }
}

void bomb_drop_place::update() {
  if (effect_time <= 0) return;
  effect_time += eng::time::unscaled_delta_time();
  const float s = transform().local_scale().x - shrink_speed * eng::time::unscaled_delta_time();
  if (s <= 0) {
    transform().set_local_scale(eng::vec3(0.0f));
    game_object().set_active(false);
    return;
  }
  transform().set_local_scale(eng::vec3(s));
}

}  // namespace game
