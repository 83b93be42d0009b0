/*
 * Holds the heading in y, wrapped at 360 (359 plus 2 gives 1), and overwrites the object's yaw
 * with it.
 */
#include "game/vehicles/rotater.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void rotater::update() {
  y = eng::mathf::repeat(y + eng::time::delta_time() * rot_speed, 360);
  const eng::vec3 e = transform().euler_angles();
  transform().set_euler_angles(eng::vec3(e.x, y, e.z));
}

}  // namespace game
