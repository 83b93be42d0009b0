// Index: helpers / creation and first frame / the frame / wreck, hide, hop, drift switch / invulnerability /
// trails / the ground step / the water and air steps / end-of-step work / clean-up
#include "game/vehicles/bike.h"

#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/play_area_tap.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/air_movement.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/npc_reflect.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/ride_physics.h"
#include "game/vehicles/water_movement.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

// Also wraps values below zero: -0.25 becomes 0.75, so a drift to the left keeps its phase between
// 0 and 1.
float wrap01(float x) { return x - std::floor(x); }

bool paused() {
  NUI_menu* nui = S::NUI.try_get();
  return nui && nui->pause;
}

eng::object* direct_child(eng::object& o, std::string_view name) {
  for (int i = 0; i < o.child_count(); ++i) {
    eng::object& c = o.child(i)->game_object();
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The guide's warning line for a first-run wreck or fall.
void warn_dead(player& pl, NUI_kiwi::_Atype mood) {
  if (pl.help.main_game || pl.help.mt08_warning) return;
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl_str("kiwi_mt00_help_dead", NUI_menu::_plane_girl_mode::online_short, mood);
}

biker* hero_rider(player& pl) {
  if (!pl.Hero) return nullptr;
  return pl.Hero_biker.try_get();
}

vec3 flat(vec3 p) { return {p.x, 0.0f, p.z}; }

// A function-local static, so the list exists before the first awake() adds to it. It holds plain
// pointers that it does not own; awake() adds and on_destroy() removes, so creating or destroying
// a vehicle while walking all() changes the list under the loop.
std::vector<bike*>& every_bike() {
  static std::vector<bike*> list;
  return list;
}

}  // namespace

const std::vector<bike*>& bike::all() { return every_bike(); }

bool bike::has_hit(const eng::raycast_hit& h) { return static_cast<bool>(h.collider); }

// Goes by the vehicle the hero's rider refers to. False without a player, a hero or a rider
// component, so a true result also means that S::PL is set.
bool bike::is_hero_bike() const {
  player* pl = S::PL.try_get();
  if (!pl || !pl->Hero) return false;
  biker* b = pl->Hero_biker.try_get();
  return b && b->bike.try_get() == &game_object();
}

// ---- creation and first frame ----

void bike::awake() {
  eng::object& go = game_object();
  every_bike().push_back(this);
  RB = ride_physics::body_of(go);

  back_side = direct_child(go, "back_side");
  front_side = direct_child(go, "front_side");
  left_side = direct_child(go, "left_side");
  right_side = direct_child(go, "right_side");
  bike_body = direct_child(go, "bike_body");
  if (!back_side || !front_side || !bike_body)
    eng::log::warning("bike: template \"" + go.name + "\" lacks back_side, front_side or bike_body");

  // The new root hangs under back_side, so the pitch set on back_side also carries the body and
  // the rider, while the bank set on root leaves the wheels alone. Without back_side the vehicle
  // itself is the parent.
  eng::object* pitch = back_side ? back_side.get() : &go;
  eng::object* root = eng::scene::create_object("root", pitch);
  root->transform.set_local_pose(vec3(0, body_offset, 0), eng::quat(1, 0, 0, 0));
  root_body = root;
  if (bike_body) bike_body->transform.set_parent(&root->transform, true);

  // A seat set up by whoever built the vehicle stays; otherwise the seat starts at the vehicle's own pose.
  if (!hero_place) {
    eng::object* seat = eng::scene::create_object("hero_place");
    seat->transform.set_position(go.transform.position());
    seat->transform.set_euler_angles(go.transform.euler_angles());
    seat->transform.set_parent(&root->transform, true);
    hero_place = seat;
  }

  if (back_side)
    for (auto& w : wheels)
      if (w.type != wheel_type::moto && w.GO) w.GO->transform.set_parent(&back_side->transform, true);
}

// Prepares what depends on the vehicle type: a boat gets a quarter more contact reach and its wave
// pieces laid out beneath it, a plane a fixed turn speed, and a ground vehicle or boat its mirror
// copy.
void bike::start() {
  eng::object& go = game_object();
  if (Ttype == _Ttype::water) {
    hit_ene_range *= 1.25f;
    const std::size_t n = boat_wave.size() < 9 ? boat_wave.size() : 9;
    for (std::size_t i = 0; i < n; ++i) {
      _boat_wave& w = boat_wave[i];
      if (!w.GO) continue;
      w.GO->transform.set_local_scale(vec3(10.0f));
      const vec3 p = go.transform.position();
      w.POS = vec3(p.x, -0.25f, p.z);
      w.GO->transform.set_position(w.POS);
      w.ang = cur_movement_angle * 0.25f;
      w.GO->transform.set_euler_angles(vec3(-90.0f, w.ang, 0.0f));
    }
  }
  if (Ttype == _Ttype::air) {
    turn_speed = 100;
    // Leaves before the mirror copy is made, so a plane has none.
    return;
  }
  // The mirror copy of the body, sized by the vehicle; it removes itself once the vehicle is gone.
  instance_content* ic = S::IC.try_get();
  if (ic && ic->specials.bike_reflect && ic->specials.bike_reflect->valid())
    if (eng::object* r = eng::instantiate(*ic->specials.bike_reflect, go.transform.position()))
      if (auto* nr = r->get_component<npc_reflect>()) {
        nr->obj = bike_body.try_get() ? bike_body : eng::ref<eng::object>(&go);
        nr->scale_source = &go;
      }
}

// ---- the frame ----

void bike::update() {
  player* pl = S::PL.try_get();
  if (pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::left_shift)) jump_up();

  if (!paused()) {
    // Has to come before the movement steps, which clamp their speed to max_speed. The ground and
    // air steps return at once when the vehicle is of another type.
    if (levels* lv = S::LVLS.try_get()) max_speed = lv->cur_lvl_speed;
    control_ground_movement();
    control_water_movement();
    control_air_movement();
    control_culldown();
  }

  if (burning > 0) {
    burning -= eng::time::delta_time();
    // One frame in four on average adds a flame. This part stands outside the pause check and
    // follows delta_time alone.
    if (eng::random::range_inclusive(0, 3) == 0)
      if (pool* po = S::POOL.try_get())
        po->add_burning(game_object().transform.position() + vec3(0, 0.3f, 0));
  }
}

