/*
 * Advances one phase each frame and reads three curves at it, so the dot, the ring and its alpha
 * stay in step.
 */
#include "game/ui/NUI_tap_btn.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace game {

void NUI_tap_btn::on_enable() { phase = -0.2f; }

void NUI_tap_btn::update() {
  phase += eng::time::unscaled_delta_time();
  // Wraps to 0 and not to -0.2, so the opening wait is not repeated.
  if (phase > 1.2f) phase = 0;
  if (eng::object* c = circle.try_get()) c->transform.set_local_scale(eng::vec3(circleAC.evaluate(phase)));
  if (eng::object* r = ring.try_get()) r->transform.set_local_scale(eng::vec3(ringAC.evaluate(phase)));
  if (eng::renderer* mr = ringMR.try_get())
    mr->material().set_color("_TintColor", eng::color(0, 0, 0, ringMRAC.evaluate(phase)));
}

}  // namespace game
