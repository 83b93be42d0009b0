// Index: helpers / operations / the frame (overlays, shake) / after the updates (heading, follow,
// placement, shader floats)
#include "game/vehicles/my_camera.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/missions/mt09_general.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

// The heading is eased in 32-bit floats with this factor from degrees to radians: at an exact half-turn
// the product lies just above pi, which decides the way round (see control_heading).
constexpr float kDeg2Rad = 0.017453292f;

// Because of the floor, negative values wrap upward as well: repeat(-90, 360) is -90 + 360 = 270.
float repeat(float v, float length) { return v - std::floor(v / length) * length; }

// Reads the colour first so that only its alpha changes. A null object or one without a renderer
// is skipped.
void set_tint_alpha(eng::object* o, float a) {
  static const int tint_id = eng::shader::property_to_id("_TintColor");
  eng::renderer* r = o ? o->get_component<eng::renderer>() : nullptr;
  if (!r) return;
  eng::material& m = r->material();
  eng::color c = m.get_color("_TintColor");
  c.a = a;
  m.set_color(tint_id, c);
}

const mission* running_mission(const levels* lv) {
  return lv ? levels::mission_of(lv->current_mission) : nullptr;
}

}  // namespace

// ---- operations ----

void my_camera::apply_yaw(float yaw) {
  eng::transform& t = game_object().transform;
  // The roll tilts the view onto the road, so it is read back and kept while pitch is forced to 0.
  const float roll = t.euler_angles().z;
  t.set_euler_angles(vec3(0, yaw, roll));
}

// All three heading stages get the same value, so control_heading finds nothing left to ease. The
// view vector is measured last because it depends on the new yaw.
void my_camera::cam_2_angle(float angle) {
  camera_ang = angle;
  camera_ang1 = angle;
  camera_ang2 = angle;
  apply_yaw(angle);
  wiev_vec_UPD();
}

void my_camera::wiev_vec_UPD() {
  // Measured on the camera object; a rig without one falls back to its own backward axis.
  eng::object* cam = S::cam_go.try_get();
  if (!cam && game_object().child_count() > 0) cam = &game_object().child(0)->game_object();
  const eng::quat q = cam ? cam->transform.rotation() : game_object().transform.rotation();
  wiev_vec = mathf::normalized(q * vec3(0, 0, -1));
}

// An index outside the list, such as -1, turns every overlay off.
void my_camera::set_post(int P) {
  current_post = P;
  for (std::size_t i = 0; i < post.size(); ++i) {
    _post& p = post[i];
    const bool on = static_cast<int>(i) == P;
    p.alpha = on ? p.MAXalpha : 0.0f;
    eng::object* o = p.GO.try_get();
    if (o) o->set_active(on);
    set_tint_alpha(o, p.alpha);
  }
}

void my_camera::start() { wiev_vec_UPD(); }

// ---- the frame ----

void my_camera::update() {
  control_post();
  control_shake();
  // Cleared after control_post, so a hold covers just the next fade step and has to be set again
  // to last longer.
  hold_post = false;
}

void my_camera::control_post() {
  // Unscaled time lets overlays fade while the game is slowed or frozen. At the default fade_speed
  // of 0.5 a full fade takes two seconds.
  const float step = eng::time::unscaled_delta_time();
  for (std::size_t i = 0; i < post.size(); ++i) {
    _post& p = post[i];
    if (!hold_post) {
      if (static_cast<int>(i) == current_post) {
        p.alpha += step * p.fade_speed;
      } else {
        p.alpha -= step * p.fade_speed;
        if (p.alpha < 0) p.alpha = 0;
      }
    }
    eng::object* o = p.GO.try_get();
    const bool on = p.alpha > 0;
    if (o && o->active_self() != on) o->set_active(on);
    // The cap comes before the tint is written, so an overshoot from a long frame never reaches
    // the material.
    if (p.alpha > p.MAXalpha) p.alpha = p.MAXalpha;
    if (on) set_tint_alpha(o, mathf::clamp01(p.alpha));
  }
}

void my_camera::control_shake() {
  shake.phase = mathf::clamp(shake.phase - eng::time::delta_time() * shake.speed, 0.0f, 1.0f);
  if (game_object().child_count() == 0) return;
  eng::transform& cam = *game_object().child(0);
  // The curves are read from 0 to 1 as the phase falls: phase 0.25 reads them at 0.75. At rest
  // they are read at 1, so their value there is the camera's resting offset.
  const float k = 1 - shake.phase;
  const float y = shake.y.empty() ? 0.0f : shake.y.evaluate(k);
  const float z = shake.z.empty() ? 0.0f : shake.z.evaluate(k);
  cam.set_local_position(vec3(-camera_distance, y, z));
}

// ---- after the updates ----