// ---- wreck, hide, hop, drift switch ----

bool bike::crashed() const { return !ride_physics::is_kinematic(RB.try_get()) || !MeshsOn; }

// May be called again on a wreck: riders are thrown and physics switched on only the first time,
// while the hero's warning, the weapon drop and the end of the invulnerability run on each call.
void bike::crash(vec3 veloc) {
  player* pl = S::PL.try_get();
  const bool hero = pl && pl->Hero && tovik::bbike(pl->Hero.get()) == &game_object();
  if (hero) {
    warn_dead(*pl, NUI_kiwi::_Atype::shock);
    if (biker* hb = pl->Hero->get_component<biker>()) hb->drop_weapon();
  }

  if (!crashed()) {
    if (_audio* au = S::AU.try_get()) au->play(au->FX.hero_crash);

    // Throw off every seated rider, in child order. Detaching changes the child list: walk a copy.
    if (hero_place) {
      eng::object& seat = *hero_place;
      // Takes the first child until the seat is empty. The detach has to come before the check for
      // a biker, or a child without one would keep the loop going forever.
      while (seat.child_count() > 0) {
        eng::object& rider = seat.child(0)->game_object();
        rider.transform.set_position(rider.transform.position() + vec3(0, 0.2f, 0));
        rider.transform.set_parent(nullptr, true);
        biker* b = rider.get_component<biker>();
        if (!b) continue;
        b->biker_do = biker::_biker_do::crash;
        b->biker_crash_timer = 0;
        if (eng::object* ball = b->phus_ball.try_get()) {
          ball->set_active(true);
          eng::rigidbody* brb = ride_physics::body_of(*ball).try_get();
          ride_physics::place(brb, rider.transform.position() + vec3(0, 0.15f, 0), eng::quat(1, 0, 0, 0));
          // Without a rigid body the ball is still moved to the rider, through its transform.
          if (!brb) ball->transform.set_position(rider.transform.position() + vec3(0, 0.15f, 0));
          // One draw a statement: the order of a call's arguments is the compiler's, a replay's must not be.
          const float spin_x = eng::random::range(-1.0f, 1.0f);
          const float spin_y = eng::random::range(-1.0f, 1.0f);
          const float spin_z = eng::random::range(-1.0f, 1.0f);
          ride_physics::set_angular_velocity(brb, vec3(spin_x, spin_y, spin_z) * 20.0f);
          // The rider keeps the vehicle's velocity plus 5 upward, so he flies clear of the wreck.
          ride_physics::set_velocity(brb, veloc + vec3(0, 5, 0));
        }
        if (eng::animation* a = b->anim()) a->play("crash_falling");
      }
    }

    ride_physics::set_trigger(ride_physics::own_collider(game_object()), false);
    eng::rigidbody* rb = RB.try_get();
    // A body that is no longer kinematic is what makes crashed() true from here on. The spin and
    // velocity follow after it, since they are meant for a body that physics moves.
    ride_physics::set_kinematic(rb, false);
    const float spin_x = eng::random::range(-1.0f, 1.0f);
    const float spin_y = eng::random::range(-1.0f, 1.0f);
    const float spin_z = eng::random::range(-1.0f, 1.0f);
    ride_physics::set_angular_velocity(rb, vec3(spin_x, spin_y, spin_z) * 2.0f);
    ride_physics::set_velocity(rb, veloc);
  }

  // Has to read god_culldown before off_culldown() sets it to 0.
  if (hero && god_culldown > 0) pl->Hero_shield_active = 2;
  off_culldown();
}

// Hiding makes the body kinematic again, yet crashed() stays true through MeshsOn. Showing a
// hidden vehicle therefore also ends its wrecked state, as long as the body is still kinematic.
void bike::show_meshs(bool enabled) {
  MeshsOn = enabled;
  for (auto& m : Meshs)
    if (eng::object* o = m.try_get())
      if (auto* r = o->get_component<eng::renderer>()) r->set_enabled(enabled);
  if (!enabled) ride_physics::set_kinematic(RB.try_get(), true);
  if (hero_place)
    for (int i = 0; i < hero_place->child_count(); ++i)
      hero_place->child(i)->game_object().set_active(enabled);
}

// Acts on the hero's vehicle, whichever bike it is called on. The jump speed of 50 is cut to
// max_jumping_speed by the next ground_advance().
void bike::jump_up() {
  player* pl = S::PL.try_get();
  if (!pl) return;
  bike* hb = pl->Hero_bike.try_get();
  if (!hb) return;
  hb->jump = 50;
  hb->cren = 35;
  // The lift and the cleared on_land work together: in the air the ground ray ends at the side's
  // own height, so from flat ground the raised vehicle is out of its reach and does not land again
  // at once.
  if (eng::object* t = pl->HeroBikeT.try_get())
    t->transform.set_position(t->transform.position() + vec3(0, 0.2f, 0));
  hb->on_land = false;
}

