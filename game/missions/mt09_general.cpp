/*
 * Runs the general's walk, attacks and ground marks from one step clock, phase, which climbs from
 * 0 to 1 for the lifted foot and is set back when the feet swap. Each frame update moves the
 * clock, may begin a new step, eases the body between the feet and then moves the feet;
 * late_update lays the shadow parts under the result. While steps2attak is above 0 the general
 * walks; at 0 no new step begins until body_and_attacks refills the count. With the lives gone,
 * defeat takes the place of all this.
 */
#include "game/missions/mt09_general.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/photocam.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

float sin_deg(float a) { return std::sin(a * mathf::deg2rad); }

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

// Off and on again: the effect starts over.
void restart(const eng::ref<eng::object>& r) {
  if (eng::object* o = r.try_get()) {
    o->set_active(false);
    o->set_active(true);
  }
}

void tint(const eng::ref<eng::mesh_renderer>& r, const eng::color& c) {
  if (eng::mesh_renderer* m = r.try_get()) m->material().set_color("_TintColor", c);
}

void emission(const eng::ref<eng::particle_system>& r, float rate) {
  if (eng::particle_system* p = r.try_get()) p->emission_rate = rate;
}

}  // namespace

bool mt09_general::river() const {
  const levels* lv = S::LVLS.try_get();
  return lv && lv->cur_zone_type == levels::zones_types::river;
}

// ---- reset ----

void mt09_general::restart_general() {
  y_crown = 3;
  danger_alpha = 1;
  danger_alpha_go = 0;
  attak = 0;
  pain = 0;
  L_R = 0;
  phase = 0;
  Zoffset = 0;
  active = false;
  // crown_fall moves this by 0.2 a second, so a start at -0.25 gives the whole fall up to 1 a
  // length of 6.25 seconds.
  crown_fall_phase = -0.25f;
  pelvis_height = 2;
  step_length = 15;
  walk_speed = 0.5f;

  if (eng::object* c = big_crown.GO.try_get()) {
    c->set_active(false);
    c->transform.set_local_scale(vec3(1));
  }
  // crown_fall plays the impact when it finds these particles off, so they have to be off at the
  // start of a fight.
  set_on(big_crown.prts, false);
  set_on(general_sword_hit, false);
  set_on(general_sword_hit_water, false);
  if (eng::object* s = sword.try_get()) s->transform.set_position(sword_parked);

  if (eng::object* p = shadow.pelvis.try_get()) {
    p->transform.set_local_position(vec3(-10.19f, 0, 0));
    p->transform.set_local_euler_angles(vec3(270, 0, 0));
  }
  if (eng::object* h = shadow.hends.try_get()) {
    h->transform.set_local_position(vec3(-6.41f, 0, 0));
    h->transform.set_local_euler_angles(vec3(0));
    h->transform.set_local_scale(vec3(1));
  }
  eng::object* head = shadow.head.try_get();
  if (head) {
    head->transform.set_local_position(vec3(-3.07f, 0.151f, 0));
    head->transform.set_local_euler_angles(vec3(0));
  }
  if (eng::object* c = shadow.crown.try_get()) {
    // defeat knows its first frame by the small crown still hanging on the head, so it has to be
    // back there before the next defeat. That frame also shrinks it, hence the new scale.
    if (head) c->transform.set_parent(&head->transform, false);
    c->transform.set_local_position(vec3(-0.655f, 0, 0));
    const mt09_general_skeleton* gs = _GS.try_get();
    c->transform.set_local_scale(vec3(gs && gs->using_crown ? 1.0f : 0.0f));
  }

  const bool wet = river();
  water_offset = wet ? vec3(0, -1, 0) : vec3(0.0f);
  for (_step& s : step) {
    tint(s.underwater0, wet ? river_tint : dry_tint);
    tint(s.underwater1, wet ? river_tint : dry_tint);
    emission(s.underwater2, wet ? 1.0f : 0.0f);
  }
  const levels* lv = S::LVLS.try_get();
  if (lv && lv->cur_zone_Ground_Mat >= 0 && lv->cur_zone_Ground_Mat < static_cast<int>(lv->zone_theme.size()))
    if (eng::mesh_renderer* m = shadow.mesh.try_get())
      m->material().set_color("_Color",
                              lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)].shadow_color);

  // The offset is added to the place the general already has, so a second call without placing it
  // again would sink it by one more unit on a river.
  transform().set_position(transform().position() + water_offset);
  for (_step& s : step) {
    set_on(s.foot_hit, false);
    set_on(s.foot_hit_water, false);
  }
  const float x = transform().position().x;
  // The feet stand 3.5 ahead of and behind the general, so their midpoint is its own x. At x = 100
  // foot 0 stands at 103.5 with old_pos at 96, foot 1 at 96.5 with old_pos at 89.
  step[0].pos = vec3(x + 3.5f, 0, -3) + water_offset;
  step[0].old_pos = step[0].pos - vec3(step_length * 0.5f, 0, 0);
  step[1].pos = vec3(x - 3.5f, 0, 3) + water_offset;
  step[1].old_pos = step[1].pos - vec3(step_length * 0.5f, 0, 0);
}

