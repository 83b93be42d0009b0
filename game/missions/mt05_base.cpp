/*
 * Moves one train car each frame and then tests it against the hero's vehicle. A head car advances
 * by its own speed, while a following car takes its x from the car ahead, so the chain hangs on
 * Tparent. turn_ang shapes both the sideways movement and the yaw. The collision comes last and so
 * uses the place the car has just reached.
 */
#include "game/missions/mt05_base.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt05_train.h"
#include "game/road/levels.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

// Gives -1 or 1 for all but tiny distances: 0.5 gives 1, while exactly 0 gives 0.
float sign_of(float d) { return mathf::clamp(10000 * d, -1.0f, 1.0f); }

}  // namespace

eng::object* child_of(const eng::object* o, int i) {
  if (!o || i < 0 || i >= o->child_count()) return nullptr;
  return &o->child(i)->game_object();
}

mt05_train* mt05_base::mission() const {
  const levels* lv = S::LVLS.try_get();
  return lv ? levels::kind_of<mt05_train>(lv->current_mission) : nullptr;
}

void mt05_base::start() {
  if (!Tparent)
    if (eng::object* bar = child_of(&game_object(), 2)) bar->set_active(false);
}

void mt05_base::update() {
  const float dt = eng::time::delta_time();
  eng::transform& t = transform();
  vec3 p = t.position();
  if (anim_speed > 0)
    if (eng::object* body = child_of(&game_object(), 0))
      if (eng::renderer* r = body->get_component<eng::renderer>())
        r->material().set_texture_offset("_MainTex",
                                         eng::vec2(0, mathf::repeat(-0.35f * p.x * anim_speed, 1)));

  mt05_train* mt = mission();
  // The wobble: now and then a short swing off the lane.
  z_offset = mathf::clamp01(z_offset - dt);
  if (eng::random::range(0, 200) == 0 && z_offset == 0) z_offset = 1;
  eng::object* ahead = Tparent.try_get();
  if (ahead && mt && mt->cabin_current())
    if (const eng::object* cab = mt->cabin())
      z_coord = mathf::lerp(z_coord, cab->transform.position().z, 5 * dt);
  if (!ahead) speed = mathf::lerp(speed, speed_need, 3 * dt);
  // The lane error is capped at 1 and so asks for at most 2.5; the sine adds one full swing of 0.5
  // during the second z_offset takes to run down. The rate scales with speed, so a standing car
  // does not turn.
  turn_ang = mathf::lerp(
      turn_ang,
      2.5f * mathf::clamp(z_coord - p.z, -1.0f, 1.0f) + 0.5f * std::sin(360 * z_offset * mathf::deg2rad),
      speed * dt * 0.5f);
  p += vec3(0.9f * speed * dt, 0, 0.2f * speed * turn_ang * dt);
  // A following car is locked behind the car ahead; only its z moves.
  if (ahead) p.x = ahead->transform.position().x - part_length;
  t.set_position(p);
  t.set_euler_angles(vec3(0, -9 * turn_ang, 0));
  if (ahead)
    if (eng::object* bar = child_of(&game_object(), 2)) {
      const eng::object* hook = child_of(ahead, 1);
      const vec3 d =
          (hook ? hook->transform.position() : ahead->transform.position()) - bar->transform.position();
      // A hook straight ahead along x gives an angle of 90 degrees, hence a yaw of 0.
      const float yaw = mathf::clamp(std::atan2(d.x, d.z) * 57.29578f - 90, -45.0f, 45.0f);
      bar->transform.set_euler_angles(vec3(270, yaw, 0));
    }
  collide(mt);
}

void mt05_base::collide(mt05_train* mt) {
  if (!heroBike) {
    player* pl = S::PL.try_get();
    if (eng::object* b = pl ? tovik::bbike(pl->Hero.try_get()) : nullptr) heroBike = b;
    return;
  }
  eng::object* vo = heroBike.try_get();
  bike* v = vo ? vo->get_component<bike>() : nullptr;
  player* pl = S::PL.try_get();
  if (!v || !pl || v->crashed()) return;
  const bool head = !Tparent;
  const vec3 c = transform().position();
  vec3 vp = vo->transform.position();
  const float hx = head && vp.x > c.x ? 2.4f : half_x;
  // Near its lane a following car is tested at the lane itself, so the wobble does not move its
  // contact box.
  const float ref_z = (std::fabs(c.z - z_coord) > 1 || head) ? c.z : z_coord;
  if (!(std::fabs(vp.x - c.x) < hx && std::fabs(vp.z - ref_z) < half_z && std::fabs(vp.y - c.y) < half_y))
    return;
  // With hero_lifes empty and god_culldown run out, the hit is applied where the vehicle stands,
  // with no push.
  if (pl->hero_lifes.empty() && v->god_culldown <= 0) {
    pl->hit_rule(*v, player::hit_variant::train_car());
    return;
  }
  if (head && vp.x > c.x + 0.75f * hx) {
    // At the cabin's front: the push throws the vehicle on with a boost and starts the ram.
    if (mt) mt->try_hit_timer = 0.8f;
    vp.x = c.x + sign_of(vp.x - c.x) * hx;
    v->speed_UP = 1;
    v->cur_speed_UP = 1;
  } else if (std::fabs(vp.z - c.z) > 0.9f * half_z || (!head && vp.x > c.x)) {
    // The vehicle goes 1.89 from the reference z, beyond the half width of 1.8, so it is out of
    // the box again.
    const float s = sign_of(vp.z - c.z);
    vp.z = ref_z + s * half_z * 1.05f;
    v->drift_hold = 0;
    if (std::fabs(v->movement_angle - 45 * s) < 20) {
      v->cur_movement_angle = -45 * s;
      v->movement_angle = 45 * s;
      v->auto_drift = true;
    } else if (std::fabs(v->movement_angle - v->cur_movement_angle) > 45) {
      v->cur_movement_angle = 0;
    }
  } else {
    // Left here are contacts near the middle line: behind a car, or less than 1.8 ahead of the
    // head car's centre. Behind, the vehicle is thrown back and its speed cut to 0; in front it is
    // thrown on and starts the ram timer.
    const float s = sign_of(vp.x - c.x);
    vp.x = c.x + s * hx;
    v->speed_UP = s;
    if (vp.x < c.x)
      v->cur_movement_speed = 0;
    else if (mt)
      mt->try_hit_timer = 0.8f;
  }
  vo->transform.set_position(vp);
  pl->hit_rule(*v, player::hit_variant::train_car());
}

}  // namespace game