void bike::set_autodrift(bool enab) {
  if (enab && !auto_drift) {
    // Switching on also swaps the side: -45 becomes 45, while 45 becomes 135 and wraps to -45. A
    // repeated call while already on changes nothing.
    movement_angle += 90;
    if (movement_angle > 45) movement_angle = -45;
  }
  auto_drift = enab;
}

// Clears the reference before handing the chute over, so a further call does nothing.
// ground_advance() relies on this, as it calls here on every frame on land.
void bike::let_go_parachute() {
  eng::object* chute = parachute.try_get();
  parachute = nullptr;
  if (!chute) return;
  if (pool* po = S::POOL.try_get())
    po->clear_parasuit(chute);
  else
    chute->transform.set_parent(nullptr, true);
}

float bike::max_falling_speed() const { return parachute ? -7.5f : -15.0f; }
// Under a parachute the vehicle brakes even while movement is enabled.
int bike::movement_enable_sign() const { return movement_enable && !parachute ? 1 : -1; }
int bike::cur_move_ang_move_ang_sign() const { return cur_movement_angle < movement_angle ? 1 : -1; }
float bike::ray_length() const { return on_land ? 1.25f : 0.75f; }

void bike::control_wheels() {
  // A gap of 20 between the wanted and current heading turns the wheels by 30; from about 23 on
  // they stay at the limit of 35.
  const float steer = mathf::clamp(1.5f * (movement_angle - cur_movement_angle), -35.0f, 35.0f);
  for (auto& w : wheels) {
    if (w.type != wheel_type::avto_turn || !w.GO) continue;
    const vec3 e = w.GO->transform.local_euler_angles();
    w.GO->transform.set_local_euler_angles(vec3(e.x, steer, e.z));
  }
}

// ---- invulnerability ----

void bike::tint(eng::color c) {
  static const int tint_id = eng::shader::property_to_id("_TintColor");
  for (auto& m : Meshs)
    if (eng::object* o = m.try_get())
      if (auto* r = o->get_component<eng::renderer>()) r->material().set_color(tint_id, c);
  if (eng::object* rider = tovik::bbiker(&game_object()))
    if (biker* b = rider->get_component<biker>())
      if (eng::renderer* r = b->MeshR.try_get())
        if (eng::material* m = r->shared_material().get()) m->set_color(tint_id, c);
}

// Runs the invulnerability down at 0.4 a second, so a value of 0.8 lasts two seconds, and colours
// the vehicle and its rider meanwhile.
void bike::control_culldown() {
  if (god_culldown <= 0) {
    culldown_color = eng::color(3, 3, 3, 3);
    return;
  }
  god_culldown = mathf::max(god_culldown - 0.4f * eng::time::delta_time(), 0.0f);
  eng::color t = eng::color::white();
  // On the last step god_culldown is 0, the sine is 0 and t stays white, so an ordinary blink ends
  // on the plain colour.
  if (mathf::sin(god_culldown * 3000.0f) > 0) t = culldown_color;
  // A red above 3 selects a glow instead of the blink. It follows the boost from 1 up to 3, which
  // is reached at a cur_speed_UP of 0.2. The default of exactly 3 still blinks.
  if (culldown_color.r > 3) {
    const float k = 1 + 2 * mathf::clamp01(5 * cur_speed_UP);
    t = eng::color(k, k, k, k);
  }
  tint(t);
}

// control_culldown() returns early at 0 without tinting, so the white has to be restored here.
void bike::off_culldown() {
  god_culldown = 0;
  tint(eng::color::white());
}

// ---- trails ----

void bike::control_trails() {
  const float y = game_object().transform.position().y;
  const bool on =
      !(crashed() || y > 0.1f || y < -0.1f || hold_trail > 0 || instability_timer > 0 || cur_speed_up_fire);
  // Counts frames, not seconds. The test above comes first, so a value of 1 still keeps the trails
  // off for this frame.
  if (hold_trail > 0) --hold_trail;
  set_trails(on);
}

// Can be called every frame with the same value: a wheel that has its trail keeps it, and one
// without has nothing to let go. enable_trail matters only for starting a trail.
void bike::set_trails(bool on) {
  pool* po = S::POOL.try_get();
  instance_content* ic = S::IC.try_get();
  const eng::prefab* tpl = ic ? ic->effects.wheel_trail : nullptr;
  for (auto& w : wheels) {
    eng::object* wheel = w.GO.try_get();
    if (!wheel) continue;
    if (!w.trail && on && w.enable_trail) {
      // A trail from the pool when it has one free, so a ride allocates nothing; the template otherwise.
      const vec3 at = wheel->transform.position() - vec3(0, 0.1f, 0);
      if (eng::object* t = po ? po->take_wheel_trail(*wheel, at) : nullptr)
        w.trail = t;
      else if (tpl && tpl->valid())
        w.trail = eng::instantiate(*tpl, at, eng::quat(1, 0, 0, 0), wheel);
    } else if (w.trail && !on) {
      if (po)
        po->let_go_wheel_trail(*w.trail);
      else
        w.trail->transform.set_parent(nullptr, true);
      // Without this the wheel would still count as having a trail and would not start a new one.
      w.trail = nullptr;
    }
  }
}

// ---- the ground step ----