// ---- frame step ----

void mt09_general::update() {
  const float dt = eng::time::delta_time();
  player* pl = S::PL.try_get();
  mt09_general_skeleton* gs = _GS.try_get();
  if (pl && pl->temp_hotkeys && eng::input::get_key_down(eng::key_code::backspace) && gs)
    gs->gen_cur_lifes = 0;
  if (!gs) return;
  // Off unless feet raises it later in this frame. The defeat branch does not raise it, so marker
  // fades the red mark out there.
  danger_alpha = 0;
  pain = mathf::clamp01(pain - 0.25f * dt);
  if (gs->gen_cur_lifes < 1) {
    defeat(dt);
  } else {
    if (eng::object* head = shadow.head.try_get())
      head->transform.set_local_position(vec3(sin_deg(pain * 4000) * 0.15f - 3.2f, 0.15f, 0));
    const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
    if (hero) {
      const vec3 h = hero->transform.position();
      walk_wake_and_footfall(h, dt);
      step_decision(h);
      if (_GS) {
        body_and_attacks(h, dt);
        feet(h, dt);
      }
    }
  }
  marker(dt);
}

// ---- walking ----

void mt09_general::walk_wake_and_footfall(const vec3& hero, float dt) {
  player* pl = S::PL.try_get();
  const bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const levels* lv = S::LVLS.try_get();
  const float gx = transform().position().x;
  // Between the two conditions the flag keeps its value, so a general that woke more than 15
  // behind goes on walking after it has come closer.
  if (v && v->parachute) {
    active = false;
  } else if (gx < hero.x - 15 && lv && levels::kind_of<mt09_general_skeleton>(lv->current_mission)) {
    active = true;
  }
  if (!active) return;
  const float before = phase;
  phase = mathf::clamp01(phase + dt * walk_speed);
  if (pl && !pl->help.king && gx > hero.x - 20) {
    if (NUI_menu* nui = S::NUI.try_get()) nui->slomo_timer = 1;
    pl->help.king = true;
  }
  // Lets through the frame in which phase crosses 0.7, so the stomp goes with the step and not
  // with time. The foot is then almost down: feet ends its flight at phase 0.75.
  if (!(before <= 0.7f && phase >= 0.7f)) return;
  if (_audio* au = S::AU.try_get()) {
    const eng::object* rig = S::cam_root.try_get();
    const float cx = rig ? rig->transform.position().x : gx;
    au->play_volume_rnd(au->KING.king_step, mathf::clamp01(1 - 0.015f * mathf::abs(cx - gx)) * 0.6f);
  }
  _step& s = step[static_cast<std::size_t>(L_R)];
  if (river()) {
    if (gx > hero.x - 15) restart(s.foot_hit_water);
    tint(s.underwater0, river_tint);
    tint(s.underwater1, river_tint);
    emission(s.underwater2, 1);
  } else if (gx > hero.x - 15) {
    restart(s.foot_hit);
  }
}

void mt09_general::lay_bomb_place(float ahead) {
  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!hero) return;
  if (photocam* pc = S::PC.try_get()) pc->prepare_shot("general");
  if (pool* po = S::POOL.try_get())
    po->add_bomb_drop_place(tovik::way_V3_by_X(hero->transform.position().x + ahead), 180);
}

