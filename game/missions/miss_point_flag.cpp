/*
 * Poses the checkpoint flag by rewriting three transforms each frame: the pole, the banner and the
 * flag itself. Two stored values carry the motion, y_height for the rise and euler for the
 * banner's turn; Restart_flag rewinds both, and late_update advances them by frame time. A missing
 * pole, banner or rig only skips its own part.
 */
#include "game/missions/miss_point_flag.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"
#include "game/core/frame_order.h"

namespace game {

using eng::vec3;
using M = eng::mathf;

int miss_point_flag::execution_order() const { return order_of(frame_order::after_camera); }

eng::object* miss_point_flag::pole() const {
  eng::object& o = game_object();
  return o.child_count() > 1 ? &o.child(1)->game_object() : nullptr;
}

void miss_point_flag::start() {
  if (eng::object* p = pole()) p->transform.set_local_scale(vec3(1.5f, 1.5f, 0));
  if (eng::object* b = point_transform.try_get()) b->transform.set_local_scale(vec3(0));
}

void miss_point_flag::Restart_flag() {
  y_height = 0;
  euler = vec3(0, 200, 0);
  if (eng::object* p = pole()) {
    p->transform.set_local_scale(vec3(1.5f, 1.5f, 0));
    p->transform.set_local_euler_angles(vec3(280, 90, 270));
  }
  if (eng::object* b = point_transform.try_get()) {
    b->transform.set_local_scale(vec3(0));
    b->transform.set_local_position(vec3(0.029f, -0.025f, -0.496f));
    b->transform.set_local_euler_angles(vec3(0, 210, 0));
  }
}

void miss_point_flag::late_update() {
  const float dt = eng::time::delta_time();
  const float t = eng::time::now();
  eng::transform& tr = game_object().transform;
  const eng::object* rig = S::cam_root.try_get();

  // Passed: off, but this frame's pose is still completed.
  if (rig && rig->transform.position().x > tr.position().x + 15) game_object().set_active(false);

  y_height = M::clamp01(y_height + 5 * dt);
  const float h = YH.evaluate(y_height);
  if (eng::object* p = pole()) {
    p->transform.set_local_scale(vec3(1.5f, 1.5f, h));
    // A profile value of 0 leans the pole at 260 degrees and 1 brings it to 273.
    p->transform.set_local_euler_angles(vec3(h * 13 + 260, 90, 270));
  }
  eng::object* b = point_transform.try_get();
  if (b && y_height >= 0.75f) {
    const vec3 to(0.3f * std::sin(1.3f * t) - 2, 0.3f * std::cos(2.3f * t) + 2, 0);
    // Each frame closes 10 * dt of the gap, a fifth at 0.02 s, so the banner trails its moving
    // target.
    b->transform.set_local_position(M::lerp(b->transform.local_position(), to, 10 * dt));
    b->transform.set_local_scale(M::lerp(b->transform.local_scale(), vec3(1), 15 * dt));
  }
  // The turn is eased even while the banner is still hidden, so Restart_flag has to reset euler
  // too.
  euler = M::lerp(euler, vec3(270, -50 * std::cos(2.3f * t), 0), 5 * dt);
  if (b) b->transform.set_local_euler_angles(euler);

  // Turned to the rig's heading; for half the headings mirrored, so the banner keeps to its side.
  const float y = rig ? M::repeat(rig->transform.euler_angles().y, 360) : 0.0f;
  // A heading of 90 is unmirrored and 270 mirrored; without a rig y is 0, which mirrors.
  tr.set_local_scale(y > 45 && y < 225 ? vec3(1) : vec3(-1, 1, 1));
  tr.set_euler_angles(vec3(0, y - 90, 0));
}

}  // namespace game