void bike::control_ground_movement() {
  if (Ttype != _Ttype::ground) return;
  const float dt = eng::time::delta_time();
  // Comes first because it may hide the vehicle in the water, which crashed() below then sees in
  // the same frame.
  ground_edge_and_water();
  if (crashed()) {
    settle_wreck();
    control_trails();
    return;
  }
  // A vehicle with nobody on its seat stops driving itself and slows down in speed_step().
  if (!hero_place || hero_place->child_count() == 0) movement_enable = false;

  const bool drift_frame = drift_step(dt, true, 0.25f);
  hit_B = eng::raycast_hit{};
  hit_F = eng::raycast_hit{};
  // Steers only on the ground. A skid weakens the steering quickly: after 0.1 seconds of
  // instability the turn rate is down to half, and it drops no further.
  if (on_land) heading_step(turn_speed * dt * (1 - mathf::clamp(5 * instability, 0.0f, 0.5f)), drift_frame);
  boost_step(dt, 5);
  const float speed = speed_step(dt, true);
  yaw_step(dt, drift_frame, speed);
  // Has to run before the lean and the advance: it sets cren for the one, and on_land, jump and
  // the height h for the other.
  const float h = ground_contact(dt, speed);
  lean_step(dt, speed);
  ground_advance(dt, speed, h);
  ground_walls(dt);

  // Needs this frame's hits, since the skid and the dirt look at what lies under the wheels.
  control_specials();
  control_trails();
}

// Off the road's edge but still over the road: back onto it; into the water, driving or wrecked, once.
void bike::ground_edge_and_water() {
  eng::transform& tr = game_object().transform;
  player* pl = S::PL.try_get();
  const levels* lv = S::LVLS.try_get();
  {
    vec3 p = tr.position();
    const float border = lv ? lv->water_border : 6.0f;
    // Lifting back onto the road comes before the water test, so a vehicle sinks only at or beyond
    // the border.
    if (p.y < -0.35f && std::fabs(p.z) < border) {
      p.y = 0;
      tr.set_position(p);
    }
  }
  if (tr.position().y < -0.5f && MeshsOn) {
    const vec3 p = tr.position();
    if (pool* po = S::POOL.try_get()) po->add_splash(vec3(p.x, -0.25f, p.z));
    // Read before the vehicle is hidden. A true result guarantees a player, which is why pl is
    // used below without a check.
    const bool hero = is_hero_bike();
    if (hero)
      if (biker* hb = hero_rider(*pl)) hb->drop_weapon();
    // Clears MeshsOn, which the condition above tests, so one fall makes one splash.
    show_meshs(false);
    if (hero) {
      warn_dead(*pl, NUI_kiwi::_Atype::ooy);
      if (god_culldown > 0) pl->Hero_shield_active = 2;
    }
  }
}

// A wreck lets its parachute go and settles level.
void bike::settle_wreck() {
  let_go_parachute();
  // Drops the remaining boost at once, while the angles ease back to level over the following
  // frames.
  speed_UP = 0;
  const float k = tovik::L_cof(0.1f);
  bike_angles = mathf::lerp(bike_angles, vec3(0.0f), k);
  body_angles = mathf::lerp(body_angles, vec3(0.0f), k);
  if (back_side) back_side->transform.set_local_euler_angles(bike_angles);
  if (root_body) root_body->transform.set_local_euler_angles(body_angles);
}

// The drift: the developer key, the finger's launch and straightening, the drift phase; returns whether
// this frame drifts.
bool bike::drift_step(float dt, bool needs_lesson, float launch_heading) {
  const player* pl = S::PL.try_get();
  const bool hero = is_hero_bike();
  if (pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::space)) {
    if (!auto_drift) {
      movement_angle += 90;
      if (movement_angle > 45) movement_angle = -45;
    }
    auto_drift = true;
  }

  // The finger drives the drift of the hero's vehicle only; on the ground only once the drift lesson was
  // given.
  const bool finger_rules = pl && (!needs_lesson || pl->help.mt01_drift) && !paused() && hero &&
                            pl->controlable && play_area_tap::held();
  const float speed = cur_movement_speed;

  // Launch: holding the finger from a standstill throws the vehicle into a full drift at a fifth of its
  // top speed.
  if (finger_rules && std::fabs(movement_angle - cur_movement_angle) < 5 &&
      speed + 0.7f * max_speed < max_speed && speed + 0.8f * max_speed > max_speed) {
    // Applies only between 0.2 and 0.3 of the top speed, so between 2 and 3 for a top speed of 10.
    // The full hold also keeps the straightening below from undoing the launch. On the ground a
    // wanted 45 sets the heading to 11.25, a gap of 33.75, which is enough for the drift test
    // further down.
    drift_hold = 10;
    cur_movement_angle = launch_heading * movement_angle;
  }
  // Straighten.
  if (finger_rules && movement_enable && drift_hold < 10 &&
      std::fabs(movement_angle - cur_movement_angle) < 25)
    cur_movement_angle = 0;

  // Straightening feeds this test: a wanted 45 with a current 30 is set to 0, and the gap grows
  // from 15 to 45, past the 25 that keeps a finger drift going.
  bool drift_frame = false;
  if (auto_drift || (finger_rules && std::fabs(cur_movement_angle - movement_angle) > 25)) {
    // Grows by 6 a second, so a drift starting from 0 shows after about a sixth of a second, when
    // the hold reaches 1.
    drift_hold = mathf::clamp(drift_hold + 6 * dt, 0.0f, 10.0f);
    if (drift_hold >= 1) {
      // The phase runs forward or backward with the side of the wanted heading, one full sway a
      // second from 1 degree on.
      drift = wrap01(drift + mathf::clamp(movement_angle, -1.0f, 1.0f) * dt);
      drift_frame = true;
    }
  } else {
    // Falls about four times as fast as it grows, from 10 to the floor in about 0.4 seconds. The
    // floor of -0.3 delays the next drift slightly.
    drift_hold = mathf::clamp(drift_hold - 25 * dt, -0.3f, 10.0f);
    drift = mathf::lerp(drift, 0.0f, 10 * dt);
  }
  return drift_frame;
}

