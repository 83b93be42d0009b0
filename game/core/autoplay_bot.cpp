/*
 * Plays the game by pushing mouse events into the input queue, with at most one new press per
 * update. Each update first records what is on screen and which mission runs, then finishes a held
 * press or waits out the gap after it, then offers the frame to the screen handlers, and only then
 * rides. The first handler that returns true ends the frame, so their order is the bot's order of
 * priorities. Every press goes through press_at, whose hold and gap counters pace all the handlers
 * alike. Timing uses unscaled time, so the bot keeps working while the game's time scale is 0.
 */
#include "game/core/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/npc_life.h"
#include "game/combat/shot_place.h"
#include "game/core/S.h"
#include "game/core/_debug.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/angar.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/NUI_wheel_of_fortune.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/ride_physics.h"

namespace game {

using eng::vec3;

namespace {

// A hit whose object no longer exists counts as no wall.
bool is_wall(const eng::raycast_hit& h) {
  const eng::object* o = h.object.try_get();
  return o && (o->name == "wall" || o->name == "wall_hit");
}

// The mission a mission object carries, by name: its template's name without the copy suffix, the turn
// connectors by their one component.
std::string mission_name(const eng::object& o, const mission& m) {
  if (m.is_connector()) return "mt_turn";
  return std::string(eng::template_name(o.name));
}

const char* zone_name(levels::zones_types z) {
  switch (z) {
    case levels::zones_types::forest:
      return "forest";
    case levels::zones_types::ice:
      return "ice";
    case levels::zones_types::desert:
      return "desert";
    case levels::zones_types::river:
      return "river";
    case levels::zones_types::hell:
      return "hell";
    case levels::zones_types::air:
      return "air";
  }
  return "unknown_zone";
}

// The vector keeps names in the order they were first added, which the summary prints; a sorted
// set would lose it.
void add_once(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

// "forest" and "ice" become "forest,ice". The dash keeps an empty list visible as a value in the
// summary line.
std::string joined(const std::vector<std::string>& list) {
  if (list.empty()) return "-";
  std::string out;
  for (const std::string& s : list) {
    if (!out.empty()) out += ',';
    out += s;
  }
  return out;
}

// Where a control shows on screen, and whether a finger there would reach it (nothing drawn over it).
bool control_point(const eng::ui_button& b, eng::vec2& at) {
  // The point is written to at even when the result is false, so callers may use it only after
  // true.
  const auto* r = b.game_object().get_component<eng::rect_transform>();
  if (!r) return false;
  eng::vec3 c[4];
  r->get_world_corners(c);
  // The middle first; where something lies over it (the photo card over the pause's continue control), a
  // visible part nearer an end, as a finger would take.
  for (const eng::vec2 f : {eng::vec2(0.5f, 0.5f), eng::vec2(0.2f, 0.5f), eng::vec2(0.8f, 0.5f),
                            eng::vec2(0.5f, 0.8f), eng::vec2(0.2f, 0.8f), eng::vec2(0.8f, 0.8f)}) {
    // The corners are used directly as screen pixels, with corners 0 and 2 taken as opposite ones.
    // On a control from x 100 to x 300 the fraction 0.2 gives x 140. Points off the screen are
    // skipped, so a control partly outside can still be pressed on its visible part.
    at = eng::vec2(c[0].x + (c[2].x - c[0].x) * f.x, c[0].y + (c[2].y - c[0].y) * f.y);
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(eng::screen::width()) ||
        at.y > static_cast<float>(eng::screen::height()))
      continue;
    const eng::ui_graphic* hit = eng::ui_system::get().raycast(at);
    // The graphic hit may be a child of the control, such as a label drawn on it, so the hierarchy
    // is tested and not only the control's own object.
    if (hit && hit->game_object().transform.is_child_of(&b.game_object().transform)) return true;
  }
  return false;
}

// The control is fully shown: every menu element above it has finished growing.
bool fully_shown(const eng::ui_button& b) {
  // The walk goes from the control up to the root, and one ancestor still opening or already
  // closing is enough to refuse it.
  if (!b.game_object().active_in_hierarchy() || !b.is_interactable()) return false;
  for (const eng::transform* t = &b.game_object().transform; t; t = t->parent())
    if (const auto* e = t->game_object().get_component<NUI_elements>())
      if (!e->status || e->phase < 0.99f) return false;
  return true;
}

}  // namespace

// The checks run from most to least urgent: walls, air bombs, landing bombs, the mission's
// hazards, the line to follow, then the road's edge. The first one with an answer decides. A tap
// only flips the heading to the other side, so each steering check also looks at the present
// heading; without that the bot would turn straight back on its next tap.
bool autoplay_bot::wants_turn(const bike& v) const {
  const eng::transform& t = v.game_object().transform;
  const vec3 p = t.position();
  // A yaw of +45 drives toward -z, -45 toward +z.
  const float a = v.movement_angle * eng::mathf::deg2rad;
  const vec3 dir(std::cos(a), 0, -std::sin(a));
  eng::raycast_hit hit;
  // A plane flies low over the walls' bases and mostly straight on whatever its heading: it looks along
  // its way, further.
  const bool plane = v.Ttype == bike::_Ttype::air;
  // The 1e-3 limit avoids dividing by a speed near zero; a plane that hardly moves looks along its
  // heading like the other vehicles.
  const float vl = eng::mathf::magnitude(v.bike_velocity);
  const vec3 look = plane && vl > 1e-3f ? v.bike_velocity / vl : dir;
  // With its height dropped to 0, a plane's rays run at 0.3 and 0.8 whatever its altitude. Its
  // reach is doubled, 5.2 at the default 2.6.
  const vec3 base = plane ? vec3(p.x, 0, p.z) : p;
  for (float h : {0.3f, 0.8f})
    if (ride_physics::raycast(base + vec3(0, h, 0), look, hit,
                              plane ? 2 * wall_look_ahead : wall_look_ahead) &&
        is_wall(hit))
      return true;
  // An air bomb hanging ahead near the plane's line: steer away from its side.
  if (plane)
    if (const pool* po = S::POOL.try_get())
      if (const eng::particle_system* ab = po->air_bombs.try_get())
        for (const eng::particle& b : ab->particles()) {
          // Only a heading toward the bomb's side asks for a turn. With the bomb at dz 1, moving
          // toward +z turns and moving toward -z keeps going, so the bot stays on its escape
          // course.
          const float dx = b.position.x - p.x, dz = b.position.z - p.z;
          if (dx > 0 && dx < bomb_look_ahead && std::fabs(dz) < bomb_band && (dir.z > 0) == (dz > 0))
            return true;
        }
  // A lobbed bomb meant for the hero: away from the point it comes down on, and never back toward it.
  if (!plane)
    if (const pool* po = S::POOL.try_get())
      for (const eng::ref<bomb>& r : po->bombs) {
        const bomb* b = r.try_get();
        if (!b || !b->game_object().active_in_hierarchy() || !b->droped || b->banged > 0 ||
            b->BOMBtype == bomb::_Btype::directed || b->excluded(&v.game_object()))
          continue;
        // Here dz runs from the landing point to the vehicle, the reverse of the air bomb check. A
        // vehicle at z 1 with the landing at z 0 has dz 1: heading toward +z leads away and is
        // kept, heading toward -z turns. The return also ends the decision when no turn is needed,
        // so the racing line cannot pull the bot back under the bomb.
        const vec3 at = b->direct;
        const float dx = at.x - p.x, dz = p.z - at.z;
        if (dx < -0.5f || dx > landing_look_ahead || std::fabs(dz) > landing_band) continue;
        return dir.z * dz <= 0;
      }
  // Heading into a wall the ground rays already touch would not turn anyway: only look ahead.
  const levels* lv = S::LVLS.try_get();
  // Any answer but plain overrules the line below: turn asks for a tap, and the rest hold the
  // present heading.
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (m) {
    const mission::steer st = m->hazard_steer(v, dir);
    if (st != mission::steer::plain) return st == mission::steer::turn;
  }
  // A bomb-drop place just ahead draws the bot over it, as does what the mission wants caught; otherwise it
  // keeps to the racing line.
  float line_z = tovik::way_V3_by_X(p.x + 3).z, band = line_band;
  // The first source with an answer wins: the mission, then a drop or shot place, then a flight
  // target. Each also swaps line_band for the narrower place_band, 0.3 against 0.9 by default, so
  // the weave stays close enough to cross the mark. Without one, the racing line is read 3 units
  // ahead.
  if (float z = 0; m && m->line_aim(p, z)) {
    line_z = z;
    band = place_band;
  } else if (const eng::object* place = drop_place_ahead(p)) {
    line_z = place->transform.position().z;
    band = place_band;
  } else if (float z = 0; flight_aim(v, p, z)) {
    line_z = z;
    band = place_band;
  }
  // Turns happen only beyond the band and while moving away from the line. With the line at 0 and
  // a band of 0.9, the bot heading toward +z turns at z 1.0, then keeps going until it is below
  // -0.9.
  const bool to_plus_z = dir.z > 0;
  if (to_plus_z && p.z > line_z + band) return true;
  if (!to_plus_z && p.z < line_z - band) return true;
  if (lv) {
    // The edge lies 1.2 inside the water border on both sides of z 0, so a border of 5 turns the
    // bot at 3.8. It still applies when the line followed above lies nearer the water.
    const float edge = lv->water_border - 1.2f;
    if (to_plus_z && p.z > edge) return true;
    if (!to_plus_z && p.z < -edge) return true;
  }
  return false;
}

const eng::object* autoplay_bot::drop_place_ahead(vec3 p) const {
  const pool* po = S::POOL.try_get();
  if (!po) return nullptr;
  // The nearest usable place: a gun-shot place and the volley's bomb-drop place can lie one behind the other.
  const eng::object* best = nullptr;
  // Starting at the look-ahead makes this both the range limit and the best distance so far.
  float best_dx = place_look_ahead;
  auto consider = [&](const eng::object& o) {
    const float dx = o.transform.position().x - p.x;
    // A place up to 0.5 behind still counts, and as the smallest dx it beats one further on, so
    // the bot is not drawn off a mark while crossing it.
    if (dx > -0.5f && dx < best_dx) {
      best = &o;
      best_dx = dx;
    }
  };
  for (const eng::ref<bomb_drop_place>& r : po->B_drop_place) {
    const bomb_drop_place* d = r.try_get();
    // Once a place's effect time has left 0 it no longer attracts the bot.
    if (d && d->game_object().active_in_hierarchy() && d->active && d->effect_time == 0)
      consider(d->game_object());
  }
  const shot_place* s = po->S_place.try_get();
  if (s && s->game_object().active_in_hierarchy() && s->active && s->effect_time == 0)
    consider(s->game_object());
  return best;
}

// True means an aim is running, even when nothing is pressed or the target is missing. The caller
// then skips steering, whose taps would otherwise land in the middle of the aim.
bool autoplay_bot::aim_shot() {
  const player* pl = S::PL.try_get();
  const eng::object* sight = pl ? pl->shot_target.try_get() : nullptr;
  if (!sight || !sight->active_self()) return false;
  const pool* po = S::POOL.try_get();
  const shot_place* s = po ? po->S_place.try_get() : nullptr;
  const eng::object* hv = pl->HeroBikeT.try_get();
  const eng::object* tgt = s ? s->target.try_get() : nullptr;
  if (!s || !s->aiming() || !hv || !tgt) return true;
  // The tap lands in the next frame: judge the sight where that frame's swing will put it.
  const float next = s->effect_time + shot_place::aim_speed * eng::time::unscaled_delta_time();
  if (next <= shot_place::fire_after) return true;
  const vec3 d = tgt->transform.position() - hv->transform.position();
  // Bearings are measured from +z toward +x, so a rival straight down the road is at 90 degrees. A
  // sight predicted at 88 is 2 off, inside the default tolerance of 2.5, and gets the tap.
  const float to = std::atan2(d.x, d.z);
  const float off = eng::mathf::delta_angle(shot_place::sight_bearing(to, next) * eng::mathf::rad2deg,
                                            to * eng::mathf::rad2deg);
  if (std::fabs(off) < shot_tolerance) press(0);
  return true;
}

// An open hangar ahead takes precedence over targets. The caller's z is changed only when the
// result is true.
bool autoplay_bot::flight_aim(const bike& v, vec3 p, float& z) {
  if (v.Ttype != bike::_Ttype::air) return false;
  const pool* po = S::POOL.try_get();
  if (const angar* h = po ? po->flight_mission_angar.try_get() : nullptr;
      h && h->game_object().active_in_hierarchy() && !h->decor && !h->switched) {
    const vec3 hp = h->transform().position();
    if (hp.x > p.x && hp.x - p.x < hangar_look_ahead) {
      z = hp.z;
      return true;
    }
  }
  // The limit shrinks to each nearer target found, so the scan ends on the nearest one strictly
  // ahead, whatever the order of the objects.
  float best = gun_reach;
  bool found = false;
  for (eng::object* t : eng::scene::objects_view()) {
    if (!t || !t->active_in_hierarchy() || !t->compare_tag(npc_life::target_tag)) continue;
    const vec3 at = t->transform.position();
    if (at.x <= p.x || at.x - p.x >= best) continue;
    best = at.x - p.x;
    z = at.z;
    found = true;
  }
  return found;
}

bool autoplay_bot::aim() {
  const player* pl = S::PL.try_get();
  const eng::object* arrow = pl ? pl->boom_arrow.try_get() : nullptr;
  if (!arrow || !arrow->active_self()) return false;
  // Until the head is out a tap does nothing: wait for it, and never steer meanwhile.
  if (arrow->child_count() < 2 || arrow->child(1)->local_position().x <= bomb_drop_place::head_out)
    return true;
  const eng::object* hv = pl->HeroBikeT.try_get();
  if (!hv) return true;
  const vec3 from = hv->transform.position();
  // Aim at the middle of the live targets ahead; with none, straight down the road.
  vec3 sum(0.0f);
  // Only targets from 1 to 14 units ahead along x enter the average; those beside or behind the
  // hero would drag the aim off.
  int n = 0;
  for (eng::object* t : eng::scene::objects_view()) {
    if (!t || !t->active_in_hierarchy() || !t->compare_tag(npc_life::target_tag)) continue;
    const vec3 at = t->transform.position();
    if (at.x < from.x + 1 || at.x > from.x + 14) continue;
    sum += at;
    ++n;
  }
  // With no target in range the mission may name a point instead. Setting n to 1 lets the same
  // averaging formula serve for it.
  if (n == 0) {
    const levels* lv = S::LVLS.try_get();
    const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
    vec3 at;
    if (m && m->aim_point(from, at)) {
      sum = at;
      n = 1;
    }
  }
  // Targets at offsets (6, 2) and (10, -2) in x and z average to (8, 0), which gives 90 degrees,
  // the direction of +x.
  const float want = n > 0 ? eng::mathf::rad2deg * std::atan2(sum.x / n - from.x, sum.z / n - from.z) : 90.0f;
  // The arrow's throw is along (sin(yaw + 90), 0, cos(yaw + 90)).
  const float heading = arrow->transform.euler_angles().y + 90;
  // The difference must be taken as an angle: a yaw of 350 makes the heading 440, which is the
  // same direction as 80.
  if (std::fabs(eng::mathf::delta_angle(heading, want)) < aim_tolerance) press(0);
  return true;
}

// The gap starts to run only after the release, because update returns early while the finger is
// held. A hold of 0 is still released no sooner than the next update, so down and up never share
// one. Callers that need a longer pause set gap_left_ after this call, since it is overwritten
// here.
void autoplay_bot::press_at(eng::vec2 at, float hold) {
  eng::input::push({eng::input_event::kind::mouse_down, eng::key_code::none, 0, at});
  held_ = true;
  held_at_ = at;
  hold_left_ = hold;
  gap_left_ = min_gap;
}

void autoplay_bot::press(float hold) {
  press_at(eng::vec2(press_point.x * static_cast<float>(eng::screen::width()),
                     press_point.y * static_cast<float>(eng::screen::height())),
           hold);
}

// The finger goes up where it went down, so both events fall on the same spot.
void autoplay_bot::release() {
  eng::input::push({eng::input_event::kind::mouse_up, eng::key_code::none, 0, held_at_});
  held_ = false;
}

// A control's rank is its index in controls, and the lowest rank wins; on a tie the first one
// found stays. The name and rank are tested before the costlier visibility checks. A wanted shop
// control skips the ranking, or "start" in the same menu would be taken first.
eng::ui_button* autoplay_bot::wanted_control() const {
  eng::ui_button* best = nullptr;
  std::size_t best_rank = controls.size();
  eng::vec2 at;
  for (eng::ui_button* b : eng::scene::find_objects_of_type<eng::ui_button>()) {
    if (want_shop_ && b->game_object().name == shop_control && fully_shown(*b) && control_point(*b, at))
      return b;
    const auto it = std::find(controls.begin(), controls.end(), b->game_object().name);
    if (it == controls.end()) continue;
    const auto rank = static_cast<std::size_t>(it - controls.begin());
    if (rank >= best_rank || !fully_shown(*b) || !control_point(*b, at)) continue;
    best = b;
    best_rank = rank;
  }
  return best;
}

bool autoplay_bot::press_control() {
  eng::ui_button* b = wanted_control();
  // A change of control restarts the wait, so read_time must pass with the same control wanted
  // throughout.
  if (b != candidate_.try_get()) {
    candidate_ = b;
    candidate_time_ = 0;
  }
  if (!b) return false;
  candidate_time_ += eng::time::unscaled_delta_time();
  // Returning true while waiting keeps the later handlers and the riding code from tapping over
  // the screen.
  if (candidate_time_ < read_time) return true;
  eng::vec2 at;
  if (!control_point(*b, at)) return true;
  // Forgetting the candidate makes the next press wait the full read_time again, even on the same
  // control.
  candidate_ = nullptr;
  if (visiting_ && b->game_object().name == "developer") {
    // One visit: from here on the pause and the panel are left alone.
    visiting_ = false;
    visited_ = true;
    std::erase(controls, std::string("developer"));
    std::erase(controls, std::string("pause"));
  }
  press_at(at, 0.05f);
  // A control's screen takes a moment to give way to the next: the next press waits for it.
  gap_left_ = 0.3f;
  return true;
}

bool autoplay_bot::explanation() {
  const NUI_menu* nui = S::NUI.try_get();
  // The size is checked before index 3 is read, so a shorter list simply means no explanation.
  const NUI_elements* panel =
      nui && nui->elements.crown_screen.size() > 3 ? nui->elements.crown_screen[3].try_get() : nullptr;
  if (!panel || !panel->game_object().active_in_hierarchy() || !panel->status || panel->phase < 0.99f)
    return false;
  press(0);
  gap_left_ = 0.5f;
  return true;
}

bool autoplay_bot::wheel() {
  const NUI_menu* nui = S::NUI.try_get();
  const NUI_elements* nel =
      nui && !nui->elements.wheel_of_fortune.empty() ? nui->elements.wheel_of_fortune[0].try_get() : nullptr;
  const auto* w = nel ? nel->game_object().get_component<NUI_wheel_of_fortune>() : nullptr;
  if (!w || !nel->game_object().active_in_hierarchy() || !nel->status || nel->phase <= 0.99f || w->shot != 0)
    return false;
  // A negative speed is the wheel waiting to be spun. After that tap, the code below waits for the
  // prompt before the stopping tap.
  if (w->speed < 0) {
    press(0);
    gap_left_ = 0.5f;
    return true;
  }
  const NUI_elements* tap = w->TAP.try_get();
  // If the prompt goes away its time starts over. The true result holds back the riding code while
  // the wheel turns.
  if (!tap || !tap->status || tap->phase <= 0.5f) {
    wheel_prompt_time_ = 0;
    return true;
  }
  wheel_prompt_time_ += eng::time::unscaled_delta_time();
  if (wheel_prompt_time_ < read_time) return true;
  wheel_prompt_time_ = 0;
  press(0);
  gap_left_ = 0.5f;
  return true;
}

bool autoplay_bot::browse_shop() {
  const NUI_menu* nui = S::NUI.try_get();
  const NUI_shop* shop = S::SHOP.try_get();
  if (browsed_ || !nui || !shop || !nui->shop || !nui->shop->active_in_hierarchy()) return false;
  const NUI_elements* back = shop->back_btn.try_get();
  const NUI_elements* take = shop->accept_btn.try_get();
  const bool settled =
      (back && back->status && back->phase >= 0.99f) || (take && take->status && take->phase >= 0.99f);
  if (!settled || shop->label_count() == 0) return false;
  // Set before the label is tested, so a label that cannot be reached is not tried again and the
  // bot moves on to leaving the shop. The watch clears it when the shop next opens.
  browsed_ = true;
  // Riders are numbered from 1 and children from 0. With 5 labels, rider 3 leads to rider 4 at
  // child 3, and rider 5 wraps to rider 1 at child 0.
  const int next = shop->selected_skin < shop->label_count() ? shop->selected_skin + 1 : 1;
  const eng::object& label = shop->shop_skins->game_object().transform.child(next - 1)->game_object();
  eng::vec2 at;
  if (const auto* b = label.get_component<eng::ui_button>(); !b || !control_point(*b, at)) return false;
  press_at(at, 0.05f);
  // The list glides to the label in half a second; the preview turns in meanwhile.
  gap_left_ = 1.5f;
  return true;
}

bool autoplay_bot::tap_wanted() {
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (!m || !m->waits_for_tap()) return false;
  press(0);
  gap_left_ = tavern_tap_every;
  return true;
}

void autoplay_bot::developer_visit() {
  if (!visit_developer_panel || visited_ || visiting_ || !in_run_) return;
  const player* pl = S::PL.try_get();
  // The visit waits until the hero is under control and the run is 3 seconds old.
  if (!pl || !pl->controlable || run_time_ < 3) return;
  visiting_ = true;
  // Both names go ahead of "continue", and "developer" ahead of "pause". Once the developer
  // control can be pressed, it therefore wins over the one that would resume the game.
  controls.insert(controls.begin(), {"developer", "pause"});
}

// Runs before update's early returns, so a screen or mission that appears while the finger is held
// or a gap runs is still recorded.
void autoplay_bot::watch() {
  ++frames_;
  if (const NUI_menu* nui = S::NUI.try_get()) {
    const auto lists = nui->all_lists();
    // New entries start as not shown, so a list already open on the first frame counts as just
    // opened.
    list_was_shown_.resize(lists.size(), false);
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const bool shown = NUI_menu::list_shown(*lists[i]);
      if (shown && !list_was_shown_[i]) {
        add_once(screens_, NUI_menu::list_names()[i]);
        // With shop_every at 3 the first, fourth and seventh main menus ask for the shop. The test
        // for a positive value comes first and prevents a remainder by zero.
        if (lists[i] == &nui->elements.main) want_shop_ = shop_every > 0 && menus_seen_++ % shop_every == 0;
        if (lists[i] == &nui->elements.shop) {
          want_shop_ = false;
          browsed_ = false;
        }
      }
      list_was_shown_[i] = shown;
    }
  }
  // Only around its one visit does the bot look for the developer panel.
  if ((visiting_ || visited_) && !panel_seen_)
    for (const _debug* d : eng::scene::find_objects_of_type<_debug>())
      if (d->game_object().active_in_hierarchy()) {
        panel_seen_ = true;
        add_once(screens_, "developer_panel");
        eng::log::info("autoplay: the developer panel is open at frame " + std::to_string(frames_));
      }
  const levels* lv = S::LVLS.try_get();
  const eng::object* o = lv ? lv->current_mission.try_get() : nullptr;
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (o && m && o != seen_mission_.try_get()) {
    // Remembering the mission means its name is built once per change rather than every frame.
    seen_mission_ = lv->current_mission;
    add_once(missions_, mission_name(*o, *m));
  }
  if (m) {
    const bool tavern = m->opens_run();
    // A run is counted on the step from an opening mission, or from the start, to any other. While
    // there is no current mission, in_run_ and run_time_ keep their values, so a gap between
    // missions does not count as a new run.
    if (!tavern && !in_run_) ++runs_;
    in_run_ = !tavern;
    if (in_run_) add_once(zones_, zone_name(lv->cur_zone_type));
    run_time_ = in_run_ ? run_time_ + eng::time::unscaled_delta_time() : 0.0f;
  }
}

