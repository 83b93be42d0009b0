// Index: level table / switch-on / every frame
#include "game/combat/plane_enemy.h"

#include <cmath>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/photocam.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

// Null without a levels object, so callers test the result before using it.
mission* running() {
  const levels* lv = S::LVLS.try_get();
  return lv ? levels::mission_of(lv->current_mission) : nullptr;
}

// Looks at the first child only; null when there is no child or it carries no particle system.
eng::particle_system* first_child_ps(eng::object& o) {
  if (o.transform.child_count() == 0) return nullptr;
  return o.transform.child(0)->game_object().get_component<eng::particle_system>();
}

}  // namespace

// ---- level table ----

plane_enemy::level_row plane_enemy::level_table(int lvl) {
  // A row holds which of the six engines are on, the shells in a burst and the pause after it.
  // Levels below 2 share the first row and those above 4 the last, so no level is out of range.
  // Level 1 has engines 1 and 4 (counted from 0), one shell and a pause of 1.375 s.
  if (lvl <= 1) return {{false, true, false, false, true, false}, 1, 1.375f};
  if (lvl == 2) return {{true, false, true, true, false, true}, 2, 1.35f};
  if (lvl == 3) return {{true, true, true, true, true, true}, 3, 1.35f};
  if (lvl == 4) return {{true, true, true, true, true, true}, 4, 1.375f};
  return {{true, true, true, true, true, true}, 5, 1.4f};
}

// ---- switch-on ----

void plane_enemy::on_enable() {
  drone_volume_ = 0;
  if (eng::audio_source* a = ASplaneLoop.try_get()) a->set_volume(0);
  transform().set_local_scale(vec3(1.0f));
  transform().set_euler_angles(vec3(0.0f));
  canon_max_culldown = 1;
  canon_bullets_max = 3;
  player* pl = S::PL.try_get();
  // Without a player the engines keep their state and the gun keeps the 3 shells and 1 s pause set
  // above.
  if (pl) {
    // The flight drew its level once; a bomber met outside a flight draws its own.
    const mission* m = running();
    lvl = m && m->bomber_level() > 0 ? m->bomber_level() : pl->get_lvl_plane();
    const level_row row = level_table(lvl);
    canon_bullets_max = row.bullets;
    canon_max_culldown = row.pause;
    for (std::size_t i = 0; i < engines.size(); ++i) {
      _engine& e = engines[i];
      e.life = 20;
      e.hit = 1;
      if (eng::particle_system* ps = e.PS.try_get()) ps->emission_rate = 0;
      // update hides vint when an engine dies, so it is shown again here; en_GO alone decides
      // whether this level uses the engine.
      if (eng::object* v = e.vint.try_get()) v->set_active(true);
      if (eng::object* g = e.en_GO.try_get()) g->set_active(row.engines[i]);
    }
  }
  // The timer moves at 5 a second, so from -1 it reaches the hold at 2.5 in 0.7 s and the firing
  // position at 4 in 1 s.
  turrel_timer = -1;
  if (eng::object* t = turrel.try_get()) t->transform.set_local_euler_angles(vec3(-90, 0, 0));
  dead_timer = 1;
  turrel_ang = 0;
  turrel_ang_go = -90;
  if (eng::object* c = canon.try_get()) c->transform.set_local_scale(vec3(1, 0, 1));
  if (eng::particle_system* ps = first_child_ps(game_object())) ps->emission_rate = 0;
  if (eng::particle_system* ps = canonPS.try_get()) {
    ps->clear();
    ps->emission_rate = 0;
  }
  canon_culldown = 0;
  // Must follow the level row, or the first burst would have the wrong number of shells.
  canon_bullets_cur = canon_bullets_max;
}

// ---- every frame ----

bool plane_enemy::engaged() const {
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (!hv) return false;
  const vec3 p = transform().position();
  const float hx = hv->transform.position().x;
  // With the bomber at x 50 the hero must be strictly between 40 and 50.
  return p.y > -0.5f && p.y < 1.05f && p.x - 10 < hx && hx < p.x;
}

