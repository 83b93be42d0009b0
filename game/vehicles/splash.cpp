/*
 * Rearms the splash whenever its object is switched on, then runs it frame by frame until it
 * switches itself off. on_enable resets the fade and the countdown, shows the rings and picks
 * sound, colour and clip speed by zone. update turns the clip's progress into ring alpha and hides
 * the rings once the clip stops, while the countdown runs on separately.
 */
#include "game/vehicles/splash.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/road/levels.h"

namespace game {

using eng::color;

namespace {

bool in_hell() {
  const levels* lv = S::LVLS.try_get();
  return lv && lv->cur_zone_type == levels::zones_types::hell;
}

eng::renderer* ring_renderer(const eng::ref<eng::object>& r) {
  eng::object* o = r.try_get();
  return o ? o->get_component<eng::renderer>() : nullptr;
}

}  // namespace

void splash::on_enable() {
  const bool hell = in_hell();
  // A non-zero splash_cull_down mutes this splash; playing sets it to 1, so another one switched
  // on right after stays silent.
  if (_audio* au = S::AU.try_get(); au && au->splash_cull_down == 0) {
    au->play_rnd(hell ? au->LAVA.fall_in_lava : au->FX.water_splash);
    au->splash_cull_down = 1;
  }
  life = 0.7f;
  autohide = 2;
  eng::animation* anim = ANIM.try_get();
  if (anim)
    if (eng::animation_state* st = anim->state(clip_name)) st->set_time(0.1f);
  // update hides the root when the clip stops, so a reused splash has to show it again.
  if (eng::object* root = SPL_root.try_get()) root->set_active(true);
  const int yaw = eng::random::range_inclusive(0, 359);
  transform().set_euler_angles(eng::vec3(0, static_cast<float>(yaw), 0));

  if (!S::LVLS.try_get()) return;
  const color c = hell ? color(1, 0.47f, 0.27f, 1) : color(0.4f, 0.74f, 0.78f, 1);
  if (anim)
    if (eng::animation_state* st = anim->state(clip_name)) st->set_speed(hell ? 0.85f : 1.0f);
  for (const auto& p : PRTS)
    if (eng::particle_system* ps = p.try_get()) ps->start_color = eng::min_max_color(c);
  for (const auto& s : SPL)
    if (eng::renderer* r = ring_renderer(s)) r->material().set_color("_TintColor", c);
}

void splash::update() {
  eng::object* root = SPL_root.try_get();
  if (root && root->active_self()) {
    eng::animation* anim = ANIM.try_get();
    if (anim && anim->is_playing(clip_name)) {
      const eng::animation_state* st = anim->state(clip_name);
      // Alpha falls from 0.7 to 0.35 over the clip: halfway through it is 0.7 - 0.35 * 0.5 =
      // 0.525.
      life = 0.7f - 0.35f * (st ? st->normalized_time() : 0.0f);
    } else {
      life = 0.7f;
      if (anim) anim->play(clip_name);
      root->set_active(false);
    }
    static const int tint = eng::shader::property_to_id("_TintColor");
    for (const auto& s : SPL)
      if (eng::renderer* r = ring_renderer(s)) {
        // Reading the colour back keeps the zone's red, green and blue, so only the alpha changes.
        color c = r->material().get_color("_TintColor");
        c.a = life;
        r->material().set_color(tint, c);
      }
  }
  autohide -= eng::time::delta_time();
  if (autohide < 0) game_object().set_active(false);
}

}  // namespace game
