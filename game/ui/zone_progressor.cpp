/*
 * Slides a map strip from one stored place to another. set_zp takes the starting place from the
 * player's checkpoint, on_enable reads the checkpoint again as the target, and update steps the
 * slide through updaet_zp once the panels are in and no rewarded ad plays. There phase carries the
 * slide from 0 to 1, and afterwards phase2 rises while the marker hops. set_zp has to run before
 * on_enable, or the slide starts from whatever old_part and old_line_Y held.
 */
#include "game/ui/zone_progressor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/ads_conrtoller.h"

namespace game {

using eng::mathf;

namespace {

constexpr float part_length = 140;
const eng::color passed_tint(0.905f, 0.349f, 0.156f, 1);
const eng::color plain_tint(1, 1, 1, 1);

// The stored checkpoint, as unsigned as tovik::get_zone_N: a stored value may be any int and must not
// overflow here.
void checkpoint(unsigned& zone, unsigned& part) {
  const player* pl = S::PL.try_get();
  zone = pl ? static_cast<unsigned>(tovik::decod(pl->checkpoint_zone)) : 1u;
  part = pl ? static_cast<unsigned>(tovik::decod(pl->checkpoint_zone_part)) : 1u;
}

bool fully_shown(const eng::ref<NUI_elements>& r) {
  // A panel that is not set counts as shown, so it cannot hold the strip back.
  const NUI_elements* e = r.try_get();
  return !e || e->phase > 0.99f;
}

}  // namespace

// Zone 2, part 3 gives 3 * 1 + 3 = 6.
int zone_progressor::get_cur_part() {
  unsigned zone = 1, part = 1;
  checkpoint(zone, part);
  return static_cast<int>(3u * (zone - 1u) + part);
}

int zone_progressor::get_cur_state() {
  unsigned zone = 1, part = 1;
  checkpoint(zone, part);
  // A start from the flight wins over a start from the middle. Zone 2, part 3, started from the
  // middle gives 9 + 6 + 2 = 17, which line_depth turns into 0.
  const levels* lv = S::LVLS.try_get();
  unsigned s = 1;
  if (lv && lv->start_from_flight)
    s = 3;
  else if (lv && lv->start_from_middle)
    s = 2;
  return static_cast<int>(9u * (zone - 1u) + 3u * (part - 1u) + s);
}

float zone_progressor::line_depth(int state) {
  const int within = static_cast<int>(std::fmod(static_cast<float>(state) - 1.0f, 3.0f));
  return 35.0f * static_cast<float>(1 - within);
}

std::string zone_progressor::miss_N(float N, int i) {
  // Only the whole parts mod 3 matter to the label; reducing first keeps a stored progress near the int
  // limits (or a damaged one) from overflowing the sum.
  const float parts = std::isfinite(N) ? std::fmod(std::trunc(N - 0.5f), 3.0f) : 0.0f;
  // Each part shifts the slots by three in a cycle of nine missions. N = 5 gives 4, then 1 after
  // the reduction, so slot 1 shows mission 4.
  const int k = static_cast<int>(mathf::repeat(static_cast<float>(i) + 3.0f * parts, 9.0f));
  const char* key = "duel_lable";
  switch (k) {
    case 1:
      key = "train_lable";
      break;
    case 2:
    case 8:
      key = "lbl_simple_flight";
      break;
    case 4:
      key = "lbl_lava";
      break;
    case 5:
      key = "plane_lable";
      break;
    case 7: {
      const player* pl = S::PL.try_get();
      const float upgrades = pl ? static_cast<float>(pl->crown_UPG.size()) : 0.0f;
      // With three crown upgrades N = 6 gives 2 < 3, the king; N = 9 gives 3, the general.
      key = N / 3.0f < upgrades ? "king_lable" : "general_lable";
      break;
    }
    default:
      break;
  }
  const localization* loc = S::LOC.try_get();
  return loc ? loc->find_string(key) : std::string(key);
}

// N = 5 becomes 4.5 and reads "2-2", matching get_cur_part for zone 2, part 2. The half taken off
// is the same as in miss_N, so dots and labels change together.
std::string zone_progressor::zone_N(float N) {
  // Clamped so a stored progress at the int limits still converts to a number instead of overflowing.
  const float M = std::isfinite(N) ? std::clamp(N - 0.5f, -1e9f, 1e9f) : 0.0f;
  return std::to_string(static_cast<int>(M) / 3 + 1) + "-" +
         std::to_string(static_cast<int>(mathf::repeat(M, 3.0f)) + 1);
}

void zone_progressor::place(eng::object* o, float x, float depth) const {
  if (!o) return;
  // Only the depth follows the sign of unit; x uses its size, so flipping the strip does not
  // mirror the marker sideways.
  const eng::vec2 at(x * std::fabs(unit), depth * unit);
  if (auto* r = o->get_component<eng::rect_transform>())
    r->set_anchored_position(at);
  else
    o->transform.set_local_position(eng::vec3(at.x, at.y, 0));
}

float zone_progressor::local_height(const eng::object& o) const {
  const auto* r = o.get_component<eng::rect_transform>();
  const float y = r ? r->anchored_position().y : o.transform.local_position().y;
  // The sign is opposite to place(): with unit -2, a y of 70 reads as 35. That makes the slider's
  // v minus this height the item's depth on the strip.
  return unit != 0 ? -y / unit : 0.0f;
}

void zone_progressor::put_marker(float x, eng::vec3 scale) const {
  eng::object* p = point.try_get();
  if (!p) return;
  place(p, x, 0);
  p->transform.set_local_scale(scale);
}

void zone_progressor::set_zp() {
  old_part = new_part = get_cur_part();
  phase = 0;
  old_line_Y = new_line_Y = line_depth(get_cur_state());
  // Old and new are equal here, so this one step draws the strip at rest, without waiting for the
  // panels as update() does.
  updaet_zp();
}

void zone_progressor::on_enable() {
  phase_speed = 4;
  point_active = true;
  phase = 0;
  phase2 = 0;
  new_part = get_cur_part();
  new_line_Y = line_depth(get_cur_state());
  // A change of part takes half a second at speed 2; a move within the part takes a quarter at
  // speed 4.
  if (new_part != old_part) phase_speed = 2;
  // Exact comparison of the depths works because line_depth yields only whole multiples of 35.
  if (new_part == old_part && new_line_Y == old_line_Y) {
    // Nothing moved: the strip is settled from the start, so the heroism bar need not wait.
    phase = phase2 = 1;
    point_active = false;
    put_marker(0, eng::vec3(1));
  }
}

void zone_progressor::update() {
  if (!fully_shown(this_NUIE) || !fully_shown(pb_NUIE)) return;
  if (const ads_conrtoller* ads = S::ADS.try_get(); ads && ads->RewardedIsPlaying()) return;
  updaet_zp();
}

void zone_progressor::updaet_zp() {
  const float dt = eng::time::unscaled_delta_time();
  if (phase >= 1) {
    // Advanced before the early return below, so phase2 reaches 1 in half a second whether or not
    // the marker hops.
    phase2 = mathf::clamp01(phase2 + 2 * dt);
    if (!point_active) {
      put_marker(0, eng::vec3(1));
      return;
    }
    // The marker hops along and squashes a little as it lands.
    point_phase = mathf::repeat(point_phase + dt, 1.0f);
    // Sampled 0.05 ahead of the hop, so the squash leads the movement. Above about 0.29 on the
    // curve b is 1 and the scale is plain.
    const float b = mathf::clamp01(3.5f * point_loop.evaluate(mathf::repeat(point_phase + 0.05f, 1.0f)));
    put_marker(10 * point_loop.evaluate(point_phase), eng::vec3(1 - 0.1f * (1 - b), 1 + 0.1f * (1 - b), 1));
    return;
  }

  // Has to be tested before phase moves: exactly 0 marks a slide that has not advanced yet.
  if (phase == 0)
    if (_audio* au = S::AU.try_get()) au->play_rnd(au->BIKE.speed_up);
  point_phase = 0.5f;
  phase = mathf::clamp01(phase + dt * phase_speed);
  put_marker(point_active ? 3 * point_loop.evaluate(phase) + 10 : 0, eng::vec3(1));

  const float t = smooth.empty() ? phase : smooth.evaluate(phase);
  const float d = mathf::lerp(old_line_Y, new_line_Y, t);
  const float p = mathf::lerp(static_cast<float>(old_part), static_cast<float>(new_part), t);
  // From part 5 to 6, p = 5.4 gives v = 56 and p = 5.6 gives 84, where shown_part becomes 4.6.
  // Both make miss_N use 4, so the texts hold until v wraps to 0 at part 6.
  const float v = mathf::repeat(part_length * p, part_length);
  place(line.try_get(), 0, d);
  place(slider.try_get(), 0, v);
  // Past the middle of the slide the slider is drawn one part back, so the texts follow one part behind
  // and the wrap to the next part shows no jump.
  const float shown_part = v < part_length / 2 ? p : p - 1;

  for (std::size_t i = 0; i < dot.size(); ++i) {
    eng::ui_image* img = dot[i].try_get();
    eng::ui_text* txt = dot_text[i].try_get();
    if (!img) continue;
    const float o = v - local_height(img->game_object());
    // An item more than 5 before the line counts as passed: with v and d at 0, a height of 35
    // gives -35 and the passed tint.
    const eng::color c = o < d - 5 ? passed_tint : plain_tint;
    const bool in_view = o >= -90 && o <= 90;
    img->set_color(c);
    img->game_object().set_active(in_view);
    if (!txt) continue;
    txt->set_color(c);
    txt->game_object().set_active(in_view);
    if (in_view) txt->set_text(miss_N(shown_part, static_cast<int>(i)));
  }
  for (std::size_t j = 0; j < zone_text.size(); ++j) {
    eng::ui_text* txt = zone_text[j].try_get();
    if (!txt) continue;
    const float o = v - local_height(txt->game_object());
    const bool passed = o < d - 5;
    const bool in_view = o >= -90 && o <= 90;
    txt->set_color(passed ? passed_tint : plain_tint);
    txt->set_shadow(!passed);
    txt->game_object().set_active(in_view);
    // Label j stands j parts further on, so neighbouring labels show consecutive parts.
    if (in_view) txt->set_text(zone_N(shown_part + static_cast<float>(j)));
  }
}

}  // namespace game
