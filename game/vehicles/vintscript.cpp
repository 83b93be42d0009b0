/*
 * Turns the plane's plane_land into a landing factor that picks disc or blades and sets the spin
 * speed.
 */
#include "game/vehicles/vintscript.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/vehicles/bike.h"

namespace game {

using eng::mathf;

float vintscript::land_factor(float plane_land) {
  // The fifth power keeps the factor low until late: 0.5 gives about 0.022, 1 gives 0.7.
  return 0.7f * mathf::clamp(std::pow(plane_land, 5.0f), 0.0f, 1.0f);
}

void vintscript::update() {
  const bike* b = BK.try_get();
  if (!b || !b->MeshsOn) return;
  const float k = land_factor(b->plane_land);
  // True until plane_land reaches about 0.935.
  const bool blur = k < 0.5f;
  if (transform().child_count() > 0) transform().child(0)->game_object().set_active(blur);
  if (auto* r = game_object().get_component<eng::renderer>()) r->set_enabled(!blur);
  const float c = (k + 0.05f) * (k + 0.05f) * (k + 0.05f);
  angle = mathf::repeat(angle - 1500 * (0.9f - mathf::clamp(c, 0.0f, 0.9f)) * eng::time::delta_time(), 360);
  transform().set_local_euler_angles(eng::vec3(0, 0, angle));
}

}  // namespace game
