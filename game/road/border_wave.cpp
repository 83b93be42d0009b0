/*
 * Derives position, opacity and height each frame from one phase of the game clock, so waves keep
 * their spacing without sharing state. Speed, curve and colour come from the levels object, and
 * without it the wave stays as it is.
 */
#include "game/road/border_wave.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/road/levels.h"

namespace game {

using eng::mathf;
using eng::vec3;

float border_wave::phase(float game_time, float wave_speed, float offset) {
  // wave_speed divides, so a larger value is slower. At time 10, speed 2 and offset 1 the phase is
  // repeat(4, 3) - 2 = -1.
  const float per = wave_speed != 0 ? game_time / wave_speed : 0.0f;
  return mathf::repeat(per - offset, 3) - 2;
}

float border_wave::alpha_at(float t) { return mathf::clamp01((t + 1.5f) * 0.5f); }
// Full height until 0.9, then down towards 0: at 0.95 it is half.
float border_wave::height_at(float t) { return 1 - 10 * mathf::clamp01(t - 0.9f); }

void border_wave::start() {
  if (eng::mesh_renderer* r = MR.try_get()) r->material().set_main_texture_offset(eng::vec2(offset / 3, 0));
}

void border_wave::update() {
  const levels* lv = S::LVLS.try_get();
  if (!lv) return;
  const float t = phase(eng::time::now(), lv->wave_speed, offset);
  transform().set_local_position(vec3(0, 0.01f, -lv->wave_Curve.evaluate(t)));
  if (eng::mesh_renderer* r = MR.try_get()) {
    eng::color w = eng::color::white();
    if (!lv->zone_theme.empty()) {
      // A negative index turns into a huge one here and falls back to the first theme.
      const auto i = static_cast<std::size_t>(lv->cur_zone_Ground_Mat);
      w = lv->zone_theme[i < lv->zone_theme.size() ? i : 0].water_color;
    }
    static const int tint = eng::shader::property_to_id("_TintColor");
    r->material().set_color(tint, eng::color(1.25f * w.r, 1.25f * w.g, 1.25f * w.b, alpha_at(t)));
  }
  transform().set_local_scale(vec3(45, height_at(t), 1));
}

}  // namespace game
