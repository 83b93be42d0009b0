// The flight's three scenarios around the pooled enemy bomber. Positions are relative to C, the camera
// root's x; each stage's phase runs 0 to 1 and a stage ends when it is exactly 1.
//
// Index: helpers / boss fight / trick flight / bonus flight
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/plane_enemy.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt10_flight.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/burning.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

// Falls back to 0 without a camera root, so the stages then play around the world's origin.
float cam_x() {
  const eng::object* root = S::cam_root.try_get();
  return root ? root->transform.position().x : 0.0f;
}

// Null when there is no pool or its plane is gone; the scenarios then skip their step and keep
// their stage and phase.
eng::object* bomber() {
  pool* po = S::POOL.try_get();
  return po ? po->ene_plane.try_get() : nullptr;
}

void place(eng::object& o, vec3 at, float scale, float bank) {
  o.transform.set_position(at);
  o.transform.set_local_scale(vec3(scale));
  o.transform.set_euler_angles(vec3(bank, 0, 0));
}

// The emitter of the bombing run: the particle system on the bomber's first child.
void bomb_run_rate(eng::object& o, float rate) {
  // Without a child there is no emitter to set, and the stage still runs its course.
  if (o.transform.child_count() == 0) return;
  if (auto* ps = o.transform.child(0)->game_object().get_component<eng::particle_system>())
    ps->emission_rate = rate;
}

// Called each step of a bombing stage. Outside the 0.1 to 0.9 window it writes a rate of 0, so the
// emitter is already off when the stage ends at phase 1.
void bomb_run(eng::object& o, float phase) {
  const bool dropping = phase > 0.1f && phase < 0.9f;
  if (dropping)
    if (_audio* au = S::AU.try_get()) au->plane_drop_bomb();
  bomb_run_rate(o, dropping ? 20.0f : 0.0f);
}

// With no hero vehicle this gives 0, which boss_steer treats like a hero on the positive side.
float hero_z() {
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  return hv ? hv->transform.position().z : 0.0f;
}

void add_airbomb(vec3 at) {
  if (pool* po = S::POOL.try_get()) po->add_airbomb(at, 0);
}

}  // namespace

// Wakes the pooled bomber before use. The result can be null though the object exists, when it
// lacks the component, so callers fetch the object separately through bomber().
plane_enemy* mt10_flight::bomber_on() {
  eng::object* o = bomber();
  if (!o) return nullptr;
  if (!o->active_self()) o->set_active(true);
  return o->get_component<plane_enemy>();
}

void mt10_flight::next_stage_on_full(int last) {
  // The stages clamp their phase, so a full one is exactly 1. With last = 5, stage 2 goes to 3 and
  // stage 5 back to 0.
  if (boss_attak_phase < 1) return;
  boss_attak_phase = 0;
  boss_attak_phase_stage = boss_attak_phase_stage >= last ? 0 : boss_attak_phase_stage + 1;
}

void mt10_flight::boss_air_bomb(float c) {
  airbomb_timer -= eng::time::delta_time();
  if (airbomb_timer >= 0) return;
  // A step of 3 to 8, wrapped into a lane 12 wide, keeps successive bombs at least 3 apart and z
  // within -6 to 6. From 4, a step of 5 gives 9, which wraps to -3.
  airbomb_X += eng::random::range(3.0f, 8.0f);
  if (airbomb_X > 6) airbomb_X -= 12;
  add_airbomb(vec3(c + 10, 0, airbomb_X));
  airbomb_timer = 1.2f;
}

void mt10_flight::trick_air_bombs(float c) {
  airbomb_timer -= eng::time::delta_time();
  if (airbomb_timer >= 0) return;
  airbomb_timer = 1.2f;
  airbomb_X += eng::random::range(3.0f, 8.0f);
  float z = airbomb_X;
  // Every so often the bomb comes straight at the hero.
  if (airbomb_X > 6) {
    // The wrapped value is stored for the next bomb while this one takes the hero's z. From 4, a
    // step of 5 gives 9: airbomb_X becomes -3 and the bomb falls at the hero.
    airbomb_X -= 12;
    z = hero_z();
  }
  add_airbomb(vec3(c + 10, 0, z));
}