void my_camera::late_update() {
  const float dt = eng::time::delta_time();
  CamPos += vec3(camera_speed * dt * 0.9f, 0, 0);
  // Two eases in a row: the intermediate point chases look_at_pos and CamPos chases that point,
  // which softens the start of the move.
  if (look_at == _look_at::Pos) {
    look_at_pos_lerp = mathf::lerp(look_at_pos_lerp, look_at_pos, lerp_speed * dt);
    CamPos = mathf::lerp(CamPos, look_at_pos_lerp, lerp_speed * dt);
  }
  // The heading goes first because control_follow computes its lead from camera_ang2.
  control_heading();
  control_follow();

  // Wind trails at speed.
  const levels* lv = S::LVLS.try_get();
  pool* po = S::POOL.try_get();
  if (eng::particle_system* wind = po ? po->speed_wind_trails.try_get() : nullptr) {
    const player* pl = S::PL.try_get();
    const bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
    const eng::particle_system* flow = lv ? lv->water_prts.try_get() : nullptr;
    // A boosted vehicle counts as fast above 5, one without boost only above 5.5.
    const bool fast =
        hb && ((hb->speed_UP > 0 && hb->cur_movement_speed > 5) || hb->cur_movement_speed > 5.5f);
    wind->emission_rate = hb && !hb->crashed() && flow && flow->is_emitting() && fast ? 15.0f : 0.0f;
  }

  // The air zone's flow particles run at the rig's speed.
  if (lv && lv->cur_zone_type == levels::zones_types::air)
    if (eng::object* w = WaterPRTS.try_get(); w && w->child_count() > 0) {
      eng::transform& c0 = *w->child(0);
      if (c0.child_count() > 0) {
        eng::object& holder = c0.child(0)->game_object();
        if (auto* ps = holder.get_component<eng::particle_system>()) {
          holder.transform.set_euler_angles(vec3(270, 0, 0));
          ps->start_speed = eng::min_max(camera_speed * 0.45f);
        }
      }
    }

  eng::transform& t = game_object().transform;
  // Weight 0 places the rig at CamPos, 1 at CamPos2, and 0.25 a quarter of the way. As the weight
  // is reset below, whoever wants the blend has to write it every frame.
  t.set_position(mathf::lerp(CamPos, CamPos2, pos_lerp));
  if (player* pl = S::PL.try_get()) pl->Control_shield();
  pos_lerp = 0;
  publish_shader_floats(t.position().x);
}

void my_camera::control_heading() {
  camera_ang = repeat(camera_ang, 360);
  const float d = camera_ang - camera_ang1;
  // The sine of the difference finds the shorter way across the wrap: target 10 with stage one at
  // 350 gives d = -340 and a sine of about +0.34, so the heading rises through 360 instead of
  // falling by 340.
  const float s = std::sin(d * kDeg2Rad);
  const float c = std::cos(d * kDeg2Rad);
  float g = s;
  if (c < 0) {
    // A half-turn has no shorter way: the added degree and the sign of the tiny sine pick one.
    if (c == -1.0f) camera_ang1 += 1;
    // Beyond a quarter turn the sine would weaken again, so the full rate is used. The sine was
    // taken before the added degree and still decides the direction: d = 180 gives a tiny negative
    // s, so g is -1.
    g = s < 0 ? -1.0f : 1.0f;
  }
  camera_ang1 += g * 90 * tovik::L_cof(0.1f);
  // Neither stage is wrapped, so the plain difference is correct here; wrapping one of them alone
  // would spin the view a full turn.
  camera_ang2 += (camera_ang1 - camera_ang2) * tovik::L_cof(0.1f);
  apply_yaw(camera_ang2);
}

