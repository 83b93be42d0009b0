#pragma once
// How the fugitive and its skeleton pursuers run along the way line: each heads for a walk point a little
// ahead on the line, turning toward it by 15 sin(difference) degrees a frame (not scaled by time), and
// picks the next one once it has passed it; near the end of the built road a figure running on aims only
// 0.11 ahead of itself. Its z always stays within 2 of its walk point.
#include "engine/core/types.h"

namespace eng {
class transform;
}

namespace game {

class way_runner {
 public:
  static constexpr float speed = 2.6f;  // units a second toward the walk point

  // One frame of the run toward +x (forward) or -x; moves only when `moves`. Returns whether the figure
  // was still heading for its walk point (false: it picked the next one).
  static bool step(eng::transform& t, eng::vec3& walk_point, bool forward, bool moves, float dt);
};

}  // namespace game
