// Index: helpers / the frame step / pieces
#include "game/vehicles/air_movement.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/missions/angar.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

// The flight's hangar while its takeoff or landing ground shows it.
const angar* active_hangar() {
  const pool* po = S::POOL.try_get();
  const angar* a = po ? po->flight_mission_angar.try_get() : nullptr;
  return a && a->game_object().active_in_hierarchy() ? a : nullptr;
}

// A hard turn hangs a trail on the outer wing (the anchor's local y sign tells the wing); it lets go once
// the heading has nearly reached the target or the turn reverses.
void wing_trails(bike& b) {
  const float gap = std::fabs(b.cur_movement_angle - b.movement_angle);
  for (const eng::ref<eng::object>& r : b.wing_trails) {
    eng::object* w = r.try_get();
    if (!w) continue;
    const float side = w->transform.local_position().y;
    if (w->transform.child_count() > 0) {
      if ((side < 0 && b.movement_angle < 0) || (side > 0 && b.movement_angle > 0) || gap < 5)
        w->transform.child(0)->set_parent(nullptr, true);
      continue;
    }
    if (gap <= 15 || !((side > 0 && b.movement_angle < 0) || (side < 0 && b.movement_angle > 0))) continue;
    const instance_content* ic = S::IC.try_get();
    const eng::prefab* tpl = ic ? ic->effects.wing_trail : nullptr;
    if (!tpl || !tpl->valid()) continue;
    const float yaw = b.game_object().transform.euler_angles().y;
    eng::object* t = eng::instantiate(*tpl, w->transform.position(), mathf::euler(0, yaw + 180, 0));
    t->transform.set_parent(&w->transform, true);
    t->transform.set_local_position(vec3(0.0f));
    if (auto* tr = t->get_component<eng::trail_renderer>()) tr->clear();
  }
}

}  // namespace

// ---- the frame step ----

void air_movement::step(bike& b) {
  if (b.Ttype != bike::_Ttype::air) return;
  const float dt = eng::time::delta_time();
  eng::transform& tr = b.game_object().transform;

  // A wreck under physics glides down slowly, losing its speed.
  if (eng::rigidbody* rb = b.RB.try_get(); b.MeshsOn && rb && !rb->is_kinematic()) {
    rb->set_velocity(mathf::lerp(rb->velocity(), vec3(0.0f), 0.25f * dt));
    tr.set_position(tr.position() - vec3(0, 0.15f * dt, 0));
  }
  if (b.crashed()) {
    b.settle_wreck();
    return;
  }
  if (!b.hero_place || b.hero_place->child_count() == 0) b.movement_enable = false;

  // The landing progress, and the wreck of a plane that comes down beside the runway.
  {
    const float old = b.plane_land;
    b.plane_land = 0;
    if (const angar* h = active_hangar()) {
      const vec3 hp = h->game_object().transform.position();
      const vec3 p = tr.position();
      b.plane_land = landing_progress(hp.x - p.x);
      if (std::fabs(p.z - hp.z) > off_line_wreck && b.plane_land > 0.99f) {
        if (pool* po = S::POOL.try_get()) po->add_bang(p, true, false);
        b.show_meshs(false);
      }
    }
    if (old == 0 && b.plane_land > 0)
      if (_audio* au = S::AU.try_get()) au->play(au->BIKE.plane_landing);
  }

  // Soft side limits: beyond them the plane stops turning further out and drifts back.
  {
    vec3 p = tr.position();
    if (p.z < -side_limit) {
      if (b.movement_angle > 0) b.cur_movement_angle = mathf::lerp(b.cur_movement_angle, 0.0f, 5 * dt);
      p.z += 5 * dt * std::fabs(p.z + side_limit);
    }
    if (p.z > side_limit) {
      if (b.movement_angle < 0) b.cur_movement_angle = mathf::lerp(b.cur_movement_angle, 0.0f, 5 * dt);
      p.z -= 5 * dt * std::fabs(p.z - side_limit);
    }
    tr.set_position(p);
  }

  wing_trails(b);

  // In the air the heading turns on every frame: there is no ground to wait for.
  const bool drift_frame = b.drift_step(dt, false, -1.0f);
  b.heading_step(b.turn_speed * dt, drift_frame);
  b.boost_step(dt, 1);
  const float speed = b.speed_step(dt, false);

  // The plane always points along +x and shows its turns as bank, faded out on the landing; its nose
  // rises over the last half of the landing.
  tr.set_euler_angles(vec3(0.0f));
  const float land = b.plane_land;
  b.bike_angles = mathf::lerp(
      b.bike_angles, vec3(0, b.bike_angles.y, mathf::clamp(90 * mathf::clamp01(land - 0.5f), 0.0f, 25.0f)),
      10 * dt);
  const float sway = speed * mathf::sin(360 * eng::time::now()) * (1 - land);
  const float bank =
      drift_frame
          ? mathf::clamp(0.5f * (b.cur_movement_angle - b.movement_angle), -45.0f, 45.0f) * (1 - land) +
                2 * sway
          : mathf::clamp(-b.movement_angle, -45.0f, 45.0f) * (1 - land) + sway;
  b.body_angles = mathf::lerp(b.body_angles, vec3(bank, b.body_angles.y, b.body_angles.z), 5 * dt);
  if (b.back_side) b.back_side->transform.set_local_euler_angles(b.bike_angles);
  if (b.root_body) b.root_body->transform.set_local_euler_angles(b.body_angles);

  // Near the hangar the sideways step shrinks to 0.35 of its flight value.
  const float m = mathf::clamp(2 * land, 0.0f, 0.65f);
  vec3 p = tr.position();
  p += vec3(0.9f, 0.0f,
            0.12f * mathf::clamp(b.movement_angle, -1.0f, 1.0f) * (1 - m) *
                    (1 - mathf::clamp01(b.drift_hold - 3)) -
                0.02f * 2 * (1 - m) * b.cur_movement_angle) *
       (dt * speed * (1 + b.cur_speed_UP));
  if (const player* pl = S::PL.try_get()) p.y = pl->plane_landing.evaluate(land);
  tr.set_position(p);
  b.bike_velocity = vec3(0.9f, 0.0f, -0.02f * b.cur_movement_angle) * speed;

  b.control_specials();
}

// ---- pieces ----

float air_movement::landing_progress(float dx) { return 1 - mathf::clamp01(0.1f * std::fabs(dx) - 0.25f); }

}  // namespace game