// The heading turns toward the wanted one, or out of the drift.
void bike::heading_step(float r, bool drift_frame) {
  if (drift_frame) {
    // While drifting the heading goes to 0, not to the wanted one. The clamp stops it at 0, so the
    // second test does not push it back.
    if (cur_movement_angle > 0) cur_movement_angle = mathf::clamp(cur_movement_angle - r, 0.0f, 45.0f);
    if (cur_movement_angle < 0) cur_movement_angle = mathf::clamp(cur_movement_angle + r, -45.0f, 0.0f);
  } else {
    // The step is a full r even close to the wanted heading, so the heading settles to within one
    // step of it.
    const float s = cur_movement_angle < movement_angle ? 1.0f : -1.0f;
    cur_movement_angle = mathf::clamp(cur_movement_angle + s * r, -45.0f, 45.0f);
  }
}

// A boost or a slow-down fades; the felt boost follows it.
void bike::boost_step(float dt, float cap) {
  // Boosts and slow-downs both fade by 1 a second. The caller's cap limits a boost to 5 on the
  // ground and 1 in the air.
  if (speed_UP > 0) speed_UP = mathf::clamp(speed_UP - dt, 0.0f, cap);
  if (speed_UP < 0) speed_UP = mathf::clamp(speed_UP + dt, -1.0f, 0.0f);
  // The limit of 0.75 keeps the speed factor 1 + cur_speed_UP between 0.25 and 1.75, so a
  // slow-down cannot stop or reverse the vehicle.
  cur_speed_UP = mathf::clamp(mathf::lerp(cur_speed_UP, speed_UP, 5 * dt), -0.75f, 0.75f);
}

// Speeds up toward the top speed while moving is allowed, else slows; returns the speed.
float bike::speed_step(float dt, bool start_sound) {
  const float old = cur_movement_speed;
  // Gains or loses 5 a second. When max_speed drops, the clamp brings the speed down in the same
  // frame.
  cur_movement_speed =
      mathf::clamp(cur_movement_speed + 5 * dt * static_cast<float>(movement_enable_sign()), 0.0f, max_speed);
  if (_audio* au = S::AU.try_get(); au && start_sound && old == 0 && cur_movement_speed > 0)
    au->play_limited(au->bike_start_cull_down, au->BIKE.start);
  return cur_movement_speed;
}

// The vehicle's yaw: the heading with the drift's sway and the instability's wobble.
void bike::yaw_step(float dt, bool drift_frame, float speed) {
  eng::transform& tr = game_object().transform;
  const float sp6 = mathf::clamp(speed, 0.0f, 6.0f);
  // In a drift a wanted 45 gives a yaw of 78.75 with a sway of up to 12 either way. Otherwise the
  // yaw is the wanted heading plus the fading drift sway and a skid wobble of up to 36 at speed 6.
  const float target =
      drift_frame ? 1.75f * movement_angle + sp6 * 2 * mathf::sin(360 * drift)
                  : movement_angle + 10 * mathf::sin(360 * drift) + sp6 * 6 * std::sin(6 * instability);
  cur_bike_angle = mathf::lerp(cur_bike_angle, target, 10 * dt);
  // Below top speed a drift cannot hold its full yaw: at half speed each frame removes half of it,
  // and at a standstill all of it.
  if (drift_hold > 0.2f && speed < max_speed - 0.5f)
    cur_bike_angle = mathf::lerp(cur_bike_angle, 0.0f, 1 - (max_speed > 0 ? speed / max_speed : 0.0f));
  if (drift_hold > 0.2f && cur_speed_UP > 0)
    cur_bike_angle = mathf::lerp(cur_bike_angle, 0.0f, mathf::clamp01(cur_speed_UP));
  tr.set_euler_angles(vec3(0, cur_bike_angle, 0));
}

// The lean of the vehicle and the rider's body.
void bike::lean_step(float dt, float speed) {
  const float e = movement_enable ? 1.0f : 0.0f;
  // The term in the middle is the wheelie of a start: it rises from speed 0.6, peaks at 2.6 and is
  // gone at 4.6. It needs movement to be enabled. The slope's cren and the boost are added, and
  // the sum stays within 45.
  const float z = mathf::clamp(
      cren +
          e * 45 *
              mathf::sin(180 * mathf::clamp(0.25f * mathf::clamp(speed, 0.0f, 5.5f) - 0.15f, 0.0f, 1.0f)) +
          45 * mathf::clamp(cur_speed_UP, 0.0f, 1.0f),
      -45.0f, 45.0f);
  bike_angles = mathf::lerp(bike_angles, vec3(0, bike_angles.y, z), 20 * dt);
  body_angles = mathf::lerp(body_angles,
                            vec3(mathf::clamp(0.75f * (cur_movement_angle - movement_angle), -45.0f, 45.0f),
                                 body_angles.y, body_angles.z),
                            15 * dt);
  if (back_side) back_side->transform.set_local_euler_angles(bike_angles);
  if (root_body) root_body->transform.set_local_euler_angles(body_angles);
}