// Begins the next step once phase is past 0.8 and the hero is in front. A steps2attak of 0 holds
// the general in place here, as do a crashed bike and a parachute.
void mt09_general::step_decision(const vec3& hero) {
  player* pl = S::PL.try_get();
  const bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  mt09_general_skeleton* gs = _GS.try_get();
  const float gx = transform().position().x;
  if (!pl || !gs || !v || phase <= 0.8f || hero.x <= gx || steps2attak < 1 || v->crashed() || v->parachute)
    return;
  const bool tutorial = !pl->help.main_game;
  // Mended: the exit used to run a second time in this frame when the emptied count followed, which
  // handed over two missions at once and skipped the turn connector after the general.
  bool exited = false;
  if (tutorial && gx > hero.x - 10) {
    help_fin_miss();
    exited = true;
  }
  // A step uses up the count only if it begins less than 5 behind the hero, so the general has to
  // catch up before it attacks.
  if (hero.x - 5 < gx) {
    steps2attak -= 1;
    if (steps2attak == 0) {
      if (!tutorial)
        lay_bomb_place(15);
      else if (!exited)
        help_fin_miss();
      if (levels* lv = S::LVLS.try_get()) lv->airbox_ground_culldown = 2;
    }
  }
  L_R = 1 - L_R;
  phase = 0;
  _step& s = step[static_cast<std::size_t>(L_R)];
  const _step& o = step[static_cast<std::size_t>(1 - L_R)];
  s.old_pos = s.pos;
  const float r = static_cast<float>(eng::random::range_inclusive(0, 3));
  // Aims 8 to 11 ahead of the hero, and one step_length more when far behind; the cap below still
  // limits the stride to 15. With the foot at 100 and the hero at 110, the aim of 118 to 121
  // becomes 115.
  s.pos = vec3(hero.x + 8 + r, 0, hero.z) + water_offset;
  if (gx < hero.x - 10) s.pos = vec3(s.pos.x + step_length, 0, hero.z) + water_offset;
  const float u = L_R == 1 ? 1.0f : -1.0f;
  // Keeps the feet from crossing. With foot 0 standing at z = 2 and the hero at 0, foot 1 goes to
  // 3. Height is rebuilt from 0, so the water offset is not added twice.
  if ((L_R == 1 && s.pos.z < o.pos.z) || (L_R == 0 && s.pos.z > o.pos.z))
    s.pos = vec3(s.pos.x, 0, o.pos.z + u) + water_offset;
  if (s.pos.x - s.old_pos.x > step_length) s.pos.x = s.old_pos.x + step_length;
  s.pos.z = mathf::clamp(s.pos.z, -3.5f, 3.5f);
  const float d = hero.x - gx;
  // The wider the gap, the faster the clock: at 30 behind the speed is 2.5 and phase 0.8 comes
  // after 0.32 seconds; at 4 behind it takes about 1.1 seconds.
  walk_speed = d > 50 ? 5.0f : d > 25 ? 2.5f : d > 15 ? 1.5f : d > 5 ? 0.9f : 0.7f;
}

// ---- body and attacks ----

void mt09_general::sword_hit_rule(bike& v, float line_z) {
  player* pl = S::PL.try_get();
  if (!pl) return;
  const player::hit_result r = pl->hit_rule(v, player::hit_variant::sword());
  if (r != player::hit_result::heart_lost && r != player::hit_result::protected_hit) return;
  v.drift_hold = 0;
  const vec3 b = v.game_object().transform.position();
  // The large factor turns the offset into a side, -1 or 1, from 0.0001 on. The bike is put 0.91
  // from the line, just outside the 0.9 reach tested in body_and_attacks: from z = 1.2 with the
  // line at 1 it goes to 1.91.
  const float t = mathf::clamp((b.z - line_z) * 10000, -1.0f, 1.0f);
  v.game_object().transform.set_position(vec3(b.x, b.y, line_z + 0.91f * t));
  v.cur_movement_angle = -25 * t;
  v.movement_angle = 45 * t;
  v.auto_drift = true;
}

