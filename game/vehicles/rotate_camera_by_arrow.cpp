/*
 * Steers the camera rig's heading from a timer and from the arrow keys. The timed turn only
 * changes camera_ang on the my_camera beside it, while the keys go through cam_2_angle.
 */
#include "game/vehicles/rotate_camera_by_arrow.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/vehicles/my_camera.h"

namespace game {

void rotate_camera_by_arrow::update() {
  my_camera* cam = get_component<my_camera>();
  if (!cam) return;
  if (autorotate) {
    rtimer += eng::time::delta_time();
    if (rtimer > period) {
      // Starts again from zero, so the waiting time also passes when the draw is 0 and no turn
      // happens.
      rtimer = 0;
      // A smooth quarter-turn either way, or none.
      cam->camera_ang += 90.0f * static_cast<float>(eng::random::range_inclusive(-1, 1));
    }
  }
  const player* pl = S::PL.try_get();
  // Only the keys depend on this flag; the timed turn above has already run.
  if (!pl || !pl->temp_hotkeys) return;
  if (eng::input::get_key_down(eng::key_code::right_arrow)) cam->cam_2_angle(cam->camera_ang - 90);
  if (eng::input::get_key_down(eng::key_code::left_arrow)) cam->cam_2_angle(cam->camera_ang + 90);
}

}  // namespace game