void bike::ground_advance(float dt, float speed, float h) {
  eng::transform& tr = game_object().transform;
  // Forward along +x; +45 heads toward -z. The drift push is full up to drift_hold 1.8 and gone from 3.8.
  vec3 p = tr.position();
  {
    // A heading of 45 gives -0.9, as much as the forward 0.9, so the vehicle really moves at 45
    // degrees. The drift push has the opposite sign and carries it outward.
    const float side = monocucle - 0.02f * cur_movement_angle +
                       0.12f * mathf::clamp(movement_angle, -1.0f, 1.0f) * drift_hold *
                           (1 - mathf::clamp01(0.5f * drift_hold - 0.9f));
    p += vec3(0.9f, 0.0f, side) * (dt * speed * (1 + cur_speed_UP));
  }

  if (on_land) {
    // on_land and h both come from ground_contact() in this frame, so the vehicle sits on the
    // surface it has just measured.
    p.y = h;
    let_go_parachute();
  } else {
    // Gravity takes 35 a second off the vertical speed, down to the falling limit, which is half
    // as high under a parachute.
    jump = mathf::clamp(jump - 35 * dt, max_falling_speed(), max_jumping_speed);
    p.y += jump * dt;
    if (parachute) cren = 30;
  }
  tr.set_position(p);

  // This is the velocity a wreck starts with. ground_contact() runs earlier in the step and so
  // passes crash() the value of the frame before.
  bike_velocity = vec3(0.9f, 0.1f * jump, -0.02f * cur_movement_angle) * speed;
}

float bike::ground_contact(float dt, float speed) {
  // The rays start 0.75 above the sides. On land they reach 0.5 below them, so the vehicle follows
  // small dips; in the air they end at the sides' own height, so it lands only on contact.
  const float L = on_land ? 1.25f : 0.75f;
  const vec3 down(0, -1, 0);
  const vec3 fpos = front_side ? front_side->transform.position() : game_object().transform.position();
  const vec3 bpos = back_side ? back_side->transform.position() : game_object().transform.position();
  ride_physics::raycast(fpos + vec3(0, 0.75f, 0), down, hit_F, L);
  ride_physics::raycast(bpos + vec3(0, 0.75f, 0), down, hit_B, L);

  // Road and lava ride at exactly 0; falling surfaces wreck every vehicle, god or not.
  auto special = [&](eng::raycast_hit& hit, vec3 side) {
    eng::object* o = hit.object.try_get();
    if (!o) return;
    if (o->name == "road" || o->name == "lava") hit.point = flat(side);
    if (o->compare_tag("crash_fall")) {
      if (pool* po = S::POOL.try_get()) po->add_hit_obstacle(game_object().transform.position());
      crash(bike_velocity);
    }
  };
  special(hit_B, bpos);
  special(hit_F, fpos);

  const float y = game_object().transform.position().y;
  // An invulnerable vehicle that has sunk below the road is measured as if it stood at height 0,
  // which lifts it back.
  if (god && y < 0) {
    hit_B.point = flat(bpos);
    hit_F.point = flat(fpos);
  }

  const bool hb = has_hit(hit_B), hf = has_hit(hit_F);
  // Stays at -5 only where on_land ends up false, and ground_advance() does not use h then.
  float h = -5;
  bool ramp_top = false;
  auto two_hits = [&] {
    // The arguments are x first, then height, so level ground gives 90 and a cren of 0. A front
    // that is 1 higher over a distance of 1 gives 45, nose up.
    const float t = std::atan2(hit_F.point.x - hit_B.point.x, hit_F.point.y - hit_B.point.y) * mathf::rad2deg;
    cren = mathf::clamp(90 - t, -45.0f, 45.0f);
    h = (hit_B.point.y + hit_F.point.y) / 2 - 0.2f * mathf::sin(cren);
  };
  if (hb && hf) {
    two_hits();
  } else if (hb && on_land && hit_B.normal.x < -0.1f) {
    // The front has passed the top of a ramp while the back still climbs it: the vehicle takes off now, at
    // the ramp's pitch. Nosing down over the back wheel's last stretch of ramp would throw it off flat.
    ramp_top = true;
  } else if (hb) {
    // With only the back supported the nose sinks by 100 degrees a second.
    cren = mathf::clamp(cren - 100 * dt, -45.0f, 45.0f);
    // on_land still holds the last frame's value here, so this is the moment of landing: the pitch
    // is taken from the slope, and a normal.x of -0.5 gives 45.
    if (!on_land) cren = -90 * hit_B.normal.x;
    h = hit_B.point.y + 0.3f * mathf::sin(cren);
  } else if (hf) {
    cren = mathf::clamp(cren + 100 * dt, -45.0f, 45.0f);
    if (!on_land) cren = -90 * hit_F.normal.x;
    h = hit_F.point.y - 0.3f * mathf::sin(cren);
  }

  // Wheelie term from the gap between the sides while one wheel is off the ground.
  eng::object* one = hb != hf ? (hb ? hit_B.object.try_get() : hit_F.object.try_get()) : nullptr;
  if (hb != hf && !(one && one->name == "gaz_crash")) {
    const float dz = (front_side ? front_side->transform.position().z : 0.0f) -
                     (back_side ? back_side->transform.position().z : 0.0f);
    // Builds up slowly and fades ten times as fast once both or neither of the sides touch.
    // ground_advance() adds it to the sideways movement.
    monocucle = mathf::lerp(monocucle, 7 * dz, 0.5f * dt);
  } else {
    monocucle = mathf::lerp(monocucle, 0.0f, 5 * dt);
  }

  const float lift = max_speed > 0 ? speed / max_speed : 0.0f;
  if (!hb && !hf && god && y < 0) {
    // Neither ray found anything, so both points are made up at height 0 and the vehicle is
    // treated as standing on them.
    hit_B.point = flat(bpos);
    hit_F.point = flat(fpos);
    two_hits();
    on_land = true;
    jump = 0.2f * cren * lift;
  } else if (ramp_top) {
    if (_audio* au = S::AU.try_get(); au && cren > 5) au->play_rnd(au->BIKE.jump);
    if (y > 1.2f)
      if (photocam* pc = S::PC.try_get()) pc->prepare_shot("bike_jump");
    on_land = false;
    // Launches with the pitch of the last frame, since the ramp branch left cren alone: 30 at full
    // speed gives an upward speed of 6.
    jump = 0.2f * cren * lift;
  } else if (!hb && !hf) {
    cren = mathf::clamp(cren - 10 * dt, -45.0f, 45.0f);
    // on_land is still the last frame's, so the sound and the shot belong to the frame of leaving
    // the ground, and only with the nose up.
    if (cren > 5 && on_land) {
      if (_audio* au = S::AU.try_get()) au->play_rnd(au->BIKE.jump);
      if (y > 1.2f)
        if (photocam* pc = S::PC.try_get()) pc->prepare_shot("bike_jump");
    }
    on_land = false;
  } else {
    // Tested before on_land is set, so the sound plays on the frame of touching down.
    if (_audio* au = S::AU.try_get(); au && !on_land) au->play_rnd(au->BIKE.landing);
    on_land = true;
    // Renewed on every frame on the ground, so a vehicle that rolls off an edge already carries
    // the launch speed of its last slope.
    jump = 0.2f * cren * lift;
  }
  return h;
}