void mt09_general::body_and_attacks(const vec3& hero, float dt) {
  mt09_general_skeleton* gs = _GS.try_get();
  player* pl = S::PL.try_get();
  const eng::object* f0 = step[0].GO.try_get();
  const eng::object* f1 = step[1].GO.try_get();
  if (!gs || !pl || !f0 || !f1) return;
  const vec3 p0 = f0->transform.position(), p1 = f1->transform.position();
  const vec3 m = (p0 + p1) * 0.5f;
  // Shifts the body over the standing foot: towards +z while the -z foot is lifted, and the other
  // way round. The sway peaks at 2 near phase 0.41 and swings past the middle before the step
  // ends.
  float s = sin_deg(mathf::clamp01(phase) * 220) * 2;
  if (L_R == 1) s = -s;
  const vec3 target =
      vec3(m.x, 0, m.z) + water_offset + vec3(2, -mathf::clamp(mathf::distance(p0, p1) - 8, 0.0f, 3.0f), s);
  transform().set_position(mathf::lerp(transform().position(), target, mathf::clamp01(2 * dt)));

  eng::object* hands = shadow.hends.try_get();
  const vec3 hp = hands ? hands->transform.position() : transform().position();
  eng::object* sw = sword.try_get();
  // Without a sword the attack is just the bomb place step_decision has laid, so the count is
  // refilled as soon as the hero is past this line and the walk goes on.
  if (!gs->using_sword && steps2attak <= 0) {
    if (hero.x > hp.x - 7.5f) steps2attak = gs->steps2attak;
  }
  if (gs->using_sword && steps2attak <= 0) {
    if (!pl->help.mt09_sword && hero.x > hp.x - 7.5f) {
      if (NUI_menu* nui = S::NUI.try_get())
        nui->call_plane_girl_str("kiwi_mt09_sword", NUI_menu::_plane_girl_mode::online_message,
                                 NUI_kiwi::_Atype::shock);
      pl->help.mt09_sword = true;
      if (_save_load* sl = S::SL.try_get()) sl->save_help();
    }
    const float gz = transform().position().z;
    // The lean follows the hero's lane more slowly as attak grows: at half the rate for 0.5 and
    // not at all for 1, so the line of the blow stays fixed once the sword is down.
    Zoffset = mathf::lerp(Zoffset, gz - mathf::clamp(hero.z, -3.5f, 3.5f),
                          mathf::clamp01(3 * dt * (1 - mathf::clamp01(attak))));
    _audio* au = S::AU.try_get();
    // In this range attak takes one second from 0 to 1. With the hero 3 or less ahead of the hands
    // neither branch runs and attak keeps its value.
    if (hero.x > hp.x + 3 && hero.x < hp.x + 25) {
      const float before = attak;
      attak = mathf::clamp01(attak + dt);
      if (au && before < 0.2f && attak >= 0.2f) au->play(au->KING.sword);
      if (before < 1 && attak >= 1) {
        if (au) au->play(au->KING.falling_crown_sword);
        const eng::ref<eng::object>& wave = river() ? general_sword_hit_water : general_sword_hit;
        if (eng::object* w = wave.try_get()) {
          w->transform.set_position(hp);
          restart(wave);
        }
      }
      // The sine covers 270 degrees in one blow: the hands shrink to half size at attak 1/3, are
      // back to full size at 2/3 and swell towards double size, until they are hidden at 1.
      const float k = sin_deg(attak * 270);
      if (hands) hands->transform.set_local_scale(vec3(1 - (k > 0 ? k * 0.5f : k)));
      if (sw) sw->transform.set_local_euler_angles(vec3(0, 90, 90));
      // The clamp yields exactly 1, so the comparison holds in each frame the sword stays down,
      // and a bike that steers into its line later is struck too.
      if (attak == 1) {
        if (hands) hands->transform.set_local_scale(vec3(0));
        bike* v = pl->Hero ? tovik::bbikeS(pl->Hero.try_get()) : nullptr;
        if (v && !v->god && !v->crashed() && sw &&
            mathf::abs(v->game_object().transform.position().z - sw->transform.position().z) < 0.9f)
          sword_hit_rule(*v, sw->transform.position().z);
      }
    } else if (hero.x > hp.x + 3) {
      if (au && attak == 1) au->play(au->KING.sword_up);
      attak = mathf::clamp01(attak - 0.25f * dt);
      // From 1 this takes 2 seconds. A blow that had not reached 0.5 when the hero got away ends
      // at once, and refilling the count lets the walk resume.
      if (attak < 0.5f) {
        attak = 0;
        steps2attak = gs->steps2attak;
        lay_bomb_place(20);
        if (levels* lv = S::LVLS.try_get()) lv->airbox_ground_culldown = 2;
      }
      const float k = sin_deg(attak * 270);
      if (hands) hands->transform.set_local_scale(vec3(1 - (k > 0 ? k * 0.25f : k)));
      if (sw)
        sw->transform.set_local_euler_angles(vec3(mathf::clamp((1 - attak) * 180, 0.0f, 20.0f), 90, 90));
    }
    // The count is tested again because the branch above may just have ended the attack. Height
    // runs from 101 at attak 0 down to 1 at attak 1, so a growing attak brings the sword down.
    if (steps2attak <= 0 && sw)
      sw->transform.set_position(vec3(hp.x, 101 - 100 * attak, hp.z) + water_offset);
  } else {
    if (sw) sw->transform.set_position(sword_parked);
    Zoffset = mathf::lerp(Zoffset, 0.0f, mathf::clamp01(dt));
  }
  if (eng::object* p = shadow.pelvis.try_get()) {
    const vec3 lp = p->transform.local_position();
    p->transform.set_local_position(vec3(lp.x, 0, Zoffset / 3));
  }
  if (eng::object* sp = shadow.spine.try_get()) {
    const vec3 lp = sp->transform.local_position();
    sp->transform.set_local_position(vec3(lp.x, -Zoffset / 3, 0));
  }
  if (hands) {
    const vec3 lp = hands->transform.local_position();
    hands->transform.set_local_position(vec3(lp.x, -Zoffset / 3, 0));
  }
  const vec3 g = transform().position();
  // Easing alone would leave the body behind when the steps are fast, so it is held to at most 2.5
  // behind the midpoint of the feet.
  if (g.x + 2.5f < m.x) transform().set_position(vec3(m.x - 2.5f, g.y, g.z));
}

