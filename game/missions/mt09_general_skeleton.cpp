/*
 * Runs a fight against one pooled giant, from choosing its strength to counting its lives. At
 * start the player's level becomes settings; update then feeds the arena, notes the x that wakes
 * the giant and hands it those settings when the hero's vehicle passes. gen_cur_lifes ties the
 * parts together: bombs lower it, the pips show it, and at 0 the meteor timer is held and the
 * steering and aiming hooks stop reacting to the giant. Methods that need the giant look it up
 * through the pool and do without it when it is absent.
 */
#include "game/missions/mt09_general_skeleton.h"

#include "engine/core/mathf.h"
#include "engine/scene/object.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt09_general.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

mt09_general_skeleton::level_row mt09_general_skeleton::level_table(int level) {
  // The tests run in rising order and build on each other, and the rows for 2 and 4 replace the
  // whole struct. Level 3 thus has 2 lives and 2 steps, and level 5 has level 4's 3 lives and 3
  // steps plus walls. Moving the step change for 3 below the row for 4 would also alter level 4.
  level_row r{false, 1, 1, false};
  if (level >= 2) r = {true, 2, 1, false};
  if (level >= 3) r.steps2attak = 2;
  if (level >= 4) r = {true, 3, 3, false};
  if (level >= 5) r.walls = true;
  if (level >= 6) r.steps2attak = 4;
  return r;
}

void mt09_general_skeleton::start() {
  player* pl = S::PL.try_get();
  // The count is stored encoded, so it is decoded before comparing. With 7 entries in crown_UPG a
  // crown still falls at count 5, but not at 6.
  if (pl) using_crown = tovik::decod(pl->crown_count) < static_cast<int>(pl->crown_UPG.size()) - 1;
  GR_land = GR_land_nowalls;
  int level = pl ? pl->get_lvl_general() : 1;
  if (pl && !pl->help.main_game) level = 0;
  const level_row r = level_table(level);
  using_sword = r.using_sword;
  gen_lifes = r.gen_lifes;
  steps2attak = r.steps2attak;
  if (r.walls) GR_land = GR_land_walls;
  if (pl && pl->help.main_game)
    if (zone_lable* zl = S::ZL.try_get()) zl->print_general_lable();
  gen_cur_lifes = gen_lifes;
  // Set before the base start, so that the base set-up already runs with this heading.
  start_camera_angle = 180;
  mission::start();
}

void mt09_general_skeleton::update() {
  if (gen_cur_lifes <= 0) {
    gen_cur_lifes = 0;
    // Put back to 25 on every update while the giant is down, so the wait cannot run out during
    // this mission.
    if (levels* lv = S::LVLS.try_get()) lv->meteor_wait_timer = 25;
  }
  life_pips();
  wake_general();
  // A first_loc_x below 1 means not set yet, so later feeds leave it alone. With the road built up
  // to x 200, the giant wakes once the vehicle passes 185.
  if (feed() && first_loc_x < 1)
    if (const levels* lv = S::LVLS.try_get()) first_loc_x = lv->ground_build_x - 15;
}

void mt09_general_skeleton::life_pips() {
  NUI_menu* nui = S::NUI.try_get();
  player* pl = S::PL.try_get();
  const pool* po = S::POOL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  const mt09_general* g = po ? po->general.try_get() : nullptr;
  if (!nui || !pl || !hv || !g || nui->pause) return;
  // wake_general puts the giant 50 behind the vehicle, so the pips wait until it has closed to
  // less than 49.
  if (hv->transform.position().x >= g->game_object().transform.position().x + 49) return;
  const auto& dead = nui->elements.dead;
  if (dead.size() > 1)
    if (const NUI_elements* e = dead[1].try_get(); e && e->game_object().active_self()) return;
  const auto& pips = nui->elements.ene_lifes;
  NUI_elements* panel = pips.empty() ? nullptr : pips[0].try_get();
  if (gen_cur_lifes >= 1) {
    if (!pl->help.mt09_first_start) {
      nui->call_plane_girl_str("kiwi_mt09_start", NUI_menu::_plane_girl_mode::online_message,
                               NUI_kiwi::_Atype::shock);
      pl->help.mt09_first_start = true;
    }
    if (panel) panel->game_object().set_active(true);
  }
  if (panel) panel->status = gen_cur_lifes > 0;
  // Entry 0 is the panel, so the pips start at 1; the size test allows for a shorter list.
  for (std::size_t k = 1; k <= 3 && k < pips.size(); ++k) {
    NUI_elements* pip = pips[k].try_get();
    if (!pip) continue;
    if (static_cast<int>(k) > gen_cur_lifes) {
      // The pip's old status marks the moment of loss: going from 3 lives to 2 presses the panel
      // once for pip 3, and later frames find that status already false.
      if (pip->status && panel) panel->press_this();
      pip->status = false;
    } else {
      pip->game_object().set_active(true);
      pip->status = true;
    }
  }
}

