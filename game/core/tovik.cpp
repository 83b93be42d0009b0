#include "game/core/tovik.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

constexpr float deg2rad = 0.017453292f;
constexpr float pi = eng::mathf::pi;

// The bounce shared by the Berp family: exponent on the sine's reach, exponent of the decay.
float bounce(float v, float reach_pow, float decay) {
  v = eng::mathf::clamp01(v);
  float s = std::sin(v * pi * (2.5f * std::pow(v, reach_pow) + 0.2f));
  return (v + s * std::pow(1.0f - v, decay)) * (1.0f + 1.2f * (1.0f - v));
}

template <class T>
std::vector<T> shuffled(const std::vector<T>& src) {
  std::vector<T> work(src);
  std::vector<T> out;
  out.reserve(src.size());
  for (std::size_t n = 0; n < src.size(); ++n) {
    int i = eng::random::range(0, static_cast<int>(work.size()));
    out.push_back(work[static_cast<std::size_t>(i)]);
    work.erase(work.begin() + i);
  }
  return out;
}

// ---- score events ----
struct score_row {
  std::string_view name;
  int points;
  bool star;    // raises stars
  bool rescue;  // raises good and lowers bad
};

// Every event the game raises.
constexpr std::array<score_row, 26> score_table{{
    {"skull_coin", 1, false, false},
    {"skull_gold_coin", 30, true, false},
    {"skull_combo", 5, true, false},
    {"kill_simple_skeleton", 2, false, false},
    {"saved_scared_npc", 5, false, true},
    {"strike", 25, true, true},
    {"saved_hostage", 5, false, true},
    {"bang_plane_motor", 20, false, false},
    {"kill_plane", 30, true, false},
    {"flight_bonus_save_all", 25, false, false},
    {"sand_tower", 15, false, false},
    {"crushed_combat", 15, false, false},
    {"kill_combat", 50, true, false},
    {"hit_combat", 10, false, false},
    {"bang_train_container", 10, true, false},
    {"bang_train_tower", 2, false, false},
    {"bang_train_gaz", 1, false, false},
    {"train_gaz_switch_off", 25, false, false},
    {"bang_train_cabin", 50, true, false},
    {"hit_train_cabin", 15, false, false},
    {"bang_lava", 5, false, false},
    {"pass_lava", 50, true, false},
    {"hit_general", 15, false, false},
    {"kill_general", 100, true, false},
    {"break_wall", 5, false, false},
    {"bonus_win", 25, true, false},
}};

const score_row* find_score_row(std::string_view name) {
  for (const score_row& r : score_table)
    if (r.name == name) return &r;
  return nullptr;
}

// A coded counter moved by a plain amount; wraps instead of overflowing, like the coding itself.
void add_coded(int& coded, int plain) {
  coded = static_cast<int>(static_cast<unsigned>(coded) + static_cast<unsigned>(plain));
}

// The score kept within 0 .. the largest value whose coded form is still an int: a long run with the
// developer flag, or a damaged field, must not wrap past the top into a negative score (which the
// "never below 0" rule would then wipe out).
int add_score(int coded, int plain) {
  constexpr std::int64_t top = std::numeric_limits<int>::max() - tovik::code_offset;
  std::int64_t v = static_cast<std::int64_t>(tovik::decod(coded)) + plain;
  if (v < 0) v = 0;
  if (v > top) v = top;
  return tovik::cod(static_cast<int>(v));
}

constexpr int score_text_size = 45;

}  // namespace

float tovik::Sin(float deg) { return std::sin(deg * deg2rad); }
float tovik::Cos(float deg) { return std::cos(deg * deg2rad); }

float tovik::Sinerp(float start, float end, float v) {
  return eng::mathf::lerp(start, end, std::sin(v * pi * 0.5f));
}

float tovik::Coserp(float start, float end, float v) {
  return eng::mathf::lerp(start, end, 1.0f - std::cos(v * pi * 0.5f));
}

float tovik::Hermite(float start, float end, float v) {
  return eng::mathf::lerp(start, end, v * v * (3.0f - 2.0f * v));
}

float tovik::Berp(float start, float end, float v) { return start + (end - start) * bounce(v, 3.0f, 2.2f); }
float tovik::Berp01(float v) { return bounce(v, 1.0f, 2.2f); }
float tovik::Berp02(float v) { return bounce(v, 2.0f, 1.8f); }
float tovik::Berp03(float v) { return Berp02(eng::mathf::clamp01(1.0f - v)); }

float tovik::L_cof(float a) { return eng::mathf::clamp(a * eng::time::delta_time() * 60.0f, 0.001f, 1.0f); }

std::vector<std::shared_ptr<eng::audio_clip>> tovik::ShuffleAcList(
    const std::vector<std::shared_ptr<eng::audio_clip>>& src) {
  return shuffled(src);
}

std::vector<eng::ref<eng::object>> tovik::ShuffleGoList(const std::vector<eng::ref<eng::object>>& src) {
  return shuffled(src);
}

