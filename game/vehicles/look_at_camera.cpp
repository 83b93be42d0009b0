/*
 * `once` decides whether start or late_update does the turning; start then destroys only this
 * component and leaves its object.
 */
#include "game/vehicles/look_at_camera.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"

namespace game {

void look_at_camera::face() {
  if (const eng::object* cam = S::cam_go.try_get()) transform().look_at(cam->transform.position());
}

void look_at_camera::start() {
  if (!once) return;
  face();
  eng::destroy(this);
}

void look_at_camera::late_update() {
  if (!once) face();
}

}  // namespace game
