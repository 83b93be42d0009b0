#include "game/core/autoplay_bot.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::vec3;

namespace {

bool is_wall(const eng::raycast_hit& h) {
  const eng::object* o = h.object.try_get();
  return o && (o->name == "wall" || o->name == "wall_hit");
}

}  // namespace

bool autoplay_bot::wants_turn(const bike& v) const {
  const eng::transform& t = v.game_object().transform;
  const vec3 p = t.position();
  // A yaw of +45 drives toward -z, -45 toward +z.
  const float a = v.movement_angle * eng::mathf::deg2rad;
  const vec3 dir(std::cos(a), 0, -std::sin(a));
  eng::raycast_hit hit;
  for (float h : {0.3f, 0.8f})
    if (ride_physics::raycast(p + vec3(0, h, 0), dir, hit, wall_look_ahead) && is_wall(hit)) return true;
  // Heading into a wall the ground rays already touch would not turn anyway: only look ahead.
  const levels* lv = S::LVLS.try_get();
  const float line_z = tovik::way_V3_by_X(p.x + 3).z;
  const bool to_plus_z = dir.z > 0;
  if (to_plus_z && p.z > line_z + line_band) return true;
  if (!to_plus_z && p.z < line_z - line_band) return true;
  if (lv) {
    const float edge = lv->water_border - 1.2f;
    if (to_plus_z && p.z > edge) return true;
    if (!to_plus_z && p.z < -edge) return true;
  }
  return false;
}

void autoplay_bot::press(float hold) {
  const eng::vec2 at(press_point.x * static_cast<float>(eng::screen::width()),
                     press_point.y * static_cast<float>(eng::screen::height()));
  eng::input::push({eng::input_event::kind::mouse_down, eng::key_code::none, 0, at});
  held_ = true;
  hold_left_ = hold;
  gap_left_ = min_gap;
}

void autoplay_bot::release() {
  const eng::vec2 at(press_point.x * static_cast<float>(eng::screen::width()),
                     press_point.y * static_cast<float>(eng::screen::height()));
  eng::input::push({eng::input_event::kind::mouse_up, eng::key_code::none, 0, at});
  held_ = false;
}

void autoplay_bot::report() const {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  char line[160];
  if (hero) {
    const eng::vec3 p = hero->transform.position();
    std::snprintf(line, sizeof line, "autoplay: %d s, hero at x %.1f z %.2f, %d turns, %d hearts", seconds_,
                  p.x, p.z, turns_, static_cast<int>(pl->hero_lifes.size()));
  } else {
    std::snprintf(line, sizeof line, "autoplay: %d s, no hero", seconds_);
  }
  eng::log::info(line);
}

void autoplay_bot::update() {
  const float dt = eng::time::unscaled_delta_time();
  // A line every ten seconds, so a long headless run shows how far it got.
  clock_ += dt;
  if (clock_ >= 10) {
    clock_ -= 10;
    seconds_ += 10;
    report();
  }
  if (held_) {
    hold_left_ -= dt;
    if (hold_left_ <= 0) release();
    return;
  }
  if (gap_left_ > 0) {
    gap_left_ -= dt;
    return;
  }
  player* pl = S::PL.try_get();
  if (!pl || !pl->Hero) return;
  const bike* v = pl->Hero_bike.try_get();
  if (pl->hero_down()) {
    // The life screen waits for a tap; taps elsewhere while down do no harm.
    if (!pl->hero_lifes.empty()) press(0);
    return;
  }
  if (!v || v->crashed() || !pl->controlable) return;
  if (!v->movement_enable) {
    press(0);
    return;
  }
  if (!wants_turn(*v)) return;
  ++turns_;
  press(drift_every > 0 && turns_ % drift_every == 0 ? drift_hold : 0);
}

}  // namespace game