// Stages 3 and 4: the bomber keeps to the side away from the hero.
void mt10_flight::boss_steer(eng::object& plane, float c, float dt) {
  Z_boss_timer -= dt;
  // The side is chosen again only every 0.5 to 1 seconds, so the bomber answers the hero's moves
  // with a delay.
  if (Z_boss_timer < 0) {
    Z_boss_veloc_to = hero_z() < 0 ? 1.0f : -1.0f;
    Z_boss_timer = eng::random::range(0.5f, 1.0f);
  }
  const float z = plane.transform.position().z;
  // Past 2.5 the target speed drops to 0, but the position is not clamped: the bomber drifts on a
  // little while its speed eases out.
  if ((Z_boss_veloc_to == 1 && z > 2.5f) || (Z_boss_veloc_to == -1 && z < -2.5f)) Z_boss_veloc_to = 0;
  Z_boss_veloc = mathf::lerp(Z_boss_veloc, Z_boss_veloc_to, 2 * dt);
  plane.transform.set_euler_angles(vec3(Z_boss_veloc * 15, 0, 0));
  plane.transform.set_position(vec3(c + 4.25f, 1, z + Z_boss_veloc * dt * 5));
}

// ---- boss fight ----

// Its shot-out engines burn as it rolls down: each flame stands upright over its engine.
void mt10_flight::set_crash_fires(plane_enemy& pe) {
  // Only engines that are visible and have no life left get a flame. It runs once, on the step
  // that enters stage 7.
  for (const plane_enemy::_engine& en : pe.engines) {
    eng::object* g = en.en_GO.try_get();
    if (!g || !g->active_self() || en.life > 0) continue;
    if (eng::object* f = burning::set_on_fire(*g, vec3(0, 0.2f, 0), 1.2f))
      if (const burning* b = f->get_component<burning>()) crash_fires.push_back(b->parent);
  }
}

// The spots go, and their flames with them (the bomber itself is pooled and stays).
void mt10_flight::put_out_crash_fires() {
  for (const eng::ref<eng::object>& r : crash_fires)
    if (eng::object* spot = r.try_get()) eng::destroy(spot);
  // Emptying the list makes a second call harmless: it runs at the end of the fall and again when
  // the mission is destroyed.
  crash_fires.clear();
}

void mt10_flight::on_destroy() { put_out_crash_fires(); }