// ---- feet ----

void mt09_general::feet(const vec3& hero, float dt) {
  for (int i = 0; i < 2; ++i) {
    _step& s = step[static_cast<std::size_t>(i)];
    eng::object* foot = s.GO.try_get();
    if (!foot) continue;
    if (i != L_R) {
      foot->transform.set_position(s.pos);
      continue;
    }
    // Splits the step: up to phase 0.25 (A = 0) only the heel lifts, up to 0.75 (A = 1) the foot
    // flies, and for the rest it stands on its target.
    const float A = 2 * phase - 0.5f;
    eng::object* heel = s.Piatka.try_get();
    if (A < 0 && heel) heel->transform.set_local_euler_angles(vec3(0, (A + 0.5f) * -60, 0));
    if (A > 0 && A < 0.5f) {
      if (eng::particle_system* ps = s.underwater2.try_get(); ps && ps->emission_rate > 0)
        ps->emission_rate = 0;
      if (A > 0.1f) {
        tint(s.underwater0, dry_tint);
        tint(s.underwater1, dry_tint);
      }
      if (heel) heel->transform.set_local_euler_angles(vec3(0, (A - 0.5f) * 60, 0));
    }
    // The landing point still drifts towards the hero's lane in this quarter of the flight; from A
    // = 0.75 on it is fixed.
    if (A > 0.5f && A < 0.75f) s.pos = mathf::lerp(s.pos, vec3(s.pos.x, 0, hero.z), mathf::clamp01(dt));
    if (A > 0) foot->transform.set_euler_angles(vec3(0, 0, -sin_deg(mathf::clamp01(A) * 360) * 30));
    // The arc would peak at 5 but is cut off at 3, so the foot travels level from about A = 0.2 to
    // 0.8.
    const vec3 at = mathf::lerp(s.old_pos, s.pos, mathf::clamp01(A)) +
                    vec3(0, mathf::clamp(sin_deg(mathf::clamp01(A) * 180) * 5, 0.0f, 3.0f), 0);
    foot->transform.set_position(at);
    if (eng::object* d = danger.try_get()) d->transform.set_position(s.pos);
    // Warns during the first half of the flight, unless the foot will land 5 or more behind the
    // hero.
    if (A > 0 && A < 0.5f && s.pos.x + 5 > hero.x) danger_alpha = 1;
  }
  if (const eng::object* p = pelvis.try_get()) {
    const vec3 pp = p->transform.position();
    if (eng::object* l = leg_L.try_get()) l->transform.set_position(pp + vec3(0, 0, pelvis_height));
    if (eng::object* r = leg_R.try_get()) r->transform.set_position(pp - vec3(0, 0, pelvis_height));
  }
}

