/*
 * Sets the camera's aspect once at start; a screen height of 0 keeps the default instead of
 * dividing by zero.
 */
#include "game/vehicles/water_reflect_settings.h"

#include "engine/platform/application.h"
#include "engine/render/camera.h"

namespace game {

void water_reflect_settings::start() {
  const int h = eng::screen::height();
  if (h > 0) aspect = static_cast<float>(eng::screen::width()) / static_cast<float>(h);
  if (eng::camera* c = cam.try_get()) c->set_aspect(aspect);
}

}  // namespace game