// Stages: 0 waits behind, 1 passes below, 2 comes in from ahead, 3 steers without firing, 4 steers
// and fires, 5 leaves sideways, 7 falls, 8 is over. The first six loop until the bomber is downed;
// 7 and 8 return early, so next_stage_on_full never moves them.
void mt10_flight::update_boss() {
  plane_enemy* pe = bomber_on();
  eng::object* o = bomber();
  if (!o) return;
  const float dt = eng::time::delta_time();
  const float c = cam_x();
  const int L = crown_lvl;
  int& stage = boss_attak_phase_stage;
  float& phase = boss_attak_phase;
  if (pe) pe->shot_enable = stage == 4;
  // Phase is 0 on the first step of a stage, and again when stage 4 restarts at low levels, so the
  // photo is prepared anew each time.
  if (phase == 0 && stage >= 2 && stage <= 5)
    if (photocam* pc = S::PC.try_get()) pc->prepare_shot("plane");
  // boss_crash is raised by on_bomber_downed. A hit during stage 1 or 2 stays pending and starts
  // the fall once stage 3 begins. Testing it before the switch lets the fall start in this same
  // step.
  if (stage >= 3 && stage <= 5 && boss_crash > 0) {
    stage = 7;
    phase = 0;
    if (pe) set_crash_fires(*pe);
  }
  const bool bombs = L >= 4 && (stage == 2 || stage == 3 || (stage == 1 && phase > 0.6f));

  switch (stage) {
    case 0:
      phase = mathf::clamp01(phase + dt);
      o->transform.set_position(vec3(c - 25, 0, 0));
      break;
    case 1:
      // The pass runs from 7.5 behind C to 17.5 ahead in 4 seconds. Below level 4 it is faster and
      // is cut at phase 0.8, about 12.5 ahead, after some 2.1 seconds.
      phase = mathf::clamp01(phase + (L < 4 ? 0.375f : 0.25f) * dt);
      place(*o, vec3(c + 5 + (phase - 0.5f) * 25, -2, 0), 0.75f, 0);
      if (L <= 3) {
        if (phase > 0.8f) phase = 1;
      } else {
        bomb_run(*o, phase);
      }
      break;
    case 2:
      phase = mathf::clamp01(phase + 0.25f * dt);
      // Low levels skip the first half of the approach: the bomber enters 11.75 ahead instead of
      // 19.25 and needs 2 seconds instead of 4.
      if (L < 4) phase = std::max(phase, 0.5f);
      place(*o, vec3(c + 4.25f + (1 - phase) * 15, 1, 0), 1, 0);
      bomb_run_rate(*o, 0);
      // Steering in the next stages builds on these values, so they must start from rest here.
      Z_boss_veloc = Z_boss_veloc_to = Z_boss_timer = 0;
      break;
    case 3:
      // Up to level 3 this stage lasts a single step; above that it takes about 5.7 seconds.
      phase = L <= 3 ? 1.0f : mathf::clamp01(phase + 0.175f * dt);
      boss_steer(*o, c, dt);
      break;
    case 4:
      phase = mathf::clamp01(phase + 0.1f * dt);
      // Up to level 3 the phase returns to 0 after about 9 seconds and never fills, so the bomber
      // keeps firing here until it is downed.
      if (L <= 3 && phase > 0.9f) phase = 0;
      boss_steer(*o, c, dt);
      break;
    case 5: {
      phase = mathf::clamp01(phase + 0.5f * dt);
      const float z = o->transform.position().z;
      Z_boss_veloc = mathf::lerp(Z_boss_veloc, z > 0 ? 1.0f : -1.0f, 2 * dt);
      o->transform.set_euler_angles(vec3(Z_boss_veloc * 15, 0, 0));
      // The sideways speed factor grows from 1 to 3 over the stage's 2 seconds.
      const float nz = z + Z_boss_veloc * dt * 5 * (2 * phase + 1);
      o->transform.set_position(vec3(c + 4.25f, 1 + mathf::clamp(phase * 100, 0.0f, 0.1f), nz));
      if (nz < -13.5f || nz > 13.5f) {
        // Out of sight sideways: a new bombing run at once.
        stage = 1;
        phase = 0.05f;
        // Returning here keeps the new stage and phase from being touched below; stage 0 and its
        // wait are skipped.
        return;
      }
      break;
    }
    case 7: {
      const float before = boss_crash;
      boss_crash += dt;
      const float sign = Z_boss_veloc_to < 0 ? -1.0f : 1.0f;
      o->transform.set_euler_angles(vec3(Z_boss_veloc * 15 + boss_crash * 35 * sign, 0, 0));
      o->transform.set_local_scale(vec3(1 - 0.2f * boss_crash));
      const vec3 p = o->transform.position();
      // The fall ends on the step that crosses 3 seconds, or earlier if the bomber drifts more
      // than 7 sideways. Moving to stage 8 makes the reward count once.
      if ((before < 3 && boss_crash >= 3) || p.z < -7 || p.z > 7) {
        player* pl = S::PL.try_get();
        // The count is stored encoded, so it has to be decoded, raised and encoded again.
        if (pl) pl->cur_stat.skulls = tovik::cod(tovik::decod(pl->cur_stat.skulls) + 1);
        tovik::add_cur_score("kill_plane");
        if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.take_airbox);
        stage = 8;
        // A value past 3 sends this same step into the branch that moves the bomber out of view,
        // even when it drifted out early.
        boss_crash = 4;
        put_out_crash_fires();
        if (my_camera* cam = S::cam_root_s.try_get()) cam->shake.phase = 1;
        if (pool* po = S::POOL.try_get())
          for (int i = 0; i < 4; ++i)
            po->add_bang(p + vec3(eng::random::range(-2.0f, 2.0f), 0, eng::random::range(-2.0f, 2.0f)), true,
                         false);
      }
      if (boss_crash < 3) {
        if (boss_crash < 2)
          if (player* pl = S::PL.try_get())
            if (bike* hb = pl->Hero_bike.try_get()) {
              // Renewed on each step of the first two seconds of the fall, so it starts running
              // down only after that.
              hb->god_culldown = 0.8f;
              hb->culldown_color = eng::color::white();
            }
        // Without a curve the bomber sinks one unit a second: after 2 seconds its height is -2 + 1
        // = -1.
        const float h = fall_phase.empty() ? -boss_crash : fall_phase.evaluate(boss_crash);
        o->transform.set_position(vec3(c + 4.25f, h + 1, p.z + Z_boss_veloc * dt * 5));
      } else {
        o->transform.set_position(vec3(c - 50, 1, 0));
      }
      return;
    }
    case 8:
      o->transform.set_position(vec3(c - 50, 1, 0));
      level_fin = true;
      return;
    default:
      break;
  }
  if (bombs) boss_air_bomb(c);
  next_stage_on_full(5);
}