void mt09_general::marker(float dt) {
  // danger_alpha is 0 or 1 here, so the fade runs at 6 a second in either direction and is
  // complete in a sixth of a second.
  danger_alpha_go = mathf::clamp01(danger_alpha_go + dt * (2 * danger_alpha - 1) * 6);
  eng::object* d = danger.try_get();
  if (!d) return;
  player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  if (pl && hv && !pl->help.king_foot && danger_alpha_go > 0.9f &&
      hv->transform.position().x < d->transform.position().x + 2)
    pl->help.king_foot = true;
  tint(danger_mr, eng::color(0.95f, 0.05f, 0, 0.4f * danger_alpha_go));
  // A sawtooth: six times a second the marker shrinks from 1.2 to 1 and jumps back. The sign on y
  // below mirrors it for foot 1.
  const float c = 6 * eng::time::now();
  const float r = 1.2f - 0.2f * (c - std::floor(c));
  d->transform.set_local_scale(vec3(r, r * (1 - 2 * static_cast<float>(L_R)), r));
}

// ---- the first run's exit ----

void mt09_general::help_fin_miss() {
  if (_audio* au = S::AU.try_get()) au->play(au->KING.laught);
  NUI_menu* nui = S::NUI.try_get();
  if (nui)
    nui->call_plane_girl_str("kiwi_mt09_end", NUI_menu::_plane_girl_mode::online_message,
                             NUI_kiwi::_Atype::passion);
  pool* po = S::POOL.try_get();
  const eng::object* rig = S::cam_root.try_get();
  const vec3 c = rig ? rig->transform.position() : transform().position();
  if (po) po->add_plane_shadow(c, 60);
  if (nui) {
    nui->close_elements(nui->elements.ene_lifes);
    nui->slomo_timer = 1;
  }
  if (player* pl = S::PL.try_get()) pl->rate.later = false;
  if (_save_load* sl = S::SL.try_get()) sl->save_rate();
  if (levels* lv = S::LVLS.try_get()) lv->next_mission(false);
  // The changes go to the general held by the pool, and to this one only if there is none. It
  // stops walking, and its head shakes for as long as pain takes to fade.
  mt09_general* g = po ? po->general.try_get() : this;
  if (!g) g = this;
  g->pain = 1;
  g->active = false;
  if (po) {
    po->add_short_boost(vec3(c.x + 15, 0, eng::random::range(-2.5f, 2.5f)), false);
    po->add_short_boost(vec3(c.x + 30, 0, eng::random::range(-2.5f, 2.5f)), false);
  }
}

// ---- ground marks ----

void mt09_general::late_update() {
  // Uses the positions update has just set. The shadow's height is fixed, so it stays flat on the
  // road while the body sways and sinks.
  const vec3 g = transform().position();
  if (eng::object* r = shadow.GO.try_get()) r->transform.set_position(vec3(g.x, 0.05f, g.z));
  const eng::object* f0 = step[0].GO.try_get();
  const eng::object* f1 = step[1].GO.try_get();
  const float wy = water_offset.y;
  if (eng::object* m = shadow.step_r.try_get(); m && f0) {
    // The mark slides forward as the foot rises: 0.5 ahead when planted, 2 ahead at a height of 3.
    // The last term cancels the river offset, so a foot standing in water gets 0.5 as well.
    const vec3 p = f0->transform.position();
    m->transform.set_position(vec3(p.x + 0.5f * p.y + 0.5f - 0.5f * wy, 0.05f, p.z));
  }
  if (eng::object* m = shadow.step_l.try_get(); m && f1) {
    const vec3 p = f1->transform.position();
    m->transform.set_position(vec3(p.x + 0.5f * p.y + 0.5f - 0.5f * wy, 0.07f, p.z - 0.3f));
  }
}

}  // namespace game
