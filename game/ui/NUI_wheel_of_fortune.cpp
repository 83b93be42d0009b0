/*
 * Runs a wheel that one tap starts and a second tap stops, then starts the ride with the prize.
 * shot holds the stage: 0 waiting or spinning, 1 stopping, 2 a short pause on the result, 3
 * finished. speed serves as the clock of each stage, and below 0 it means the wheel still waits
 * for its first tap. The second tap fixes the sector in new_i, and everything after it, from the
 * easing of the drum to the prize, reads that value.
 */
#include "game/ui/NUI_wheel_of_fortune.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/analytic.h"
#include "game/vehicles/biker.h"

namespace game {

using eng::mathf;
using mode = NUI_menu::_plane_girl_mode;
using mood = NUI_kiwi::_Atype;

namespace {

void say(const char* key, mode m, mood md) {
  if (NUI_menu* nui = S::NUI.try_get()) nui->call_plane_girl_str(key, m, md);
}

bool help_given() {
  const player* pl = S::PL.try_get();
  // No player counts as help not given, so the hints are spoken.
  return pl && pl->help.wof;
}

}  // namespace

// ---- sectors ----

int NUI_wheel_of_fortune::sector_of(float angle) { return static_cast<int>((angle + 30) / 60); }

NUI_wheel_of_fortune::prize NUI_wheel_of_fortune::prize_of(int sector) {
  switch (sector) {
    // Both are the same sector: 10 degrees gives 0, while 345 gives (345 + 30) / 60 = 6. The odd
    // sectors fall through to a miss.
    case 0:
    case 6:
      return prize::life;
    case 2:
      return prize::gun;
    case 4:
      return prize::megabomb;
    default:
      return prize::miss;
  }
}

std::string_view NUI_wheel_of_fortune::result_word(prize p) {
  switch (p) {
    case prize::life:
      return "life";
    case prize::gun:
      return "gun";
    case prize::megabomb:
      return "megabomb";
    case prize::miss:
      break;
  }
  return "-miss-";
}

// ---- frame ----

void NUI_wheel_of_fortune::on_disable() { switched_on_ = false; }

void NUI_wheel_of_fortune::switch_on() {
  switched_on_ = true;
  if (_audio* au = S::AU.try_get()) au->play(au->FX.throwing);
  // A multiple of 60 puts the drum on the centre of a sector.
  ang = 60.0f * static_cast<float>(eng::random::range(0, 6));
  // Equal at the start, so the first frame of the spin does not count as a sector change.
  old_i = new_i = sector_of(ang);
  set_drum(ang);
  if (eng::object* p = shotPRT.try_get()) p->set_active(false);
  counter_offset = 0;
  shot = 0;
  set_blur(0);
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(eng::vec3(rest_scale));
  // Has to be below 0, since the first tap is accepted only then.
  speed = -0.5f;
  if (!help_given()) say("kiwi_wof_start", mode::online_hold, mood::simple);
}

void NUI_wheel_of_fortune::update() {
  NUI_elements* nel = NEL.try_get();
  if (!nel) return;
  // The switch-on waits for a real opening: the scene's own start-up switches every object on once.
  if (!switched_on_) {
    if (!nel->status) return;
    switch_on();
  }
  // Taps and motion wait until the screen has come in almost fully.
  if (nel->phase <= 0.99f) return;
  const float dt = eng::time::unscaled_delta_time();
  const bool touch = eng::input::get_mouse_button_down(0);

  if (touch && shot == 0 && speed < 0) {
    if (!help_given()) say("kiwi_wof_shot", mode::online_hold, mood::passion);
    if (_audio* au = S::AU.try_get()) au->play(au->WOF.start);
    if (NUI_elements* t = TAP.try_get()) {
      t->status = false;
      // The touch that starts the wheel is also passed to spin in this frame. spin wants a TAP
      // phase above 0.5 to stop, so the zero here keeps one tap from doing both.
      t->phase = 0;
      t->game_object().set_active(false);
    }
    speed = 0.01f;
  }
  if (shot == 0 && speed > 0)
    spin(dt, touch);
  else if (shot == 1 && nel->status)
    stop(dt);
  else if (shot == 1)
    return;  // a stopping wheel freezes while its screen is going
  else if (shot == 2)
    stopped(dt);
  else if (shot == 0)
    set_blur(0);
}

void NUI_wheel_of_fortune::spin(float dt, bool touch) {
  // Gains 5 a second, so full speed comes after about a fifth of a second.
  speed = mathf::clamp(speed + 5 * dt, -1.0f, 1.0f);
  ang = mathf::repeat(ang + 500 * StartCur.evaluate(speed) * dt, 360);
  set_drum(ang);
  counter_offset = mathf::clamp01(counter_offset - 5 * dt);
  new_i = sector_of(ang);
  if (new_i != old_i) {
    // One click a sector: the passage from 6 to 0 is the same sector.
    if (new_i != 0)
      if (_audio* au = S::AU.try_get()) au->play(au->WOF.click);
    // Knocks the pointer up by 0.15; it settles again within a fifth of a second unless the next
    // sector knocks it first.
    counter_offset = 1;
  }
  old_i = new_i;
  if (eng::object* c = counter.try_get())
    c->transform.set_local_position(eng::vec3(0, 0.15f * counter_offset, 0));
  NUI_elements* tap = TAP.try_get();
  // The tap marker comes back only at full speed, so the wheel cannot be stopped while it is still
  // gathering pace.
  if (speed > 0.99f && tap && !tap->status) {
    tap->game_object().set_active(true);
    tap->status = true;
  }
  if (touch && tap && tap->phase > 0.5f) {
    // The sector is the one under the pointer now: there is no draw at the stop.
    counter_offset = 1;
    shot = 1;
    // Cleared and saved at the tap, before the stopping animation and the prize.
    if (levels* lv = S::LVLS.try_get()) lv->start_from_wheel_of_fortune = false;
    if (_save_load* sl = S::SL.try_get()) sl->save_start_from();
  }
  set_blur(0.5f * mathf::clamp01(StartCur.evaluate(speed)));
}

void NUI_wheel_of_fortune::stop(float dt) {
  // Sector 6 aims at 360 and not at 0, so a drum at 345 eases on by 15 degrees and does not turn
  // back through the whole circle.
  ang = mathf::lerp(ang, 60.0f * static_cast<float>(new_i), 5 * dt);
  speed = mathf::clamp01(speed - 2 * dt);
  // The swing is added for drawing only and stays out of ang, so it does not disturb the easing.
  set_drum(ang - 45 * EndCur.evaluate(speed));
  counter_offset = mathf::clamp01(counter_offset - 5 * dt);
  if (eng::object* c = counter.try_get())
    c->transform.set_local_position(eng::vec3(0, 0.15f * counter_offset, 0));
  // The blur starts at 0.5 and is gone once speed falls to 0.875.
  set_blur(0.5f * mathf::clamp01(8 * speed - 7));
  // clamp01 ends on exactly 0, so the result below is handled once, before shot moves on.
  if (speed != 0) return;
  _audio* au = S::AU.try_get();
  if (prize_of(new_i) == prize::miss) {
    if (au) au->play(au->WOF.hit_null);
    if (!help_given()) {
      say("kiwi_wof_null", mode::online_short, mood::ooy);
      analytic::wheel_of_fortune(result_word(prize::miss));
    }
  } else {
    if (au) au->play(au->WOF.hit_success);
    say("kiwi_wof_success", mode::online_short, mood::smile);
  }
  // Set after the hint above has read it; the other way round, a first miss would pass without its
  // line.
  if (player* pl = S::PL.try_get()) {
    pl->help.wof = true;
    if (_save_load* sl = S::SL.try_get()) sl->save_help();
  }
  if (eng::object* p = shotPRT.try_get()) p->set_active(true);
  // speed now times the pause: from 0.2 to 1 at 2 a second is 0.4 seconds.
  speed = 0.2f;
  shot = 2;
  if (NUI_elements* t = TAP.try_get()) t->status = false;
}

void NUI_wheel_of_fortune::stopped(float dt) {
  set_blur(0);
  speed = mathf::clamp01(speed + 2 * dt);
  // The curve is read backwards as speed rises, ending at its value for 0; a miss leaves the scale
  // alone.
  if (prize_of(new_i) != prize::miss)
    if (eng::object* r = root.try_get())
      r->transform.set_local_scale(eng::vec3(rest_scale) - eng::vec3(70) * EndCur.evaluate(1 - speed));
  if (speed != 1) return;
  // No branch of update handles 3, so the run starts once; switch_on brings shot back to 0.
  shot = 3;
  start_run();
}

void NUI_wheel_of_fortune::start_run() {
  if (NUI_elements* nel = NEL.try_get()) nel->status = false;
  player* pl = S::PL.try_get();
  if (pl) pl->ride_off();
  if (NUI_menu* nui = S::NUI.try_get()) nui->open_game();
  // Comes after ride_off and open_game, so nothing they set up can overwrite the prize.
  give_prize();
  if (levels* lv = S::LVLS.try_get()) lv->airbox("reset");
}

void NUI_wheel_of_fortune::give_prize() {
  const prize p = prize_of(new_i);
  // A miss leaves before the score label and the report.
  if (p == prize::miss) return;
  player* pl = S::PL.try_get();
  pool* po = S::POOL.try_get();
  const char* key = "score_life";
  switch (p) {
    case prize::life:
      // The life is placed at the hero's bike, so it needs both the bike and the pool.
      if (const eng::object* v = pl ? pl->HeroBikeT.try_get() : nullptr)
        if (po) po->add_life(v->transform.position());
      break;
    case prize::gun:
      key = "score_gun";
      if (biker* b = pl ? pl->Hero_biker.try_get() : nullptr) {
        b->enable_gun = true;
        if (eng::object* w = b->weapon.try_get()) w->transform.set_local_scale(eng::vec3(2.5f));
      }
      break;
    case prize::megabomb:
      key = "score_megabomb";
      if (pl) pl->upgrades.cur_megabomb = true;
      break;
    case prize::miss:
      break;
  }
  if (po) {
    const localization* loc = S::LOC.try_get();
    // Without a localization object the key itself is shown.
    po->add_addscore(loc ? loc->find_string(key) : std::string(key), 45);
  }
  analytic::wheel_of_fortune(result_word(p));
}

void NUI_wheel_of_fortune::set_drum(float angle) {
  if (eng::object* d = baraban.try_get()) d->transform.set_local_euler_angles(eng::vec3(0, 0, angle));
}

void NUI_wheel_of_fortune::set_blur(float alpha) {
  if (eng::mesh_renderer* r = MR.try_get()) {
    // The property is looked up on the first call and the id is kept for later frames.
    static const int tint = eng::shader::property_to_id("_TintColor");
    r->material().set_color(tint, eng::color(0, 0, 0, alpha));
  }
}

}  // namespace game
