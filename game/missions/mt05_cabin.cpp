/*
 * Animates the train's cabin from its own x and the clock: motor sound, engine shake and scrolling
 * textures. The start silences the motor and stores x, and each update compares the new x with the
 * stored one to set the pitch.
 */
#include "game/missions/mt05_cabin.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec2;
using eng::vec3;

}  // namespace

void mt05_cabin::start() {
  if (eng::audio_source* a = motor_loop.try_get()) a->set_volume(0);
  const levels* lv = S::LVLS.try_get();
  if (eng::mesh_renderer* d = covsh_dirt_mesh.try_get();
      d && lv && lv->cur_zone_Ground_Mat >= 0 &&
      lv->cur_zone_Ground_Mat < static_cast<int>(lv->zone_theme.size()))
    d->material().set_color("_TintColor",
                            lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)].dirt_color);
  // Without this the first update would take the whole x for one step.
  old_X = transform().position().x;
}

void mt05_cabin::update() {
  const float dt = eng::time::delta_time();
  const float s = eng::time::now();
  const float x = transform().position().x;
  if (const eng::object* root = S::cam_root.try_get()) {
    const player* pl = S::PL.try_get();
    eng::audio_source* a = motor_loop.try_get();
    // Full volume at the camera's x, half at 10 away and silent from 20.
    if (a)
      a->set_volume(pl && pl->enable_sound
                        ? mathf::clamp01(1 - 0.05f * std::fabs(x - root->transform.position().x))
                        : 0.0f);
    // The step is per frame, not per second: 0.08 gives 0.96, and the limits hold the target
    // between 0.85 and 1.15.
    speed = mathf::lerp(speed, mathf::clamp(12 * (x - old_X), 0.85f, 1.15f), dt);
    old_X = x;
    if (a) a->set_pitch(speed * eng::time::time_scale());
  }
  if (eng::mesh_renderer* m = engineMR.try_get())
    m->material().set_texture_offset("_MainTex", vec2(0, mathf::repeat(-s, 1)));
  if (eng::object* e = engine.try_get())
    e->transform.set_local_position(vec3(-0.65f, 1.644f + 0.03f * std::sin(30 * s), 0));
  if (eng::mesh_renderer* d = covsh_dirt_mesh.try_get()) {
    eng::material& m = d->material();
    // Read first so that the y offset is kept when only x scrolls.
    vec2 off = m.get_texture_offset("_MainTex");
    off.x = mathf::repeat(0.2f * x, 1);
    m.set_texture_offset("_MainTex", off);
  }
}

}  // namespace game