bool tovik::GO_in_list(const std::vector<eng::ref<eng::object>>& list, const eng::ref<eng::object>& go) {
  // Dead references compare equal to each other and to an empty one: a destroyed object in the list
  // would otherwise "contain" every other destroyed object.
  const eng::object* target = go.try_get();
  if (!target) return false;
  for (const auto& e : list)
    if (e.try_get() == target) return true;
  return false;
}

eng::object* tovik::bbike(eng::object* rider) {
  if (!rider) return nullptr;
  auto* b = rider->get_component<biker>();
  return b ? b->bike.try_get() : nullptr;
}

bike* tovik::bbikeS(eng::object* rider) {
  eng::object* v = bbike(rider);
  return v ? v->get_component<bike>() : nullptr;
}

eng::object* tovik::bbiker(eng::object* vehicle) {
  if (!vehicle) return nullptr;
  auto* b = vehicle->get_component<bike>();
  if (!b || !b->hero_place) return nullptr;
  eng::object& seat = *b->hero_place;
  return seat.child_count() > 0 ? &seat.child(0)->game_object() : nullptr;
}

void tovik::AnimationCleanup(eng::object* go) {
  if (!go) return;
  eng::animation* anim = go->get_component<eng::animation>();
  if (!anim) return;
  anim->stop();
  // Names first: removing a clip changes the state list being walked.
  std::vector<std::string> names;
  names.reserve(anim->states().size());
  for (const auto& st : anim->states()) names.push_back(st->name());
  for (const std::string& n : names) anim->remove_clip(n);
}

int tovik::score_event_points(std::string_view score_event) {
  const score_row* r = find_score_row(score_event);
  return r ? r->points : 0;
}

std::string tovik::score_event_text(std::string_view score_event, int shown_points) {
  if (score_event == "strike") {
    if (const localization* loc = S::LOC.try_get()) return loc->find_string("score_strike");
    return "$score_strike";
  }
  return "+" + std::to_string(shown_points);
}

void tovik::add_cur_score(std::string_view score_event) {
  const score_row* row = find_score_row(score_event);
  if (!row) {
    eng::log::warning("Unknown score event \"" + std::string(score_event) + "\": no score");
    return;
  }
  player* pl = S::PL.try_get();
  if (!pl) return;  // no run to count for (start-up, a scene without the player)

  // The statistics count before the main tutorial is done, too.
  if (row->star) add_coded(pl->cur_stat.stars, 1);
  if (row->rescue) {
    add_coded(pl->cur_stat.good, 1);
    add_coded(pl->cur_stat.bad, -1);
  }

  int points = row->points;
  if (pl->temp_x10_score) points *= 10;
  // add_score also lifts a score below 0 back to 0, with or without points to add.
  pl->current_score = add_score(pl->current_score, pl->help.main_game ? points : 0);
  if (points == 0) return;

  pl->check_new_skins_enable();
  if (pool* p = S::POOL.try_get()) p->add_addscore(score_event_text(score_event, points), score_text_size);
}

int tovik::get_zone_N() {
  player* pl = S::PL.try_get();
  if (!pl) return 1;
  // Unsigned for the same reason as the coding: a stored zone may be any int.
  const unsigned zone = static_cast<unsigned>(decod(pl->current_zone));
  const unsigned part = static_cast<unsigned>(decod(pl->current_zone_part));
  return static_cast<int>(3u * (zone - 1u) + part);
}

// ---- road queries ----

namespace {

const levels* road() { return S::LVLS.try_get(); }

// The dry road's half-width, w.
float half_width(const levels& lv) { return lv.water_border_new; }

// z of the line at the point nearest x (the line is known to be non-empty).
float line_z(const levels& lv, float x) {
  return lv.way_list[static_cast<std::size_t>(tovik::way_WL_i(x))].z_cord;
}

float camera_heading() {
  const my_camera* cam = S::cam_root_s.try_get();
  return cam ? cam->camera_ang : 0.0f;
}

}  // namespace

int tovik::way_WL_i(float X) {
  const levels* lv = road();
  if (!lv || lv->way_list.empty()) return -1;
  const float last = static_cast<float>(lv->way_list.size() - 1);
  const float f = eng::mathf::clamp(X + 0.5f - static_cast<float>(lv->way_start_border), 0.0f, last);
  // The clamp lets a NaN through (a position gone NaN upstream); converting that to an index would read
  // outside the line, so it reads the first point instead.
  if (std::isnan(f)) return 0;
  return static_cast<int>(std::floor(f));
}

eng::vec3 tovik::way_V3_by_X(float x) {
  const int i = way_WL_i(x);
  if (i < 0) return eng::vec3(0.0f);
  const levels& lv = *road();
  return eng::vec3(static_cast<float>(i + lv.way_start_border), 0,
                   lv.way_list[static_cast<std::size_t>(i)].z_cord);
}

eng::vec3 tovik::way_V3_airbox_by_X(float x) {
  const levels* lv = road();
  const float w = lv ? half_width(*lv) : 0.0f;
  eng::vec3 p(x, 0, eng::random::range(1 - w, w - 1));
  if (way_WL_i(x) < 0) return p;
  const float z = line_z(*lv, x);
  if (std::abs(p.z - z) < 4) {
    p.z = z > 0 ? z - 4 : z + 4;
    // A road narrower than 1 has no room: the clamp's bounds would cross, so keep the centre then.
    p.z = w >= 1 ? eng::mathf::clamp(p.z, 1 - w, w - 1) : 0.0f;
  }
  return p;
}