void my_camera::control_follow() {
  const float dt = eng::time::delta_time();
  if (look_at != _look_at::Hero) {
    camera_speed = mathf::lerp(camera_speed, 0.0f, dt);
    return;
  }
  player* pl = S::PL.try_get();
  eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!hero) return;
  const biker* hr = hero->get_component<biker>();
  const levels* lv = S::LVLS.try_get();

  if ((hr && hr->biker_do == biker::_biker_do::crash) || !hero->active_self()) {
    // Coast: keep the last advance, and slow down except in the air, where the view must not stop.
    CamPos.x += hero_inert * 60 * dt;
    if (!lv || lv->cur_zone_type != levels::zones_types::air) {
      hero_inert = mathf::lerp(hero_inert, 0.0f, dt);
      camera_speed = mathf::lerp(camera_speed, 0.0f, dt);
    }
    return;
  }

  bike* hb = pl->Hero_bike.try_get();
  const eng::object* hv = hb ? &hb->game_object() : nullptr;
  const float hero_x = hero->transform.position().x;
  // When the hero is more than 5 units ahead under a parachute or high up, the point keeps its own
  // advance, eased toward 0.3 a frame, instead of being pulled after him.
  if (hero_x > CamPos.x + 5 && hv && (hb->parachute || hv->transform.position().y > 100)) {
    CamPos.x += hero_inert;
    hero_inert = mathf::lerp(hero_inert, 0.3f, dt * 5);
    camera_speed = mathf::lerp(camera_speed, 0.0f, dt);
    return;
  }

  // a. Missions that want the camera close.
  bool pulled = false;
  const mission* m = running_mission(lv);
  if (m && m->camera_pull(hero_x)) pulled = true;
  if (const pool* po = S::POOL.try_get())
    if (const mt09_general* g = po->general.try_get(); g && g->game_object().active_self() && g->active)
      pulled = true;

  if (pulled) {
    pos_offset = mathf::lerp(pos_offset, 0.0f, dt * 2);
    const NUI_menu* nui = S::NUI.try_get();
    // An exact comparison, so it matches only when the menu's scale was assigned this very
    // literal.
    if (m && m->camera_backs_off_in_aim() && nui && nui->time_scale == 0.025f) {
      // The slow-motion aim of an attack place: the view backs off to show the target.
      back_bomb_OFF = (1 - eng::time::time_scale()) * -20;
      // Scaled time nearly stands still during the aim, so this extra ease runs on unscaled time.
      CamPos = mathf::lerp(CamPos, look_at_pos_lerp, lerp_speed * eng::time::unscaled_delta_time() * 0.25f);
    } else {
      back_bomb_OFF = mathf::lerp(back_bomb_OFF, 0.0f, dt * 2);
    }
  } else {
    back_bomb_OFF = 0;
    const float lead = m ? m->camera_lead(hb, 3.25f) : 3.25f;
    pos_offset = mathf::lerp(pos_offset, lead, dt * 2);
  }

  // A seated rider is followed through the vehicle's position; in other states the hero's own x
  // counts.
  const bool seated_rider = hr && hr->biker_do == biker::_biker_do::ride_bike && hv;
  const float X = seated_rider ? hv->transform.position().x : hero_x;
  const float a = camera_ang2 * kDeg2Rad;
  // With pos_offset 3.25 the lead is 3.25 at headings 0 and 90 and about 4.6 at 45, where sine and
  // cosine add up. Y and z stay 0, so the point is drawn back to the x axis.
  const vec3 target(X + mathf::clamp(back_bomb_OFF, -5.0f, 5.0f) + std::fabs(std::sin(a) * pos_offset) +
                        std::fabs(std::cos(a) * pos_offset),
                    0, 0);
  camera_speed = mathf::lerp(camera_speed, hb ? hb->cur_movement_speed : 0.0f, dt);
  look_at_pos_lerp = target;
  const float old = CamPos.x;
  // A boost slows the follow by up to 60 %, so the hero draws ahead on screen.
  const float k = hb ? mathf::clamp(mathf::clamp(hb->speed_UP, -1.0f, 0.2f) * 3, 0.0f, 1.0f) : 0.0f;
  CamPos = mathf::lerp(CamPos, target, lerp_speed * dt * (1 - k));
  // The clamp drops backward moves and limits jumps to 1, because the coasting branches above
  // reuse this step as their speed.
  hero_inert = mathf::clamp(CamPos.x - old, 0.0f, 1.0f);
}

void my_camera::publish_shader_floats(float x) const {
  const float t = eng::time::now();
  // Cuts toward zero, so the position values change in whole steps: x = 100 gives gcp_grass_1 = 6
  // and gcp_hell_ground = 3.
  auto trunc = [](float v) { return static_cast<float>(static_cast<long long>(v)); };
  eng::shader::set_global_float("gcp_boat_wave", trunc(x * 0.3f));
  // Wrapping keeps the time values small however long the game runs; the three repeat after 40, 20
  // and about 7.1 seconds.
  eng::shader::set_global_float("_gtr_time_1", repeat(t * 0.05f, 2));
  eng::shader::set_global_float("_gtr_time_2", repeat(t, 20));
  eng::shader::set_global_float("_gtr_time_3", repeat(t * 0.14f, 1));
  eng::shader::set_global_float("gcp_grass_1", trunc(x / 15));
  eng::shader::set_global_float("gcp_grass_2", trunc(x / 17));
  eng::shader::set_global_float("gcp_sidewave_1", trunc(x * 0.02f));
  eng::shader::set_global_float("gcp_sidewave_2", trunc(x * 0.2453f));
  eng::shader::set_global_float("gcp_sidewave_3", trunc(x * 0.2f));
  eng::shader::set_global_float("gcp_hell_ground", trunc(x / 30));
}

}  // namespace game
