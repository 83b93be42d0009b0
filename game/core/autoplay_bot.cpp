#include "game/core/autoplay_bot.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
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
  press_at(eng::vec2(press_point.x * static_cast<float>(eng::screen::width()),
                     press_point.y * static_cast<float>(eng::screen::height())),
           hold);
}

void autoplay_bot::press_at(eng::vec2 at, float hold) {
  eng::input::push({eng::input_event::kind::mouse_down, eng::key_code::none, 0, at});
  held_ = true;
  held_at_ = at;
  hold_left_ = hold;
  gap_left_ = min_gap;
}

void autoplay_bot::release() {
  eng::input::push({eng::input_event::kind::mouse_up, eng::key_code::none, 0, held_at_});
  held_ = false;
}

bool autoplay_bot::start_control_point(eng::vec2& out) {
  const NUI_menu* nui = S::NUI.try_get();
  if (!nui) return false;
  for (const auto& r : nui->elements.main) {
    const NUI_elements* e = r.try_get();
    if (!e || !e->status || !e->game_object().active_in_hierarchy()) continue;
    if (!e->game_object().get_component<eng::ui_button>()) continue;
    const auto* rt = e->game_object().get_component<eng::rect_transform>();
    if (!rt) continue;
    // A root canvas lays its children out in screen pixels.
    eng::vec3 c[4];
    rt->get_world_corners(c);
    out = eng::vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    return true;
  }
  return false;
}

bool autoplay_bot::tavern() {
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (!m || !m->opens_run()) return false;
  eng::vec2 at;
  if (start_control_point(at)) {
    press_at(at, 0);
    return true;
  }
  if (!m->waits_for_tap()) return false;
  press(0);
  gap_left_ = tavern_tap_every;
  return true;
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
  if (!pl->controlable && tavern()) return;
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
