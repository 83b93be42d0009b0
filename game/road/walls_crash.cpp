/*
 * Plays a wall's breaking from the single countdown crash, which sets the scale, the moment of the
 * debris and the end. Enabling plays the sound, and the update that finds crash at exactly 1
 * launches the debris; crash_this sets its own stage and launches the debris itself. Both ways
 * then share update, which sinks the wall and at last switches the object off.
 */
#include "game/road/walls_crash.h"

#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/road_dressing.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

// The walls' shared tint, or the debris system's own colour when the run has no walls material.
eng::color wall_tint(const eng::particle_system* ps) {
  const levels* lv = S::LVLS.try_get();
  if (lv && lv->walls_material && lv->walls_material->has_property("_TintColor"))
    return lv->walls_material->get_color("_TintColor");
  return ps ? ps->start_color.min : eng::color::white();
}

}  // namespace

eng::object* walls_crash::child(int i) const {
  const eng::transform& t = game_object().transform;
  return i < t.child_count() ? &t.child(i)->game_object() : nullptr;
}

void walls_crash::find_parts() {
  // PS doubles as the found mark, so the calls from update and crash_this cost little and also
  // work before start has run.
  if (PS.try_get()) return;
  if (eng::object* d = child(0)) PS = d->get_component<eng::particle_system>();
  MC = game_object().get_component<eng::collider>();
}

void walls_crash::start() { find_parts(); }

void walls_crash::on_enable() {
  _audio* au = S::AU.try_get();
  // A nonzero cooldown mutes this wall, so several walls broken at once give one sound.
  if (!au || au->wall_crash_cull_down != 0) return;
  // A fireball breaking walls in a mission that counts them rises in pitch with each wall.
  const player* pl = S::PL.try_get();
  const bike* hero = pl ? pl->Hero_bike.try_get() : nullptr;
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  // -1 stands for no mission and fails the pitch > 0 test, which leaves the plain crash sound.
  const float pitch = m ? m->fire_wall_pitch() : -1.0f;
  if (hero && hero->speed_UP > 0 && hero->culldown_color.r > 3 && pitch > 0)
    au->play_speed(au->FX.wall_flame, pitch);
  else
    au->play_rnd(au->FX.wall_crash);
  au->wall_crash_cull_down = 1;
}

void walls_crash::start_debris(eng::color c) {
  if (eng::object* d = child(0)) d->set_active(true);
  if (eng::particle_system* ps = PS.try_get()) ps->start_color = eng::min_max_color(c);
  if (eng::collider* mc = MC.try_get()) mc->set_enabled(false);
  // The reflection's place is noted before the wall shrinks, since update puts it back there every
  // frame.
  if (eng::object* r = child(1)) refl_pos = r->transform.position();
  if (pool* p = S::POOL.try_get()) road_dressing::throw_garbage(*p, game_object().transform.position(), c);
}

void walls_crash::update() {
  find_parts();
  eng::transform& t = game_object().transform;
  if (crash == 1) start_debris(wall_tint(PS.try_get()));
  const eng::vec3 full = road_dressing::wall_scale;
  const float s = tovik::Sinerp(0.01f, 1, crash);
  t.set_local_scale(eng::vec3(full.x, full.y * s, full.z));
  if (eng::object* r = child(1)) r->transform.set_position(refl_pos);
  crash -= 3 * eng::time::delta_time();
  if (crash < 0) t.set_local_scale(eng::vec3(0.01f));
  // From 1 to below -2 is three units at 3 a second, about one second; crash returns to 1 so the
  // next collapse launches debris again.
  if (crash < -2) {
    crash = 1;
    game_object().set_active(false);
  }
}

void walls_crash::crash_this(float CR) {
  find_parts();
  crash = CR;
  const levels* lv = S::LVLS.try_get();
  const bool glowing = lv && lv->fire_walls_float >= 0.25f;
  start_debris(glowing ? fire_debris : wall_tint(PS.try_get()));
}

}  // namespace game
