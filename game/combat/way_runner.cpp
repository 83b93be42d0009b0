/*
 * Advances one runner by one frame, either turning and moving toward its walk point or choosing
 * the next. The caller keeps walk_point between calls.
 */
#include "game/combat/way_runner.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"

namespace game {

using eng::mathf;
using eng::vec3;

bool way_runner::step(eng::transform& t, vec3& walk_point, bool forward, bool moves, float dt) {
  vec3 p = t.position();
  // Compared in double precision, as the walk points' whole-unit x is.
  const double wx = walk_point.x, x = p.x;
  const bool heading = forward ? wx - 0.1 > x : wx + 0.1 < x;
  if (heading) {
    const float a = mathf::rad2deg * std::atan2(walk_point.x - p.x, walk_point.z - p.z) - 90;
    vec3 e = t.euler_angles();
    // The sine handles the wrap at 360: a difference of 350 turns about -2.6 degrees, the short
    // way round.
    e.y += 15 * std::sin((a - e.y) * mathf::deg2rad);
    t.set_euler_angles(vec3(0, e.y, 0));
    const vec3 d(std::sin((e.y - 90) * mathf::deg2rad), 0, std::cos((e.y - 90) * mathf::deg2rad));
    if (moves) p -= d * (speed * dt);
  } else {
    // From x = 10.2 a forward runner asks for the point at 11, a backward one for 8. No x movement
    // happens in this frame.
    walk_point = tovik::way_V3_by_X(std::trunc(forward ? p.x + 1.5f : p.x - 2));
    const levels* lv = S::LVLS.try_get();
    if (forward && lv && p.x > lv->ground_build_x - 2) walk_point = p + vec3(0.11f, 0, 0);
  }
  t.set_position(vec3(p.x, 0, mathf::clamp(p.z, walk_point.z - 2, walk_point.z + 2)));
  return heading;
}

}  // namespace game
