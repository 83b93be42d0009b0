// Index: helpers / the frame step / the late step / pieces
#include "game/vehicles/water_movement.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

bool carries_hero(const bike& b) {
  const player* pl = S::PL.try_get();
  return pl && pl->Hero && tovik::bbike(pl->Hero.get()) == &b.game_object();
}

void place_ring(bike::_boat_wave& w) {
  if (eng::object* o = w.GO.try_get()) {
    o->transform.set_position(w.POS);
    o->transform.set_euler_angles(vec3(-90.0f, w.ang, 0.0f));
  }
}

}  // namespace

// ---- the frame step ----

void water_movement::step(bike& b) {
  if (b.Ttype != bike::_Ttype::water) return;
  const float dt = eng::time::delta_time();
  eng::transform& tr = b.game_object().transform;
  player* pl = S::PL.try_get();

  // A wreck that went under vanishes once, with a splash; the rider's gun goes with it.
  {
    const vec3 p = tr.position();
    if (p.y < sink_depth && b.MeshsOn && !ride_physics::is_kinematic(b.RB.try_get())) {
      if (pool* po = S::POOL.try_get()) po->add_splash(vec3(p.x, wake_height, p.z));
      if (carries_hero(b))
        if (biker* hb = pl->Hero->get_component<biker>()) hb->drop_weapon();
      b.show_meshs(false);
    }
  }
  if (b.crashed()) {
    b.settle_wreck();
    return;
  }
  if (!b.hero_place || b.hero_place->child_count() == 0) b.movement_enable = false;
  const bool was_on_land = b.on_land;

  // On the water the finger drifts from the first run on, and a launch swings to the other diagonal.
  const bool drift_frame = b.drift_step(dt, false, -1.0f);
  const bool had_ground = bike::has_hit(b.hit_B) || bike::has_hit(b.hit_F);
  b.hit_B = eng::raycast_hit{};
  b.hit_F = eng::raycast_hit{};
  if (b.on_land) b.heading_step(b.turn_speed * dt, drift_frame);
  b.boost_step(dt, 2);
  const float speed = b.speed_step(dt, true);

  // The boat swings less into a drift than a bike, and wobbles with its speed.
  if (drift_frame)
    b.cur_bike_angle =
        mathf::lerp(b.cur_bike_angle,
                    1.75f * 0.25f * b.movement_angle + 0.5f * speed * mathf::sin(360 * b.drift), 2.5f * dt);
  else
    b.cur_bike_angle =
        mathf::lerp(b.cur_bike_angle, b.movement_angle + 10 * mathf::sin(360 * b.drift), 10 * dt);
  tr.set_euler_angles(vec3(0, b.cur_bike_angle, 0));

  // Banks, ramps and walls under the bow and the stern; open water gives the rays nothing.
  const float L = b.on_land ? 1.25f : 0.75f;
  const vec3 down(0, -1, 0);
  const vec3 fpos = b.front_side ? b.front_side->transform.position() : tr.position();
  const vec3 bpos = b.back_side ? b.back_side->transform.position() : tr.position();
  ride_physics::raycast(fpos + vec3(0, 0.75f, 0), down, b.hit_F, L);
  ride_physics::raycast(bpos + vec3(0, 0.75f, 0), down, b.hit_B, L);

  // A falling surface wrecks every boat, god or not; the rest of the step still runs.
  {
    const eng::object* ob = b.hit_B.object.try_get();
    const eng::object* of = b.hit_F.object.try_get();
    if ((ob && ob->compare_tag("crash_fall")) || (of && of->compare_tag("crash_fall"))) {
      if (pool* po = S::POOL.try_get()) po->add_hit_obstacle(tr.position());
      b.crash(b.bike_velocity);
    }
  }

  const bool hb = bike::has_hit(b.hit_B), hf = bike::has_hit(b.hit_F);
  float h = -5;
  // As on land: once the bow has passed a ramp's top while the stern still climbs it, the boat takes off
  // at the ramp's pitch instead of nosing down over the stern's last stretch and leaving flat.
  const bool ramp_top = hb && !hf && b.on_land && b.hit_B.normal.x < -0.1f;
  if (hb && hf) {
    const float t =
        std::atan2(b.hit_F.point.x - b.hit_B.point.x, b.hit_F.point.y - b.hit_B.point.y) * mathf::rad2deg;
    b.cren = mathf::clamp(90 - t, -45.0f, 45.0f);
    h = (b.hit_B.point.y + b.hit_F.point.y) / 2 - 0.2f * mathf::sin(b.cren);
  } else if (hb && !ramp_top) {
    b.cren = mathf::clamp(b.cren - 100 * dt, -45.0f, 45.0f);
    if (!b.on_land) b.cren = -90 * b.hit_B.normal.x;
    h = b.hit_B.point.y + 0.3f * mathf::sin(b.cren);
  } else if (hf) {
    b.cren = mathf::clamp(b.cren + 100 * dt, -45.0f, 45.0f);
    if (!b.on_land) b.cren = -90 * b.hit_F.normal.x;
    h = b.hit_F.point.y - 0.3f * mathf::sin(b.cren);
  }

  const eng::object* one = hb != hf ? (hb ? b.hit_B.object.try_get() : b.hit_F.object.try_get()) : nullptr;
  if (hb != hf && !(one && one->name == "gaz_crash")) {
    const float dz = (b.front_side ? b.front_side->transform.position().z : 0.0f) -
                     (b.back_side ? b.back_side->transform.position().z : 0.0f);
    b.monocucle = mathf::lerp(b.monocucle, 7 * dz, 0.5f * dt);
  } else {
    b.monocucle = mathf::lerp(b.monocucle, 0.0f, 5 * dt);
  }

  _audio* au = S::AU.try_get();
  if (ramp_top) {
    if (b.cren > 5 && au) au->play_rnd(au->BIKE.jump);
    b.on_land = false;
    b.jump = 0.2f * b.cren * (b.max_speed > 0 ? speed / b.max_speed : 0.0f);
  } else if (!hb && !hf) {
    b.cren = mathf::clamp(b.cren - 10 * dt, -45.0f, 45.0f);
    // Only a take-off from ground sounds: a boat that floats at speed has its bow up too.
    if (b.cren > 5 && had_ground && au) au->play_rnd(au->BIKE.jump);
    b.on_land = false;
  } else {
    if (!b.on_land && au) au->play_rnd(au->BIKE.landing);
    b.jump = 0.2f * b.cren * (b.max_speed > 0 ? speed / b.max_speed : 0.0f);
    b.on_land = true;
  }

  const float gain = dt * speed * (1 + b.cur_speed_UP);
  const vec3 m = vec3(0.9f, 0.0f,
                      b.monocucle - 0.02f * b.cur_movement_angle +
                          0.12f * mathf::clamp(b.movement_angle, -1.0f, 1.0f) * b.drift_hold *
                              (1 - mathf::clamp01(0.5f * b.drift_hold - 0.9f))) *
                 gain;

  vec3 p = tr.position();
  if (!b.on_land && p.y <= water_level) {
    if (!was_on_land) {
      // Down from a jump: a splash ahead, a quarter of the speed lost, and the wake starts over here when
      // its head stayed behind.
      const vec3 ahead = mathf::normalized(m);
      const vec3 at(p.x, wake_height, p.z);
      if (pool* po = S::POOL.try_get()) po->add_splash(at + ahead * (b.cur_movement_speed * 0.12f));
      b.cur_movement_speed *= 0.75f;
      if (!b.boat_wave.empty() && mathf::distance(at, b.boat_wave[0].POS) > 2) relay_wake(b);
    }
    b.on_land = true;
    b.jump = 0;
    h = mathf::lerp(p.y, float_height(eng::time::now()), 5 * dt);
    b.cren = mathf::lerp(b.cren, 3 * b.cur_movement_speed, 10 * dt);
  }

  // The bow lifts most at speed 2.6 and with a boost; the drift's wobble rolls the hull too.
  const float sp = b.cur_movement_speed;
  const float z = mathf::clamp(b.cren + 45 * mathf::sin(180 * mathf::clamp(0.25f * sp - 0.15f, 0.0f, 1.0f)) +
                                   45 * mathf::clamp(b.cur_speed_UP, 0.0f, 1.0f),
                               -45.0f, 45.0f);
  b.bike_angles = mathf::lerp(b.bike_angles, vec3(0, b.bike_angles.y, z), 20 * dt);
  b.body_angles =
      mathf::lerp(b.body_angles,
                  vec3(mathf::clamp(0.75f * (b.cur_movement_angle - b.movement_angle), -45.0f, 45.0f) +
                           sp * mathf::sin(360 * b.drift),
                       b.body_angles.y, b.body_angles.z),
                  15 * dt);
  if (b.back_side) b.back_side->transform.set_local_euler_angles(b.bike_angles);
  if (b.root_body) b.root_body->transform.set_local_euler_angles(b.body_angles);

  p += m;
  if (b.on_land) {
    p.y = h;
    b.let_go_parachute();
  } else {
    if (b.parachute) b.cren = 30;
    b.jump = mathf::clamp(b.jump - 35 * dt, b.max_falling_speed(), b.max_jumping_speed);
    p.y += b.jump * dt;
  }
  tr.set_position(p);
  b.bike_velocity = vec3(0.9f, 0.1f * b.jump, -0.02f * b.cur_movement_angle) * sp;

  // The river's walls and banks: head on they take the hit rule, and either way they turn the boat toward
  // the middle and push it off, the harder the higher it sits on them.
  const bool front = bike::is_wall(b.hit_F), back = bike::is_wall(b.hit_B);
  if (front || back) {
    if (front) b.front_wall_hit();
    p = tr.position();
    b.movement_angle = p.z < 0 ? -45.0f : 45.0f;
    float k = 1;
    if (b.drift_hold > 0) {
      b.cur_movement_angle = mathf::lerp(b.cur_movement_angle, 0.45f * b.movement_angle, 0.25f);
      k = 5;
    } else {
      b.cur_movement_angle = mathf::lerp(b.cur_movement_angle, b.movement_angle, 0.05f);
    }
    if (b.speed_UP > 0) b.cur_movement_angle = mathf::lerp(b.cur_movement_angle, b.movement_angle, dt);
    p.z -= wall_push(b.movement_angle, k, dt, p.y, b.speed_UP);
    tr.set_position(p);
  }

  // The boat has no tyre trails: its late step counts hold_trail down.
  b.control_specials();
}