bool bike::is_wall(const eng::raycast_hit& hit) {
  eng::object* o = hit.object.try_get();
  // Surfaces tagged crash_fall are left out because ground_contact() has already wrecked the
  // vehicle on them.
  return o && (o->name == "wall" || o->name == "wall_hit") && !o->compare_tag("crash_fall");
}

void bike::front_wall_hit() {
  if (god) return;
  // The one hit rule every hazard applies; a wall also flashes when it wrecks the vehicle.
  if (player* pl = S::PL.try_get()) {
    pl->hit_rule(*this, player::hit_variant::wall());
  } else if (!crashed()) {
    // Without a player there is no hit rule to ask, so the vehicle is wrecked directly.
    crash(bike_velocity);
    if (pool* po = S::POOL.try_get())
      po->add_hit_obstacle(game_object().transform.position() + vec3(0.2f, 0.5f, 0));
  }
}

void bike::ground_walls(float dt) {
  const bool front = is_wall(hit_F), back = is_wall(hit_B);
  if (!front && !back) return;
  eng::transform& tr = game_object().transform;
  // Only the front side hitting a wall counts as a hit. With the back alone on it, the vehicle is
  // just steered and pushed off.
  if (front) front_wall_hit();

  vec3 p = tr.position();
  // Steers toward the middle of the road: at negative z the wanted heading becomes -45, which
  // leads toward +z.
  movement_angle = p.z < 0 ? -45.0f : 45.0f;
  if (speed_UP > 0) cur_movement_angle = mathf::lerp(cur_movement_angle, movement_angle, dt);
  // Pushed off a wall the harder the higher the vehicle sits on it; at height 0 there is no push.
  const float k = drift_hold > 0 ? 5.0f : 1.0f;
  // At z below 0 and a height of 1 this moves the vehicle by 2.25 a second toward the middle, and
  // five times that while drift_hold is above 0.
  p.z -= 0.05f * movement_angle * k * dt * p.y * (1 + mathf::clamp01(2 * speed_UP));
  tr.set_position(p);
}

// ---- the water and air steps ----
// Their own files hold them (water_movement, air_movement); they share the drift, heading, boost and speed
// rules above.

void bike::control_water_movement() { water_movement::step(*this); }
void bike::control_air_movement() { air_movement::step(*this); }
void bike::late_update() { water_movement::late_step(*this); }

// ---- end-of-step work ----

void bike::control_specials() {
  parachute_hold();
  if (Ttype == _Ttype::air) plane_gear_and_guns();
  if (Ttype == _Ttype::water) control_dirt();
  if (Ttype == _Ttype::ground) {
    control_dirt();
    ice_skid();
  }
  // The distance found here switches the plane's guns only after plane_gear_and_guns() has run, so
  // a change takes effect in the next frame.
  const float nearest = contact_kill();
  if (Ttype == _Ttype::air) plane_fire_switch(nearest);
}

// A parachute protects its vehicle, and holds the hero's at height 5 until the camera catches up.
void bike::parachute_hold() {
  if (!parachute) return;
  const player* pl = S::PL.try_get();
  const eng::object* root = S::cam_root.try_get();
  eng::transform& tr = game_object().transform;
  if (pl && pl->Hero && root && tovik::bbike(pl->Hero.get()) == &game_object() &&
      tr.position().x > root->transform.position().x + 5) {
    const vec3 p = tr.position();
    tr.set_position(vec3(p.x, 5, p.z));
  }
  // Renewed on every frame under the chute, so the protection runs on for about two seconds after
  // it is gone. White as the blink colour means that nothing flickers.
  god_culldown = 0.8f;
  culldown_color = eng::color::white();
}

