// The general beaten: its collapse, the crown it drops and the end of its mission.
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/get_string.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt09_general.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace game {

using eng::mathf;
using eng::vec3;

namespace {

// fmod keeps the sign of its argument, so a negative remainder is moved up: -10 becomes 350.
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

NUI_elements* take_crown_item(std::size_t i) {
  NUI_menu* nui = S::NUI.try_get();
  return nui && i < nui->elements.take_crown.size() ? nui->elements.take_crown[i].try_get() : nullptr;
}

void show(NUI_elements* e) {
  if (!e) return;
  e->game_object().set_active(true);
  e->status = true;
}

// The counter may be either of two widget types; one of another type is left unchanged.
void crown_count_text(int crowns) {
  NUI_menu* nui = S::NUI.try_get();
  if (!nui || nui->crown_counters.size() < 2) return;
  eng::component* c = nui->crown_counters[1].try_get();
  const std::string text = "= " + std::to_string(crowns);
  if (auto* gs = dynamic_cast<get_string*>(c))
    gs->set_ID({"$" + text});
  else if (auto* t = dynamic_cast<eng::ui_text*>(c))
    t->set_text(text);
}

photo* photo_card() {
  photocam* pc = S::PC.try_get();
  return pc ? pc->P.try_get() : nullptr;
}

}  // namespace

// Has to follow every move of the crown, since the parts are placed in world space. With the crown
// at height 12 the reflection lies at -12; the shadow and particles keep their own height near the
// road, and the glint sits 10 units from the crown along the camera's vector.
void mt09_general::place_crown_parts() {
  eng::object* c = big_crown.GO.try_get();
  if (!c) return;
  const vec3 p = c->transform.position();
  if (eng::object* r = big_crown.reflect.try_get()) r->transform.set_position(vec3(p.x, -p.y, p.z));
  if (eng::mesh_renderer* s = big_crown.shadow.try_get())
    s->game_object().transform.set_position(vec3(p.x, 0.1f, p.z));
  if (eng::object* pr = big_crown.prts.try_get()) pr->transform.set_position(vec3(p.x, 1, p.z));
  if (eng::object* sp = big_crown.glint.try_get()) {
    const my_camera* cam = S::cam_root_s.try_get();
    sp->transform.set_position(p + 10.0f * (cam ? cam->wiev_vec : vec3(0, 0, -1)));
  }
}

// Called each frame once no lives are left. The first frame sets the scene; after that a general
// without a crown lies there until the hero has left it behind, while one with a crown runs
// crown_fall and then crown_rise. The wobble goes on top for as long as pain is above 0.
void mt09_general::defeat(float dt) {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  mt09_general_skeleton* gs = _GS.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (lv) {
    lv->airbox_ground_culldown = 2;
    lv->cur_lvl_speed = 5.5f;
  }
  if (po && v) po->crash_walls_point(v->game_object().transform.position(), 4);

  eng::object* small = shadow.crown.try_get();
  eng::object* head = shadow.head.try_get();
  // The small crown's parent serves as the flag: taking it off the head below makes this false
  // from the next frame on, until restart_general hangs it back.
  const bool first = small && head && small->transform.parent() == &head->transform;
  const bool crown = gs && gs->using_crown;
  eng::object* bc = big_crown.GO.try_get();

  if (first) {
    if (lv) lv->flight_bonus_mission = true;
    small->transform.set_parent(&transform(), true);
    small->transform.set_local_scale(vec3(0.01f));
    if (bc) {
      bc->transform.set_position(vec3(transform().position().x + 25, 50, 0));
      bc->set_active(true);
    }
    tovik::add_cur_score("kill_general");
    if (v) {
      v->god_culldown = 1;
      v->culldown_color = eng::color::white();
    }
  } else if (!crown) {
    // Set anew each frame, so neither the wobble nor the bike's countdown runs out before the
    // general lies 25 behind.
    pain = 1;
    if (v) {
      v->god_culldown = 1;
      v->culldown_color = eng::color::white();
    }
    if (hero && transform().position().x < hero->transform.position().x - 25) {
      if (lv) lv->meteor_wait_timer = 25;
      if (pl) {
        pl->flight_checkpoint_timer = 0.25f;
        pl->check_checkpoint_type = player::_CPtype::flight;
        pl->cur_stat.skulls += 1;
        pl->rate.later = false;
      }
      if (NUI_menu* nui = S::NUI.try_get()) nui->close_elements(nui->elements.ene_lifes);
      if (_save_load* sl = S::SL.try_get()) sl->save_rate();
      if (lv) lv->next_mission(false);
      game_object().set_active(false);
      return;
    }
  } else if (crown_fall_phase <= 1) {
    crown_fall(dt);
  }
  // Tested apart from the chain above: a tap in crown_fall lifts the phase to 1.01, and the rise
  // then starts in the same frame.
  if (!first && crown && crown_fall_phase > 1) crown_rise(dt);
  if (pain > 0) wobble(dt);
}

// A timeline over crown_fall_phase: impact past 0.3, the count on screen past 0.4, the crown added
// past 0.5, the tap accepted past 0.6. From -0.25 at 0.2 a second these come after 2.75, 3.25,
// 3.75 and 4.25 seconds. At 1 the phase stops and waits for the tap.
void mt09_general::crown_fall(float dt) {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  NUI_menu* nui = S::NUI.try_get();
  pain = 1;
  // controlable goes off here, so the open elements are closed once, before the crown's own are
  // shown; closing them each frame would take those away too.
  if (pl && pl->controlable) {
    if (nui) nui->elements_close_all();
    pl->controlable = false;
  }
  crown_fall_phase = mathf::clamp(crown_fall_phase + 0.2f * dt, -1.0f, 1.0f);
  eng::object* bc = big_crown.GO.try_get();
  if (bc && v) {
    const float yaw = bc->transform.euler_angles().y;
    // Tied to the bike's x, so the crown comes down 1 ahead of the hero even while the bike still
    // rolls.
    bc->transform.set_position(
        vec3(v->game_object().transform.position().x + 1, crown_fall_curve_y.evaluate(crown_fall_phase), 0));
    bc->transform.set_euler_angles(vec3(270, wrap360(yaw + dt * crown_fall_phase * 10), 0));
  }
  place_crown_parts();
  eng::object* prts = big_crown.prts.try_get();
  if (crown_fall_phase > 0.3f) {
    // Particles that are still off mark the first frame past 0.3; switching them on below keeps
    // the sound, the shake and the shot from repeating.
    if (prts && !prts->active_self()) {
      if (_audio* au = S::AU.try_get()) au->play(au->KING.falling_crown_sword);
      if (my_camera* cam = S::cam_root_s.try_get()) cam->shake.phase = 1;
      if (pl) crown_count_text(tovik::decod(pl->crown_count));
      if (photocam* pc = S::PC.try_get()) pc->prepare_shot("crown");
    }
    if (prts) prts->set_active(true);
  }
  // The shadow appears at phase 0.06 and has its full alpha of 0.25 from 0.26 on, just before the
  // impact.
  if (eng::mesh_renderer* s = big_crown.shadow.try_get())
    s->material().set_color("_TintColor",
                            eng::color(0, 0, 0, 0.25f * mathf::clamp01(5 * crown_fall_phase - 0.3f)));
  if (v) {
    const float vz = v->game_object().transform.position().z;
    if (!v->auto_drift) {
      v->drift_hold = 0;
      v->movement_angle = vz > 0 ? 45.0f : -45.0f;
    }
    if (mathf::abs(vz) < 0.5f && crown_fall_phase > 0) v->movement_enable = false;
  }
  if (crown_fall_phase > 0.4f) show(take_crown_item(1));
  if (crown_fall_phase > 0.5f) {
    NUI_elements* e0 = take_crown_item(0);
    // An inactive item 0 means the crown is not counted yet, and show(e0) below closes that gate.
    // The count is raised and saved here, before the tap, so it does not depend on the tap.
    if (e0 && !e0->game_object().active_self()) {
      if (_audio* au = S::AU.try_get()) au->play(au->GUI.crown_plus);
      if (pl) {
        pl->crown_count += 1;
        if (_save_load* sl = S::SL.try_get()) sl->save_crowns_upgrades();
      }
      show(take_crown_item(2));
      if (pl) crown_count_text(tovik::decod(pl->crown_count));
      if (NUI_elements* e1 = take_crown_item(1)) e1->press_this();
    }
    show(e0);
  }
  // The card is what the tap takes the crown through: should it be missing at the crown's rest (its shot
  // failed, or a screen hid it), it is asked for again, so the crown never waits for ever.
  if (crown_fall_phase >= 1 && !crown_waits_for_tap())
    if (photocam* pc = S::PC.try_get(); pc && !(pc->mode == "crown" && pc->shot_delay > 0))
      pc->prepare_shot("crown");
  if (pl && pl->press && crown_fall_phase > 0.6f && crown_waits_for_tap()) {
    if (photo* card = photo_card()) card->hide_photo();
    if (crown_fall_phase < 1.01f)
      if (_audio* au = S::AU.try_get()) au->play(au->GUI.take_crown);
    // A tap at 0.7 skips the rest of the fall. The value lies above the 1 that defeat tests, so
    // crown_fall is not entered again.
    crown_fall_phase = 1.01f;
    if (NUI_elements* e0 = take_crown_item(0)) {
      e0->press_this();
      e0->status = false;
    }
    if (NUI_elements* e1 = take_crown_item(1)) e1->status = false;
  }
}

// A missing card counts as not waiting, which is what makes crown_fall ask for a new shot.
bool mt09_general::crown_waits_for_tap() const {
  const photo* card = photo_card();
  return card && card->show;
}

void mt09_general::crown_rise(float dt) {
  crown_fall_phase = mathf::clamp(crown_fall_phase + dt, 1.0f, 2.1f);
  if (eng::object* bc = big_crown.GO.try_get()) {
    bc->transform.set_position(bc->transform.position() + vec3(0, dt, 0));
    const float s1 = crown_fall_curve_scale.evaluate(crown_fall_phase - 1);
    const float s2 = crown_fall_curve_scale.evaluate(crown_fall_phase - 1.05f);
    bc->transform.set_local_scale(vec3(s1, s1, s2));
    const float yaw = bc->transform.euler_angles().y;
    // The spin speeds up from 14.5 degrees a second at phase 1.01 to 505 at 2.1.
    bc->transform.set_euler_angles(vec3(270, wrap360(yaw + dt * (45 * crown_fall_phase - 44) * 10), 0));
  }
  place_crown_parts();
  // The clamp stops at this very value, about 1.1 seconds after the tap. Switching the object off
  // ends its updates, so the crown action is called once.
  if (crown_fall_phase >= 2.1f) {
    if (levels* lv = S::LVLS.try_get()) lv->new_crown_action();
    game_object().set_active(false);
  }
}

// Pelvis and hends add to their pose each frame, so the body sinks further out of shape until
// restart_general restores it. The head is drawn to a jittering target instead and stays near it.
void mt09_general::wobble(float dt) {
  using eng::random;
  if (eng::object* p = shadow.pelvis.try_get()) {
    const float r1 = random::range(1.0f, 2.0f), r2 = random::range(1.0f, 2.0f);
    p->transform.set_local_position(p->transform.local_position() + vec3(r1, 0, -r2) * dt);
    p->transform.set_local_euler_angles(p->transform.local_euler_angles() +
                                        vec3(0, random::range(10.0f, 20.0f), 0) * dt);
  }
  if (eng::object* h = shadow.hends.try_get()) {
    h->transform.set_local_position(h->transform.local_position() + vec3(0, -0.25f, 0.25f) * dt);
    h->transform.set_local_euler_angles(h->transform.local_euler_angles() - vec3(0, 0, 8) * dt);
  }
  if (eng::object* head = shadow.head.try_get()) {
    const vec3 want(random::range(-1.0f, 1.0f) * 0.15f - 3.2f, random::range(-1.0f, 1.0f) * 0.05f + 0.15f, 0);
    head->transform.set_local_position(
        mathf::lerp(head->transform.local_position(), want, mathf::clamp01(10 * dt)));
    const vec3 e = head->transform.local_euler_angles();
    const float k = mathf::clamp01(5 * dt);
    // lerp_angle takes the shorter way round, so a head angle read as 350 goes on through 360 to 0
    // and not back through 180.
    head->transform.set_local_euler_angles(vec3(mathf::lerp_angle(e.x, 0.0f, k),
                                                mathf::lerp_angle(e.y, 0.0f, k),
                                                mathf::lerp_angle(e.z, random::range(0.0f, 40.0f), k)));
  }
}

}  // namespace game