// ---- trick flight ----

eng::object* mt10_flight::unarmed_pass(float c, float dt) {
  if (plane_enemy* pe = bomber_on()) pe->shot_enable = false;
  eng::object* o = bomber();
  if (!o) return nullptr;
  if (boss_attak_phase_stage == 0) {
    boss_attak_phase = mathf::clamp01(boss_attak_phase + 1.5f * dt);
    o->transform.set_position(vec3(c - 25, 0, 0));
    // Stage 1 begins on the next step, since the caller gets null for this one.
    next_stage_on_full(3);
    return nullptr;
  }
  // The callers pass 3 as the last stage, but this catches stage 3 first, so the flight never
  // loops back to 0.
  if (boss_attak_phase_stage >= 3) {
    level_fin = true;
    return nullptr;
  }
  return o;
}

void mt10_flight::update_trick() {
  const float dt = eng::time::delta_time();
  const float c = cam_x();
  eng::object* o = unarmed_pass(c, dt);
  if (!o) return;
  float& phase = boss_attak_phase;
  if (boss_attak_phase_stage == 1) {
    phase = mathf::clamp01(phase + 0.3f * dt);
    place(*o, vec3(c + 3 + (phase - 0.5f) * 20, -2, 0), 0.75f, 0);
    bomb_run(*o, phase);
    if (phase > 0.6f && phase < 0.9f) trick_air_bombs(c);
  } else {
    // At hardness 1 this stage takes 20 seconds, at 2 only 10. Bombs stop at phase 0.9, which
    // leaves the last tenth clear.
    phase = mathf::clamp01(phase + 0.05f * trick_hard * dt);
    o->transform.set_position(vec3(c - 15, 0, 0));
    bomb_run_rate(*o, 0);
    if (phase < 0.9f) trick_air_bombs(c);
  }
  next_stage_on_full(3);
}

// ---- bonus flight ----

void mt10_flight::update_bonus() {
  const float dt = eng::time::delta_time();
  const float c = cam_x();
  eng::object* o = unarmed_pass(c, dt);
  if (!o) return;
  float& phase = boss_attak_phase;
  pool* po = S::POOL.try_get();
  if (boss_attak_phase_stage == 1) {
    const float before = phase;
    phase = mathf::clamp01(phase + 0.75f * dt);
    place(*o, vec3(c - 2 + (phase - 0.5f) * 20, 2, 0), 1.25f, 0);
    // Comparing the phase before and after the step throws exactly one woman however long the
    // frame is, with the bomber about 3 ahead of C.
    if (before <= 0.75f && phase > 0.75f) {
      if (_audio* au = S::AU.try_get()) au->play(au->FX.throwing);
      if (po) po->add_falling_woman(vec3(o->transform.position().x, 2, 0));
      if (NUI_menu* nui = S::NUI.try_get())
        nui->call_plane_girl({"kiwi_mt10_take_them"}, NUI_menu::_plane_girl_mode::online_midle,
                             NUI_kiwi::_Atype::shock);
    }
  } else {
    phase = mathf::clamp01(phase + 0.05f * dt);
    o->transform.set_position(vec3(c - 15, 0, 0));
    // Throwing stops at 0.96 of a 20-second stage, about 19.2 seconds in; at one every 0.9 seconds
    // that makes some 21 women.
    if (phase < 0.96f) {
      airbomb_timer -= dt;
      if (airbomb_timer < 0) {
        airbomb_timer = 0.9f;
        if (po) po->add_falling_woman(vec3(c + 10, 2, eng::random::range(-4.0f, 4.0f)));
      }
    }
  }
  next_stage_on_full(3);
}

}  // namespace game
