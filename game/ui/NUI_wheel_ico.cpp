/*
 * Turns one phase into a z angle through a shared curve, by a one-time swing or an endless loop.
 */
#include "game/ui/NUI_wheel_ico.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

using eng::mathf;

// The loop starts part of the way through its sway.
void NUI_wheel_ico::on_enable() { phase = dead_screen ? 0 : 0.65f; }

void NUI_wheel_ico::update() {
  const float dt = eng::time::unscaled_delta_time();
  auto turn = [](const eng::ref<eng::object>& t, float z) {
    if (eng::object* o = t.try_get()) o->transform.set_local_euler_angles(eng::vec3(0, 180, z));
  };
  if (dead_screen) {
    // The clamp holds the badge at the curve's end value; T2 is not turned in this mode.
    phase = mathf::clamp01(phase + 2 * dt);
    turn(T1, 120 * rot.evaluate(phase));
    return;
  }
  phase = mathf::repeat(phase + 0.125f * dt, 2);
  turn(T1, 60 * rot.evaluate(phase));
  turn(T2, 60 * rot.evaluate(phase));
}

}  // namespace game
