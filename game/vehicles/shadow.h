#pragma once
// A blob shadow laid under its source after every update: on what a ray straight down finds within 10
// (every layer but the vehicles' 2 and the riders' balls 9), tilted to that surface, shrinking as the
// source rises; over nothing it hangs at -0.35; from height 10 up, or while the source is off, it is
// parked. It goes with its source. Tinted once with the zone's shadow colour unless it lies on water or
// keeps its template's colour.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class transform;
}  // namespace eng

namespace game {

class shadow : public eng::component {
 public:
  static constexpr int ray_mask = ~((1 << 2) | (1 << 9));

  eng::ref<eng::object> source;
  float alpha_overlay = 1;
  bool water = false;
  bool ignore_set_color = false;

  // Lays a blob at `t` under a source at `s` (the rider's own blob too); false when it is parked because
  // the source is too high to cast one.
  static bool lay(eng::transform& t, eng::vec3 s);

  void start() override;
  void late_update() override;
  void set_color();
};

}  // namespace game
