/*
 * Plays the shield respawn as a short timeline driven by one timer. on_enable records where the
 * shield is and moves the trail there; late_update then flies the shield, holds the vehicle and
 * scrolls the trail texture in overlapping stretches of that timer. Working in late_update lets it
 * overwrite what the updates did to the vehicle in the same frame.
 */
#include "game/vehicles/shield_restart_trail.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

void shield_restart_trail::awake() {
  if (transform().child_count() > 0)
    MR = transform().child(0)->game_object().get_component<eng::mesh_renderer>();
}

void shield_restart_trail::on_enable() {
  if (_audio* au = S::AU.try_get()) au->play(au->SPECIAL.shield_restart);
  timer = 0;
  if (const player* pl = S::PL.try_get())
    if (const eng::object* s = pl->Hero_shield.try_get()) Vfrom = s->transform.position();
  if (eng::object* t = TrailT.try_get()) t->transform.set_position(Vfrom);
}

void shield_restart_trail::late_update() {
  // The limits below are in timer units, not seconds: 0.5 is reached after 0.33 s, 1.2 after 0.8 s
  // and 1.5 after 1 s.
  timer += 1.5f * eng::time::delta_time();
  player* pl = S::PL.try_get();
  const vec3 here = transform().position();
  if (timer < 1.2f && pl) {
    if (bike* v = pl->Hero_bike.try_get()) {
      // Written again every frame of the stretch, so speed cannot build up and the protection does
      // not run down meanwhile.
      v->cur_movement_speed = 0;
      v->culldown_color = eng::color::white();
      v->god_culldown = 1;
    }
    if (eng::object* s = pl->Hero_shield.try_get()) {
      const my_camera* cam = S::cam_root_s.try_get();
      const vec3 back = cam ? cam->wiev_vec : vec3(0, 0, -1);
      const vec3 to = here + vec3(0, 0.4f, 0) + 10.0f * back;
      // The flight ends at timer 0.67, about 0.44 s in; from then on the shield is held at the
      // target until 1.2.
      s->transform.set_position(mathf::lerp(Vfrom, to, lerp.evaluate(mathf::clamp01(1.5f * timer))));
      if (eng::object* t = TrailT.try_get()) t->transform.set_position(s->transform.position());
    }
  }
  if (timer > 0.5f && pl)
    if (eng::object* vo = pl->HeroBikeT.try_get()) {
      // Height is forced to 0 and jump and lean are cleared with it, so the vehicle does not carry
      // on the jump or tilt it had before.
      vo->transform.set_position(vec3(here.x, 0, here.z));
      if (bike* v = vo->get_component<bike>()) {
        v->jump = 0;
        v->cren = 0;
      }
    }
  if (timer > 1.5f) game_object().set_active(false);
  // The offset rests at 0 until timer 0.3, then slides to -1 at timer 1.3 and stays there.
  if (eng::mesh_renderer* r = MR.try_get())
    r->material().set_main_texture_offset(eng::vec2(mathf::clamp(0.3f - timer, -1.0f, 0.0f), 0));
}

}  // namespace game