// ---- the late step ----

void water_movement::late_step(bike& b) {
  if (b.Ttype != bike::_Ttype::water) return;
  const float dt = eng::time::delta_time();
  const vec3 p = b.game_object().transform.position();

  b.boatF = mathf::lerp(b.boatF, b.movement_angle - b.cur_movement_angle, 10 * dt);
  if (eng::object* r = b.boat_rul.try_get())
    r->transform.set_local_position(
        vec3(0.725f - 0.0125f * b.bike_angles.z - std::fabs(0.002f * b.boatF), 0.2f, 0.008f * b.boatF));

  const vec3 at(p.x, wake_height, p.z);
  if (b.boat_wave.empty()) {
    if (b.hold_trail > 0) --b.hold_trail;
    return;
  }
  // The last frame of a hold after a teleport: the wake jumps to the boat.
  if (b.hold_trail == 1 && mathf::distance(b.boat_wave[0].POS, at) > 2) relay_wake(b);
  if (b.hold_trail > 0) --b.hold_trail;

  const int n = b.boat_wave.size() < wake_rings ? static_cast<int>(b.boat_wave.size()) : wake_rings;
  const bool riding = ride_physics::is_kinematic(b.RB.try_get());
  // The chain closes up three times faster while the boat flies.
  const float pull = (b.on_land ? 1.0f : 3.0f) * 5 * dt;
  for (int i = 0; i < n; ++i) {
    bike::_boat_wave& w = b.boat_wave[static_cast<std::size_t>(i)];
    if (i == 0) {
      if (b.on_land && riding && b.hold_trail == 0 && p.y < 0) w.POS = p;
      w.POS.y = wake_height;
      w.ang = 0.25f * b.cur_movement_angle;
    } else {
      const bike::_boat_wave& prev = b.boat_wave[static_cast<std::size_t>(i - 1)];
      w.POS = mathf::lerp(w.POS, prev.POS, pull);
      w.POS.y = wake_height;
      w.ang = 0.1f * (std::atan2(w.POS.x - prev.POS.x, w.POS.z - prev.POS.z) * mathf::rad2deg + 90);
    }
    place_ring(w);
  }
}

// ---- pieces ----

void water_movement::relay_wake(bike& b) {
  const vec3 p = b.game_object().transform.position();
  const int n = b.boat_wave.size() < wake_rings ? static_cast<int>(b.boat_wave.size()) : wake_rings;
  for (int i = 0; i < n; ++i) {
    bike::_boat_wave& w = b.boat_wave[static_cast<std::size_t>(i)];
    w.POS = vec3(p.x, wake_height, p.z);
    w.ang = 0.25f * b.cur_movement_angle;
    place_ring(w);
  }
}

float water_movement::wall_push(float movement_angle, float k, float dt, float y, float speed_UP) {
  return 0.1f * movement_angle * k * dt * (y + 0.1f) * (1 + mathf::clamp01(2 * speed_UP));
}

float water_movement::float_height(float t) { return 0.1f * std::sin(5 * t) - 0.3f; }

}  // namespace game
