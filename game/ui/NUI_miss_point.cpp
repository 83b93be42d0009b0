/*
 * Runs two timers on the objects' own transforms: a pip's scale, and a row's slide back to x 0.
 */
#include "game/ui/NUI_miss_point.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace game {

void NUI_miss_point::update() {
  const float dt = eng::time::delta_time();
  float v = 0;
  // Tested before press, so setting off cuts short a pop that is still running.
  if (off > 0) {
    off += 2 * dt;
    if (off > 1) {
      eng::scene::destroy(&game_object());
      return;
    }
    v = 1 - off;
  } else if (press > 0) {
    press = eng::mathf::clamp01(press - 2 * dt);
    // press falls from 1 to 0, so the curve is read forwards and its value at 1 stays as the
    // resting scale.
    v = pressing.evaluate(1 - press);
  } else {
    return;
  }
  // A pip on the interface is drawn in canvas units, one in the world in metres.
  const float unit = get_component<eng::rect_transform>() ? 0.25f : 35.0f;
  game_object().transform.set_local_scale(eng::vec3(v * unit));
}

void NUI_miss_point_root::update() {
  const float dt = eng::time::delta_time();
  eng::transform& tr = game_object().transform;
  const float x = tr.local_position().x;
  // The timer test holds startX for the whole slide; without it each frame would start again from
  // the current x.
  if (x != 0 && timer == 0) {
    timer = 1;
    startX = x;
  }
  if (timer > 0) {
    timer = eng::mathf::clamp01(timer - 3 * dt);
    const float k = progress.evaluate(timer);
    tr.set_local_position(eng::vec3(eng::mathf::lerp(startX, 0, k), 0, 0));
  }
}

}  // namespace game
