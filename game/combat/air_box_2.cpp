/*
 * Runs a supply box through its stages from update(): it waits ahead of the hero, is dropped on a
 * parachute, lands on road or water, and gives its content when the hero comes close. The stage is
 * held in active, in whether parasuit is set, in whether the water object is shown, and in
 * content_null with take. realize_content() runs once, on contact, and the box then shrinks
 * towards the hero and switches itself off. Shared game objects are looked up each frame, and a
 * missing one skips its part.
 */
#include "game/combat/air_box_2.h"

#include <cmath>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/fire_speed_up.h"

namespace game {
namespace {

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

bool shown(const eng::ref<eng::object>& r) {
  const eng::object* o = r.try_get();
  return o && o->active_self();
}

}  // namespace

// An empty key means that no score label appears when the box is taken.
std::string_view air_box_2::text_key(_content c) {
  switch (c) {
    case _content::life:
      return "score_life";
    case _content::xxl:
      return "score_xxl";
    case _content::weapon:
      return "score_gun";
    case _content::shield:
      return "score_shield";
    case _content::fireball:
      return "score_fireball";
    case _content::megabomb:
      return "score_megabomb";
    case _content::miss_point:
    case _content::shop:
    case _content::shield_SUP:
      return {};
  }
  return {};
}

// The resting height: half a unit lower on a river, and road level when there is no level object.
float air_box_2::minY() const {
  const levels* lv = S::LVLS.try_get();
  return lv && lv->cur_zone_type == levels::zones_types::river ? -0.5f : 0.0f;
}

void air_box_2::start() {
  set_on(water, false);
  // Drawn once per pooled box, so the same box spins the same way at every drop.
  RA = eng::random::range(-100.0f, 100.0f);
}

void air_box_2::update() {
  const float dt = eng::time::delta_time();
  const float t = eng::time::now();
  eng::transform& tr = transform();
  pool* p = S::POOL.try_get();
  player* pl = S::PL.try_get();
  eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  const bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
  // A missing bike counts as wrecked, so the box can then be neither pointed out nor taken.
  const bool wrecked = !hb || hb->crashed();

  // More than 15 units behind the camera root, the box switches itself off, taken or not.
  if (const eng::object* cr = S::cam_root.try_get(); cr && tr.position().x + 15 < cr->transform.position().x)
    game_object().set_active(false);

  if (active) {
    // The parachute doubles as the falling state: the box sinks, sways and spins only while
    // parasuit is set, and clearing it on landing ends this branch.
    if (eng::object* chute = parasuit.try_get()) {
      eng::vec3 pos = tr.position();
      pos.y -= fall_speed * dt;
      if (eng::object* r = root.try_get())
        r->transform.set_local_euler_angles(eng::vec3(270 + 5 * std::sin(5 * t), 0, 0));
      eng::vec3 e = tr.euler_angles();
      e.y += RA * dt;
      tr.set_euler_angles(e);
      if (pos.y < minY()) {
        // Clamped because a frame's step can overshoot: from 0.05 with a fall of 0.1, y would end
        // at -0.05 on the road.
        pos.y = minY();
        chute->transform.set_parent(nullptr, true);
        parasuit = nullptr;
        if (eng::object* r = root.try_get()) r->transform.set_local_euler_angles(eng::vec3(270, 0, 0));
        // minY() returns -0.5 or 0, so this threshold picks out the river. Showing the water
        // object also starts the floating branch below.
        if (water && minY() < -0.4f) set_on(water, true);
      }
      tr.set_position(pos);
    }
    if (shown(water)) {
      const eng::vec3 pos = tr.position();
      // Eases from the landing height of -0.5 to a bob between -0.9 and -0.6, which avoids a jump
      // at touchdown.
      const eng::vec3 to(pos.x, 0.15f * std::sin(3 * t) - 0.75f, pos.z);
      tr.set_position(eng::mathf::lerp(pos, to, 5 * dt));
      if (eng::object* r = root.try_get())
        r->transform.set_local_euler_angles(eng::vec3(270 + 5 * std::sin(5 * t), 5 * std::cos(2.5f * t), 0));
    }
  } else if (hero && tr.position().x < hero->transform.position().x + 15) {
    // Coming into view: the passing plane drops it from height 5.
    const eng::vec3 pos = tr.position();
    if (p)
      p->add_plane_shadow(eng::vec3(pos.x, 0, pos.z),
                          static_cast<float>(eng::random::range_inclusive(0, 359)));
    // Set once, so the plane shadow, the random heading and the parachute are not repeated on
    // later frames.
    active = true;
    tr.set_position(eng::vec3(pos.x, 5, pos.z));
    // One of four diagonal headings: 45, 135, 225 or 315 degrees.
    tr.set_euler_angles(
        eng::vec3(0, 45.0f + 90.0f * static_cast<float>(eng::random::range_inclusive(0, 3)), 0));
    if (p)
      if (eng::object* chute = p->get_parasuit()) {
        // The box has already been moved to its drop height, so the parachute starts there too; as
        // a child it then follows the fall and the spin.
        chute->transform.set_position(tr.position());
        chute->transform.set_parent(&tr, true);
        parasuit = chute;
      }
  }

  if (hero && pl && !pl->help.airbox && !wrecked && tr.position().x < hero->transform.position().x + 8) {
    // The first box ever that comes near a running hero is pointed out, taken or not.
    if (p) p->get_help_arrow(tr.position(), eng::vec3(0, 0.5f, 0), nullptr);
    pl->help.airbox = true;
  }

  if (!content_null && hero && !wrecked) {
    const eng::vec3 a = hero->transform.position(), b = tr.position();
    // Height is left out, so a box still in the air can be taken from below: an offset of (0.6, 4,
    // 0.8) counts as distance 1.
    if (std::hypot(a.x - b.x, a.z - b.z) < take_range) {
      realize_content();
      // Stops the content from being given again next frame and lets the take animation below
      // begin in this one.
      content_null = true;
    }
  }

  // Does not test wrecked, so a crash right after the pickup does not stop the animation.
  if (content_null && take > 0 && hero) {
    // Falls by 3 per second, so a take of 1 lasts a third of a second.
    take = eng::mathf::clamp(take - 3 * dt, 0.0f, 1.0f);
    if (eng::object* r = root.try_get()) {
      const eng::vec3 to = hero->transform.position() + eng::vec3(0, 0.5f, 0);
      // The factor is positive only once take is below 0.7, so the pull towards the hero starts
      // late and grows. At dt 0.02 and take 0.2 it covers 20 * 0.02 * 0.5 = 0.2 of the gap.
      r->transform.set_position(eng::mathf::lerp(r->transform.position(), to, 20 * dt * (0.7f - take)));
      r->transform.set_local_scale(eng::vec3(tovik::Berp01(take)));
    }
    if (take <= 0) {
      if (content == _content::shop)
        if (NUI_menu* nui = S::NUI.try_get()) nui->open_shop();
      game_object().set_active(false);
    }
  }
}

void air_box_2::realize_content() {
  if (_audio* au = S::AU.try_get()) au->play_speed(au->SPECIAL.take_airbox, 1.5f);
  pool* p = S::POOL.try_get();
  player* pl = S::PL.try_get();
  levels* lv = S::LVLS.try_get();
  const eng::vec3 at = transform().position();
  switch (content) {
    case _content::life:
      if (p) p->add_life(at);
      break;
    case _content::xxl:
      // Assigned, not added: a second box restarts the timer at 15 rather than stacking. The
      // shield below works the same way with 10.
      if (lv) lv->xxl_head_timer = 15;
      break;
    case _content::miss_point:
      if (p) p->add_miss_point(eng::vec3(at.x, 0, at.z));
      break;
    case _content::shop:
      break;  // the shop opens when the take animation ends
    case _content::weapon:
      if (biker* b = pl ? pl->Hero_biker.try_get() : nullptr) {
        b->enable_gun = true;
        if (eng::object* w = b->weapon.try_get()) w->transform.set_local_scale(eng::vec3(2.5f));
      }
      break;
    case _content::shield:
      if (pl) pl->Hero_shield_active = 10;
      break;
    case _content::fireball:
      if (bike* hb = pl ? pl->Hero_bike.try_get() : nullptr) {
        // A bike that already has a fire effect keeps it; otherwise it takes the pool's one, which
        // is told which bike it belongs to. Either way the effect is switched on below, so a
        // repeat box starts it again.
        if (p && !hb->cur_speed_up_fire) {
          hb->cur_speed_up_fire = p->fire_speedUP;
          if (eng::object* f = p->fire_speedUP.try_get())
            if (fire_speed_up* fx = f->get_component<fire_speed_up>()) fx->HB = hb;
        }
        if (eng::object* f = hb->cur_speed_up_fire.try_get()) f->set_active(true);
        hb->cur_speed_UP = 0;
        hb->speed_UP = 3;
        hb->culldown_color = eng::color(3.01f, 3.01f, 3.01f, 3.01f);
      }
      break;
    case _content::megabomb:
      if (pl) pl->upgrades.cur_megabomb = true;
      break;
    case _content::shield_SUP:
      if (p) p->add_short_boost(eng::vec3(at.x, 0, at.z), false);
      break;
  }
  const std::string_view key = text_key(content);
  if (!key.empty() && p) {
    const localization* loc = S::LOC.try_get();
    // Without a localization object the key itself is shown with a dollar sign, for example
    // "$score_life".
    p->add_addscore(loc ? loc->find_string(key) : "$" + std::string(key), 45);
  }
}

}  // namespace game