void mt09_general_skeleton::wake_general() {
  player* pl = S::PL.try_get();
  bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  pool* po = S::POOL.try_get();
  // first_loc makes this a single event, and a first_loc_x of 0 means that no arena piece has been
  // fed yet.
  if (!v || first_loc || first_loc_x <= 0) return;
  const float vx = v->game_object().transform.position().x;
  if (vx <= first_loc_x) return;
  first_loc = true;
  v->speed_UP = 0;
  mt09_general* g = po ? po->general.try_get() : nullptr;
  if (!g) return;
  g->set_enabled(true);
  // Bound before restart_general, so that the restart already finds this mission.
  g->_GS = this;
  g->game_object().transform.set_position(vec3(vx - 50, 0, 0));
  g->restart_general();
  g->game_object().set_active(true);
  // Copied after the restart, so the restart cannot overwrite this mission's value.
  g->steps2attak = steps2attak;
}

bool mt09_general_skeleton::waits_for_tap() const {
  const pool* po = S::POOL.try_get();
  const mt09_general* g = po ? po->general.try_get() : nullptr;
  // The _GS test keeps this mission from answering for a giant that is bound to another one.
  return g && g->_GS.try_get() == this && g->crown_waiting() && g->crown_waits_for_tap();
}

namespace {

// The shared gate of hazard_steer, beside_struck_sword and aim_point: null unless the giant is
// active, bound to this mission and has lives left.
const mt09_general* live_general(const mt09_general_skeleton& m) {
  const pool* po = S::POOL.try_get();
  const mt09_general* g = po ? po->general.try_get() : nullptr;
  return g && g->game_object().active_self() && g->_GS.try_get() == &m && m.gen_cur_lifes > 0 ? g : nullptr;
}

}  // namespace

mission::steer mt09_general_skeleton::hazard_steer(const bike& v, const vec3& dir) const {
  const mt09_general* g = live_general(*this);
  // Also protects the slope below, which divides by dir.x.
  if (!g || dir.x <= 0.01f) return steer::plain;
  const vec3 p = v.game_object().transform.position();
  // The sword coming down or lying struck, the hero in its reach: away from its line (the wave takes 1.25
  // to either side, the blade 0.9), and never back toward it, whatever the racing line wants.
  const eng::object* sw = g->sword.try_get();
  const eng::object* hands = g->shadow.hends.try_get();
  if (sw && hands && g->steps2attak <= 0 && g->attak > 0.3f) {
    const float hx = hands->transform.position().x, sz = sw->transform.position().z;
    if (p.x > hx + 1 && p.x < hx + 26) {
      float away = p.z >= sz ? 1.0f : -1.0f;
      // Early in the raise, across to the wider side when the road's edge is too close behind.
      const levels* lv = S::LVLS.try_get();
      const float edge = lv ? lv->water_border - 1.2f : 3.3f;
      // With an edge of 3.3, a sword at z 2 and the hero at z 2.5, going outward would need 3.8,
      // so the hero crosses instead. From 0.6 on the side is kept, as there is no longer time to
      // cross under the blade.
      if (g->attak < 0.6f && mathf::abs(sz + away * 1.8f) > edge) away = -away;
      // Only a heading that closes on the sword asks for a turn; riding parallel or away is kept.
      // Beyond 2.5 the feet are still checked.
      if (mathf::abs(sz - p.z) < 2.5f) return dir.z * away < 0 ? steer::turn : steer::keep;
    }
  }
  // A foot's boxes reach from 1.44 behind its point to 2.16 ahead of it, 0.7 to either side.
  const float slope = dir.z / dir.x;
  for (int i = 0; i < 2; ++i) {
    const mt09_general::_step& s = g->step[static_cast<std::size_t>(i)];
    const eng::object* foot = s.GO.try_get();
    if (!foot) continue;
    // The foot numbered L_R is judged by its step's pos, the other by where its object stands now.
    const vec3 f = i == g->L_R ? s.pos : foot->transform.position();
    // Skips feet already passed or more than 6 ahead. For the rest, the riding line is tested at
    // the foot's back, middle and front: from x 0, z 0 with slope 1, a foot at x 3, z 3 is met
    // dead on and asks for a turn.
    if (f.x + 2.2f < p.x || f.x - 1.5f > p.x + 6) continue;
    for (float x : {f.x - 1.5f, f.x, f.x + 2.2f})
      if (x > p.x - 0.5f && mathf::abs(p.z + slope * (x - p.x) - f.z) < 1.2f) return steer::turn;
  }
  return steer::plain;
}

bool mt09_general_skeleton::beside_struck_sword() const {
  const mt09_general* g = live_general(*this);
  const player* pl = S::PL.try_get();
  const eng::object* hv = pl ? pl->HeroBikeT.try_get() : nullptr;
  const eng::object* sw = g ? g->sword.try_get() : nullptr;
  const eng::object* hands = g ? g->shadow.hends.try_get() : nullptr;
  // sw is null whenever g is, so the test on sw also guards g->attak. The 0.6 and the reach of 1
  // to 26 match hazard_steer and should change together with it.
  if (!hv || !sw || !hands || g->attak < 0.6f) return false;
  const vec3 p = hv->transform.position();
  const float hx = hands->transform.position().x;
  return p.x > hx + 1 && p.x < hx + 26;
}