std::string autoplay_bot::summary() const {
  return "autoplay: summary frames=" + std::to_string(frames_) + " runs=" + std::to_string(runs_) +
         " screens=" + joined(screens_) + " missions=" + joined(missions_) + " zones=" + joined(zones_) +
         " errors=" + std::to_string(eng::log::error_count() - errors0_) +
         " warnings=" + std::to_string(eng::log::warning_count() - warnings0_);
}

void autoplay_bot::awake() {
  // These starting counts are subtracted in the summary, which leaves out whatever was logged
  // before the bot awoke.
  errors0_ = eng::log::error_count();
  warnings0_ = eng::log::warning_count();
}

void autoplay_bot::on_destroy() {
  // The flag keeps the line to one per bot. It goes straight to stdout and is flushed at once,
  // because piped output may otherwise sit in a buffer.
  if (printed_) return;
  printed_ = true;
  const std::string line = summary();
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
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
    // Subtracting keeps the remainder, so 10.3 carries 0.3 over and the count does not drift.
    // After one 25 second frame the missed lines come out one per update.
    clock_ -= 10;
    seconds_ += 10;
    report();
  }
  watch();
  developer_visit();
  if (held_) {
    hold_left_ -= dt;
    if (hold_left_ <= 0) release();
    return;
  }
  if (gap_left_ > 0) {
    gap_left_ -= dt;
    return;
  }
  // The shop visit comes before the controls, so the rider's label can be tapped before the
  // control that leaves.
  if (browse_shop() || press_control() || explanation() || wheel()) return;
  player* pl = S::PL.try_get();
  if (!pl || !pl->Hero) return;
  if (!pl->controlable && tap_wanted()) return;
  const bike* v = pl->Hero_bike.try_get();
  if (pl->hero_down()) {
    // The life screen waits for a tap; taps elsewhere while down do no harm.
    if (!pl->hero_lifes.empty()) press(0);
    return;
  }
  if (!v || v->crashed() || !pl->controlable) return;
  // A running aim comes before steering because both use the same tap.
  if (aim() || aim_shot()) return;
  if (!v->movement_enable) {
    press(0);
    return;
  }
  // A lesson that halts the game with control given waits for the tap its finger shows.
  const NUI_menu* nui = S::NUI.try_get();
  // The player's own pause also stops time, so it is excluded; a tap there would be counted as a
  // turn.
  const bool halted = eng::time::time_scale() == 0 && !(nui && nui->pause);
  if (!halted && !wants_turn(*v)) return;
  ++turns_;
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  // The turn is counted first, so with drift_every at 4 the turns 4, 8 and 12 are held. The
  // mission may ask for a drift on every turn and may change the length of the hold; a plain turn
  // holds for 0.
  const bool drift = (m && m->drift_every_turn()) || (drift_every > 0 && turns_ % drift_every == 0);
  press(drift ? (m ? m->drift_hold_wanted(drift_hold) : drift_hold) : 0);
}

}  // namespace game
