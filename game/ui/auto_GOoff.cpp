/*
 * Checks a countdown or the camera rig's lead each frame and switches the object off past the
 * limit.
 */
#include "game/ui/auto_GOoff.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"

namespace game {

void auto_GOoff::on_enable() { life_timer_cur = life_timer; }

void auto_GOoff::update() {
  eng::object& o = game_object();
  if (off_type == off_types::by_time) {
    life_timer_cur -= eng::time::delta_time();
    if (life_timer_cur < 0) o.set_active(false);
    return;
  }
  // Only x is compared: with distance 30, an object at x 100 goes off once the rig passes 130.
  // Without a rig it stays on.
  const eng::object* rig = S::cam_root.try_get();
  if (rig && rig->transform.position().x > o.transform.position().x + distance) o.set_active(false);
}

}  // namespace game
