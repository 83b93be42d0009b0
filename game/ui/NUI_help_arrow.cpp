/*
 * Grows or shrinks the arrow through one size, s_, and rebuilds its pose every late update from
 * that size, the clock, the camera and the marked point. Enabling it restarts the growth; the hero
 * passing the mark clears _on, and the object then shrinks and switches itself off.
 */
#include "game/ui/NUI_help_arrow.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"
#include "game/core/frame_order.h"
#include "game/core/player.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

int NUI_help_arrow::execution_order() const { return order_of(frame_order::after_camera); }

void NUI_help_arrow::on_enable() {
  // The object must stand on the marked point when it is switched on, unless parent supplies it:
  // late_update moves the transform off that point by the offset and the camera shift.
  pos = game_object().transform.position();
  s_ = 0;
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(eng::vec3(0));
  _on = true;
}

void NUI_help_arrow::late_update() {
  using M = eng::mathf;
  const auto clamp01 = [](float v) { return M::clamp01(v); };
  const float dt = eng::time::unscaled_delta_time();
  const float t = eng::time::unscaled_time();
  if (_on) {
    // The lerp alone would only creep toward its target; the constant step after it makes s_
    // really arrive at 1, or at 0 when shrinking.
    s_ = M::lerp(s_, 1.0f, clamp01(5 * dt));
    s_ = clamp01(s_ + 2 * dt);
  } else {
    s_ = M::lerp(s_, 0.0f, clamp01(5 * dt));
    s_ = clamp01(s_ - 2 * dt);
  }

  const my_camera* cam = S::cam_root_s.try_get();
  if (eng::object* r = root.try_get()) {
    r->transform.set_local_scale(eng::vec3(s_));
    r->transform.set_local_position(eng::vec3(0, 2 - 0.5f * s_ + 0.15f * std::sin(2 * t), 0));
  }
  if (eng::object* a = arrow.try_get())
    a->transform.set_euler_angles(eng::vec3(-90, M::repeat(100 * t, 360), 0));
  if (eng::object* g = glow.try_get()) {
    const eng::object* rig = S::cam_root.try_get();
    g->transform.set_euler_angles(eng::vec3(0, rig ? rig->transform.euler_angles().y : 0.0f, 0));
  }
  if (const eng::object* p = parent.try_get()) pos = p->transform.position();
  const eng::vec3 back = cam ? cam->wiev_vec : eng::vec3(0);
  game_object().transform.set_position(pos + offset + 5.0f * back);

  // Passing is judged along x only, 0.75 early: with the mark at 10, a hero at 9.5 already
  // releases the arrow.
  if (const player* pl = S::PL.try_get())
    if (const bike* v = pl->Hero_bike.try_get())
      if (v->game_object().transform.position().x + 0.75f > pos.x + offset.x) _on = false;

  // Switched off last, once the shrink reached nothing, so the frame's pose is complete.
  if (!_on && s_ <= 0) game_object().set_active(false);
}

}  // namespace game