void plane_enemy::update() {
  const float dt = eng::time::delta_time();
  const float t = eng::time::now();
  eng::audio_source* drone = ASplaneLoop.try_get();
  // Slowed game time lowers the drone's pitch along with it.
  if (drone) drone->set_pitch(eng::time::time_scale());
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  _audio* au = S::AU.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;

  // 1. The turret rises only while engaged, and to firing only while the mission allows it.
  const bool on = engaged();
  if (on && shot_enable) {
    turrel_timer = mathf::clamp(turrel_timer + 5 * dt, -1.0f, 4.0f);
  } else if (on) {
    // Without permission to fire the timer settles at 2.5 from either side. That is below 3, where
    // the cannon begins to extend, so no burst can start.
    if (turrel_timer > 2.5f)
      turrel_timer = mathf::clamp(turrel_timer - 5 * dt, 2.5f, 4.0f);
    else
      turrel_timer = mathf::clamp(turrel_timer + 5 * dt, -1.0f, 2.5f);
  } else {
    turrel_timer = mathf::clamp(turrel_timer - 5 * dt, -1.0f, 4.0f);
  }
  const char* tag = on ? "ene_target" : "Untagged";

  // 2. The aim.
  const float r = mathf::clamp(turrel_timer - 3, 0.0f, 1.0f);
  // r grows from 0 at timer 3 to 1 at timer 4. Until it is above 0 there is no aim and the turret
  // is steered to yaw 0.
  turrel_ang = 0;
  if (eng::object* tu = turrel.try_get(); tu && r > 0 && hv) {
    const vec3 a = tu->transform.position();
    const vec3 h = hv->transform.position();
    // A hero straight behind along x gives 0; one 10 behind and 10 toward +z gives 45.
    turrel_ang = std::atan2(a.x - h.x, a.z - h.z) * mathf::rad2deg - 90;
  }

  // 3. The engines and the bullets that reach them.
  const eng::object* shots = po ? po->plane_shot_root.try_get() : nullptr;
  const bool dev_key = pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::backspace);
  bool alive = false;
  for (_engine& e : engines) {
    eng::object* g = e.en_GO.try_get();
    eng::object* v = e.vint.try_get();
    // Skips engines the level leaves out and those already destroyed, so each engine explodes and
    // scores once.
    if (!g || !v || !g->active_self() || !v->active_self()) continue;
    v->tag = tag;
    v->transform.set_local_euler_angles(vec3(0, -90, std::fmod(1000 * t, 360.0f)));
    // A hit sets 10, which fades back to 1 in about 0.26 s.
    if (e.hit > 1) e.hit = std::max(1.0f, e.hit - 35 * dt);
    const vec3 ep = g->transform.position();
    if (on && shots) {
      for (int i = 0; i < shots->transform.child_count(); ++i) {
        eng::object& b = shots->transform.child(i)->game_object();
        if (!b.active_self()) continue;
        const vec3 bp = b.transform.position();
        if (std::hypot(ep.x - 0.5f - bp.x, ep.z - bp.z) >= 0.8f) continue;
        e.hit = 10;
        // The bullet stays a child, so the index walk remains valid, and engines tested later skip
        // it as inactive.
        b.set_active(false);
        // The clip speeds up as the engine weakens: 1.05 at life 20, 2.0 at life 1. It must be
        // played before life drops.
        if (au) au->play_speed(au->PLANE.ene_hit, 1 + 0.05f * static_cast<float>(21 - e.life));
        e.life -= 1;
        if (po) po->add_hit_obstacle(ep);
      }
    }
    if (dev_key) {
      e.life = 0;
      e.hit = 10;
      if (po) po->add_hit_obstacle(ep);
    }
    if (e.life < 1) {
      tovik::add_cur_score("bang_plane_motor");
      if (po) po->add_bang(ep, true, false);
      if (eng::particle_system* ps = e.PS.try_get()) ps->emission_rate = 25;
      v->set_active(false);
      // The last tint this engine gets: from the next frame the loop skips it, so the value no
      // longer fades.
      e.hit = 3;
    } else {
      alive = true;
    }
    if (eng::renderer* mr = e.MR.try_get())
      mr->material().set_color("_TintColor", eng::color(e.hit, 1, 1, 1));
  }

  if (alive) {
    // 4. The burst cycle.
    if (r < 0.1f) canon_culldown = 2;
    // The wait is held at 2 while the cannon is drawn in, so the first shell comes about 2 s after
    // it begins to extend.
    canon_culldown -= dt;
    if (r == 1 && canon_culldown < 0) {
      // Recoil: r drops to 0.5 and needs 0.1 s to return to 1. That is shorter than the 0.2 s
      // between shells, so the wait sets the pace of the burst.
      turrel_timer = 3.5f;
      canon_bullets_cur -= 1;
      if (canon_bullets_cur > 0) {
        canon_culldown = 0.2f;
      } else {
        canon_culldown = canon_max_culldown;
        canon_bullets_cur = canon_bullets_max;
      }
      if (eng::particle_system* ps = canonPS.try_get()) {
        ps->emit(1);
        // The shell leaves at the system's speed toward where the hero is now, level with the road.
        const std::span<eng::particle> live = ps->particles();
        if (!live.empty() && hv) {
          eng::particle& s = live.back();
          const vec3 d = hv->transform.position() - s.position;
          const float len = std::hypot(d.x, d.z);
          // Only the direction changes, the speed is kept. A hero almost at the shell's own point
          // would mean dividing by nearly zero, so the velocity then stays as emitted.
          if (len > 1e-3f) s.velocity = vec3(d.x, 0, d.z) * (mathf::magnitude(s.velocity) / len);
        }
      }
      if (au) au->play_volume_speed(au->PLANE.ene_shot, 0.85f, 0.5f + eng::random::range(0.0f, 0.2f));
    }
    turrel_ang_go = mathf::lerp(turrel_ang_go, turrel_ang, 5 * dt);
    if (eng::object* tu = turrel.try_get()) tu->transform.set_local_euler_angles(vec3(-90, turrel_ang_go, 0));
    if (eng::object* c = canon.try_get()) c->transform.set_local_scale(vec3(1, r, 1));
  } else {
    // 5. Downed: one photo, the smoke dies away, the mission's crash.
    if (dead_timer == 1)
      if (photocam* pc = S::PC.try_get()) pc->prepare_shot("plane");
    if (dead_timer > 0) {
      // Runs from 1 to 0 in 3 s. The first step moves it off exactly 1, which ends the photo
      // request above.
      dead_timer = std::max(0.0f, dead_timer - dt / 3);
    } else {
      for (_engine& e : engines)
        if (eng::particle_system* ps = e.PS.try_get()) ps->emission_rate = 0;
    }
    // Called on every frame while no engine is left, so the mission must cope with repeated calls.
    if (mission* m = running()) m->on_bomber_downed();
  }

  // 6. The drone, loudest with the bomber close ahead in the middle of the road.
  float target = 0;
  const eng::object* root = S::cam_root.try_get();
  const vec3 p = transform().position();
  // The volume aimed for is 1 at no distance, 0.25 at 10 and 0 from about 13.3 on.
  if (root && alive && p.z > -5 && p.z < 5)
    target = mathf::clamp(1 - 0.075f * std::fabs(p.x - root->transform.position().x), 0.0f, 1.0f);
  if (pl && !pl->enable_sound) {
    // Switched-off sound goes silent at once instead of easing down through the lerp below.
    drone_volume_ = 0;
    target = 0;
  }
  drone_volume_ = mathf::lerp(drone_volume_, target, 2 * dt);
  if (drone) drone->set_volume(drone_volume_);
}

}  // namespace game
