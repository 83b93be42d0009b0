#include "game/road/transform_randomizer.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace game {

namespace {

// One draw per axis, x first: the draws are taken into locals so a seed replays the same scatter.
eng::vec3 draw(eng::vec3 from, eng::vec3 to) {
  const float x = eng::random::range(from.x, to.x);
  const float y = eng::random::range(from.y, to.y);
  const float z = eng::random::range(from.z, to.z);
  return eng::vec3(x, y, z);
}

}  // namespace

void transform_randomizer::start() {
  if (!On) return;
  eng::transform& t = transform();
  t.set_position(t.position() + draw(pos_from, pos_to));
  t.set_euler_angles(t.euler_angles() + draw(ang_from, ang_to) * ang_overlay);
  if (proportional_scale) {
    const float s = eng::random::range(scale_from.x, scale_to.x);
    t.set_local_scale(t.local_scale() + eng::vec3(s));
  } else {
    t.set_local_scale(t.local_scale() + draw(scale_from, scale_to));
  }
}

}  // namespace game