eng::vec3 tovik::way_offroad_V3_by_X(float x) {
  const levels* lv = road();
  const float w = lv ? half_width(*lv) : 0.0f;
  float z = 1 - w + eng::random::range(0.0f, 2 * w - 2);
  if (way_WL_i(x) >= 0) {
    const float zl = line_z(*lv, x);
    if (std::abs(z - zl) < 2) z = z > zl ? zl + 2 : zl - 2;
  }
  return eng::vec3(x, 0, z);
}

eng::vec3 tovik::way_train_tower_bomb(float x) {
  const int i = way_WL_i(x);
  if (i < 0) return eng::vec3(0.0f);
  const levels& lv = *road();
  const float s = camera_heading() == 90 ? 2.0f : -2.0f;
  const float z = lv.way_list[static_cast<std::size_t>(i)].z_cord > s ? s - 1.5f : s + 1.5f;
  return eng::vec3(static_cast<float>(i + lv.way_start_border), 0.5f, z);
}

eng::vec3 tovik::way_V3_wall_V3(float height, eng::vec3 offset) {
  const levels* lv = road();
  eng::vec3 p = eng::vec3(lv ? lv->ground_build_x : 0.0f, 0, 0) + offset;
  if (way_WL_i(p.x) < 0) return p;
  const float zl = line_z(*lv, p.x);
  if (std::abs(p.z - zl) < height + 2)
    p = p.z < 0 ? eng::vec3(p.x, 0, zl + height + 2) : eng::vec3(p.x, 0, zl - height - 2);
  return p;
}

eng::vec3 tovik::way_pos_drift_hold() {
  const eng::object* root = S::cam_root.try_get();
  float a = (root ? root->transform.position().x : 0.0f) + 12;
  const player* pl = S::PL.try_get();
  const eng::object* hb = pl ? pl->HeroBikeT.try_get() : nullptr;
  const float b = hb ? hb->transform.position().z : 0.0f;
  if (way_WL_i(a) >= 0 && std::abs(b - line_z(*road(), a)) < 2) a = -50;
  return eng::vec3(a, 0, b);
}

eng::vec3 tovik::way_V3_wall(float height) {
  const levels* lv = road();
  if (!lv || lv->way_list.empty()) return eng::vec3(0.0f);
  const float w = half_width(*lv);
  // Along first, then across: two draws in one call would be taken in the compiler's order.
  const int along = eng::random::range(-14, 14);
  const int across = eng::random::range(-5, 5);
  eng::vec3 p(lv->ground_build_x + static_cast<float>(along), 0, static_cast<float>(across));
  if (!(-w < p.z && p.z < w)) return eng::vec3(0.0f);
  const float zl = line_z(*lv, p.x);
  if (std::abs(p.z - zl) < height + 3) p.z = p.z > zl ? zl + height + 3 : zl - height - 3;
  return p;
}

eng::vec3 tovik::way_V3_water_border(float height) {
  const levels* lv = road();
  if (!lv || lv->way_list.empty()) return eng::vec3(0.0f);
  const float x = lv->ground_build_x + static_cast<float>(eng::random::range(3, 12));
  const float z = eng::random::range(0, 2) == 0 ? -6.0f : 6.0f;
  if (std::abs(z - line_z(*lv, x)) > height + 3) return eng::vec3(x, 0, z);
  return eng::vec3(0.0f);
}

eng::vec3 tovik::way_V3_water_center(int height) {
  const levels* lv = road();
  if (!lv || lv->way_list.empty()) return eng::vec3(0.0f);
  const float x = lv->ground_build_x + static_cast<float>(eng::random::range(-12, -3));
  const float zl = line_z(*lv, x);
  const float s = zl > 0 ? -1.0f : 1.0f;
  const float h = static_cast<float>(height);
  if (std::abs((h + 1.5f) * s + zl) < 6 - h) return eng::vec3(x, 0, zl + (h + 2) * s);
  return eng::vec3(0.0f);
}

int tovik::way_check_river_from_X(float x) {
  int i = way_WL_i(x);
  if (i < 0) return -1;
  const std::vector<levels::_way_list>& wl = road()->way_list;
  const int n = static_cast<int>(wl.size());
  bool in_run = false;
  float run_step = 0;
  int run_len = 0;
  for (int k = 0; k < 20 && i + 1 < n; ++k, ++i) {
    const float d = wl[static_cast<std::size_t>(i)].z_cord - wl[static_cast<std::size_t>(i + 1)].z_cord;
    if (in_run && std::abs(d - run_step) < 0.5f) {
      if (++run_len > 5) return i - 2;
    } else if (in_run) {
      // The run ends here; the next step may start another.
      in_run = false;
    } else if (std::abs(d) > 0.75f) {
      in_run = true;
      run_step = d;
      run_len = 1;
    }
  }
  return -1;
}

}  // namespace game