void bike::plane_gear_and_guns() {
  // The first two wheels are the gear: folded away as the plane rises, fully out from half the landing on.
  if (ride_physics::is_kinematic(RB.try_get()) && MeshsOn && wheels.size() >= 2) {
    // Before the landing g is 1 and the wheels are folded by 90 degrees; at a progress of 0.25
    // they are at 45, and from 0.5 on at 0. At a progress of 0 they are also hidden.
    const float g = mathf::clamp01(1 - 2 * plane_land);
    for (std::size_t i = 0; i < 2; ++i)
      if (eng::object* w = wheels[i].GO.try_get()) {
        w->transform.set_local_euler_angles(vec3(0, 0, i == 0 ? -90 * g : 90 * g));
        w->set_active(plane_land > 0);
      }
  }
  if (!plane_shot_enable) return;
  float p0 = plane_shot_phase;
  float p = p0 + eng::time::delta_time() * plane_shot_speed;
  if (p > 1) {
    p -= 1;
    p0 = 0;
  }
  plane_shot_phase = p;
  pool* po = S::POOL.try_get();
  const float n = static_cast<float>(plane_guns.size());
  for (std::size_t k = 0; k < plane_guns.size(); ++k) {
    // Spreads the guns evenly over one cycle: two guns fire at 0.005 and 0.505. A gun fires in the
    // frame in which the phase passes its mark.
    const float at = (static_cast<float>(k) + 0.01f) / n;
    eng::object* gun = plane_guns[k].try_get();
    if (!gun || !po || at < p0 || at > p) continue;
    const vec3 g = gun->transform.position();
    po->add_plane_shot_trail(vec3(g.x, 0, g.z), gun->transform.euler_angles());
  }
}

// Sliding over ice ("lava" in the ice zone) with a long drift skids; sliding over anything else ends a
// skid at once, one that oil started included.
void bike::ice_skid() {
  const float dt = eng::time::delta_time();
  const float speed = cur_movement_speed;
  const eng::object* under = hit_B.object.try_get();
  if (under && speed > 0 && (std::fabs(cur_movement_angle - movement_angle) > 15 || speed < max_speed - 1)) {
    const levels* lv = S::LVLS.try_get();
    if (under->name == "lava" && lv && lv->cur_zone_type == levels::zones_types::ice) {
      // The timer is topped up to 2 while the long drift lasts, so the skid runs on for two
      // seconds after it. The sound plays only while instability is still 0, at the start of a
      // skid.
      if (instability_timer < 2 && drift_hold > 3) {
        if (_audio* au = S::AU.try_get(); au && instability <= 0) au->play_rnd(au->BIKE.oil);
        instability_timer = 2;
      }
    } else {
      instability_timer = 0;
    }
  }
  if (instability_timer > 0) {
    instability_timer -= dt;
    // Counts the time spent skidding, which drives the wobble in yaw_step() and the weaker
    // steering, and goes back to 0 when the skid is over.
    instability += dt;
  } else {
    instability_timer = 0;
    instability = 0;
  }
}

// Every target in reach dies, whoever rides and whatever its god.
float bike::contact_kill() {
  // Starts far beyond the 13 at which plane_fire_switch() stops the guns, so a value left
  // untouched counts as no target.
  float nearest = 10000;
  npc_life::kill_near(game_object().transform.position(), hit_ene_range, npc_life::blow::contact, &nearest);
  return nearest;
}

// The plane's guns fire on their own while a target is near ahead, with a gap between on and off.
void bike::plane_fire_switch(float nearest_ahead) {
  // Between 12 and 13 the guns keep their state, so a target hovering around one distance does not
  // make them stutter.
  if (plane_shot_enable && nearest_ahead > 13)
    plane_shot_enable = false;
  else if (!plane_shot_enable && nearest_ahead < 12)
    plane_shot_enable = true;
}

void bike::control_dirt() {
  if (hold_trail > 0 || cur_speed_up_fire) return;
  pool* po = S::POOL.try_get();
  if (!po) return;
  const float speed = cur_movement_speed;
  const vec3 p = game_object().transform.position();
  if (Ttype == _Ttype::water) {
    // The spray is set 0.3 to the side, toward +z when the boat's yaw is negative and toward -z
    // otherwise.
    if (speed > 0 && drift_hold > 0.75f && p.y < 0)
      po->add_bike_dirt(p - vec3(0, 0.1f, cur_bike_angle < 0 ? -0.3f : 0.3f));
    return;
  }
  if (Ttype != _Ttype::ground) return;
  const bool sliding =
      speed > 0 && (std::fabs(cur_movement_angle - movement_angle) > 25 || cur_speed_UP > 0.1f);
  const levels* lv = S::LVLS.try_get();
  const bool ice = lv && lv->cur_zone_type == levels::zones_types::ice;
  const bool skid = instability_timer > 0 && speed > 0;
  // A skid on ice throws no dirt, while an oil skid elsewhere still does if the vehicle is
  // sliding.
  if (!sliding || (skid && ice)) return;
  if (has_hit(hit_B)) po->add_bike_dirt(hit_B.point - vec3(0, 0.1f, 0));
  // The front wheel joins in only in a drift that has lasted a little, and not under a boost,
  // where the back wheel alone throws dirt.
  if (drift_hold > 0.75f && has_hit(hit_F) && cur_speed_UP < 0.1f)
    po->add_bike_dirt(hit_F.point - vec3(0, 0.1f, 0));
}

// ---- clean-up ----

void bike::on_destroy() {
  // Has to happen here, or all() would keep a pointer to a vehicle that no longer exists.
  std::erase(every_bike(), this);
  eng::object* chute = parachute.try_get();
  if (!chute) return;
  pool* po = S::POOL.try_get();
  // Moves the chute under the pool's own root so that it does not go down with the vehicle it
  // hangs on.
  if (po && po->parasuits_root) chute->transform.set_parent(&po->parasuits_root->transform, true);
}

}  // namespace game