bool mt09_general_skeleton::aim_point(const vec3& from, vec3& at) const {
  const mt09_general* g = live_general(*this);
  if (!g) return false;
  // The giant's bomb-drop places face back along the road, where its feet are by the time the hero takes
  // a bomb: the nearest foot within the aim's sweep (45 degrees to either side) behind, else ahead.
  for (const float side : {-1.0f, 1.0f}) {
    bool found = false;
    float best = 1e9f;
    for (const mt09_general::_step& s : g->step) {
      const eng::object* r = s.root.try_get();
      if (!r) continue;
      const vec3 q = r->transform.position();
      const float along = side * (q.x - from.x), d = mathf::distance(q, from);
      // A foot 10 behind and 4 aside passes (distance about 10.8); one 3 behind and 5 aside lies
      // outside the 45 degrees.
      if (along < 1 || mathf::abs(q.z - from.z) > along || d > 16 || d >= best) continue;
      best = d;
      at = q;
      found = true;
    }
    // Leaving here is what prefers a foot behind: the ahead side is tried only when none
    // qualified. When neither side has one, the caller's point stays untouched.
    if (found) return true;
  }
  return false;
}

void mt09_general_skeleton::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt09_general_skeleton::turns_before(float camera_ang, const turn_picks& t,
                                         std::vector<const eng::prefab*>& out) const {
  if (camera_ang == 0) {
    // Picked once and laid twice, so both bends go the same way and add up to 180; two separate
    // picks could cancel out.
    const eng::prefab* turn = t.random();
    out.push_back(turn);
    out.push_back(turn);
  } else if (camera_ang == 90) {
    out.push_back(t.role(0));
  } else if (camera_ang == 270) {
    out.push_back(t.role(1));
  }
}

void mt09_general_skeleton::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  if (stage != respawn_stage::general) return;
  const pool* po = S::POOL.try_get();
  const mt09_general* g = po ? po->general.try_get() : nullptr;
  float ref_x = ctx.ref_x;
  if (g) {
    const float gx = g->game_object().transform.position().x;
    // Too near the giant, the hero is moved ahead of it: with the giant at x 100, a ref_x of 95
    // becomes 107, and the point on the road is taken at 109.
    if (ref_x > gx - 10 && ref_x < gx + 7) ref_x = gx + 7;
  }
  ctx.ref_x = ref_x;
  ctx.P = tovik::way_V3_by_X(ref_x + 2);
  if (const eng::object* sword = g ? g->sword.try_get() : nullptr) {
    const vec3 sp = sword->transform.position();
    // A sword at height 50 or more is ignored. Otherwise the hero goes 2.5 to the side nearer z 0:
    // a sword at z 1 gives z -1.5.
    if (sp.y < 50) ctx.P.z = sp.z + 2.5f * mathf::clamp(-1000 * sp.z, -1.0f, 1.0f);
  }
  ctx.placed = true;
}

void mt09_general_skeleton::bomb_flying(bomb& b) {
  pool* po = S::POOL.try_get();
  mt09_general* g = po ? po->general.try_get() : nullptr;
  if (!g) return;
  const vec3 p = b.transform().position();
  const float h = b.hit_range;
  for (const mt09_general::_step& s : g->step) {
    // Stops the second foot from taking a life after the first has taken the last one.
    if (gen_cur_lifes < 1) break;
    const eng::object* root = s.root.try_get();
    const eng::object* foot = s.GO.try_get();
    bool hit = root && mathf::distance(root->transform.position(), p) < 0.66f * h;
    if (!hit && foot) {
      const vec3 f = foot->transform.position();
      // The box grows with the bomb's range: a hit_range of 2 reaches 2.4 either way in x, from a
      // centre 0.36 ahead of the foot.
      hit = mathf::abs(f.y + 0.5f - p.y) < 0.5f * h && mathf::abs(f.z - p.z) < 0.46f * h &&
            mathf::abs(f.x + 0.36f - p.x) < 1.2f * h;
    }
    if (!hit) continue;
    --gen_cur_lifes;
    // The second life goes only if one is left: 3 becomes 1, 2 becomes 0, and 1 stops at 0 instead
    // of -1.
    if (b.megabomb && gen_cur_lifes >= 1) --gen_cur_lifes;
    if (_audio* au = S::AU.try_get()) au->play(gen_cur_lifes < 1 ? au->KING.angry : au->KING.laught);
    if (gen_cur_lifes < 1)
      if (NUI_menu* nui = S::NUI.try_get()) nui->slomo_timer = 1;
    g->pain = 1;
    tovik::add_cur_score("hit_general");
    b.bang();
  }
}

}  // namespace game
