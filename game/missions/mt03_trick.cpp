/*
 * Builds one stunt course over one to three grounds. start draws the kind and its number of
 * grounds, update queues them, and pool_build_trick_GR fills in the obstacles for one ground and
 * counts it off. The layouts tell from grounds_count which part they are building, and carry on
 * from last_pos, side and mode as the ground before left them, so the grounds must be built in
 * order. save_x follows along as the place where respawn puts the hero.
 */
#include "game/missions/mt03_trick.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::random;
using eng::vec3;

// Zero counts as positive, so side is never 0 and the mirrored offsets never collapse.
int sign_of(float v) { return v >= 0 ? 1 : -1; }
// Both ends included.
int draw(int a, int b) { return random::range_inclusive(a, b); }
float s_f(int s) { return static_cast<float>(s); }

}  // namespace

// The scene's own kind is kept below zone 1. From zone 1 on the draw replaces it, with two kinds
// in zone 1, three in zones 2 and 3, and four from zone 4. top_drift, beat_wall and test are in
// none of the draws, so they come from the scene alone.
mt03_trick::_trick_type mt03_trick::kind_for_zone(int zone, _trick_type scene_kind) {
  using t = _trick_type;
  if (zone < 1) return scene_kind;
  if (zone == 1) return draw(0, 1) == 0 ? t::bridge_01 : t::tramplins_03;
  if (zone <= 3) {
    static constexpr t kinds[] = {t::tramplins_03, t::tramplins_02, t::bridge_01};
    return kinds[draw(0, 2)];
  }
  static constexpr t kinds[] = {t::tramplins_03, t::tramplins_02, t::tramplins_01, t::bridge_01};
  return kinds[draw(0, 3)];
}

// These numbers must match the grounds_count branches in the layouts: a layout tested for 3 and 2
// needs three grounds, or its opening part is never built.
int mt03_trick::grounds_for(_trick_type t) {
  switch (t) {
    case _trick_type::tramplins_01:
      return 3;
    case _trick_type::tramplins_02:
    case _trick_type::tramplins_03:
    case _trick_type::bridge_01:
      return 2;
    case _trick_type::top_drift:
    case _trick_type::beat_wall:
    case _trick_type::test:
      return 1;
  }
  return 1;
}

void mt03_trick::start() {
  const player* pl = S::PL.try_get();
  // Without a player the zone counts as 0, which keeps the scene's kind.
  const int zone = pl ? tovik::decod(pl->current_zone) : 0;
  trick_type = kind_for_zone(zone, trick_type);
  grounds_count = grounds_for(trick_type);
  last_pos = vec3(0.0f);
  side = 1;
  mode = 0;
  mission::start();
}

void mt03_trick::update() {
  levels* lv = S::LVLS.try_get();
  const eng::object* root = S::cam_root.try_get();
  if (!lv || !root || !lv->Load_List.empty()) return;
  if (root->transform.position().x <= lv->ground_build_x - lv->ground_update_offset) return;
  // The count goes down in pool_build_trick_GR and not here, so a queued ground is counted when
  // its obstacles are built.
  if (grounds_count > 0) {
    lv->Load_List.push_back(GR_land ? GR_land : next_ground());
    return;
  }
  // With the course behind, a respawn goes to 2 units before the build end and no longer to the
  // run-up.
  save_x = lv->ground_build_x - 2;
  finish();
}

void mt03_trick::pool_build_trick_GR() {
  if (levels* lv = S::LVLS.try_get()) {
    const float B = lv->ground_build_x;
    switch (trick_type) {
      case _trick_type::bridge_01:
        build_bridge_01(B);
        break;
      case _trick_type::tramplins_01:
        build_tramplins_01(B);
        break;
      case _trick_type::tramplins_02:
        build_tramplins_02(B);
        break;
      case _trick_type::tramplins_03:
        build_tramplins_03(B);
        break;
      case _trick_type::beat_wall:
        build_beat_wall(B);
        break;
      case _trick_type::top_drift:
        build_top_drift(B);
        break;
      case _trick_type::test:
        build_test();
        break;
    }
  }
  // Comes after the layout, which still needs the old count to know its part.
  --grounds_count;
}

// ---- the layouts ----

namespace {
void ramp(vec3 at, float yaw) {
  if (pool* p = S::POOL.try_get()) p->add_tramplin_x100(at, yaw);
}
void rock(vec3 at, float w, float h) {
  if (pool* p = S::POOL.try_get()) p->add_rock(at, w, h);
}
void set_half_width() {
  // The layouts place their obstacles for this half width; the clamps to 3 and 4 keep the
  // wandering rocks inside it.
  if (levels* lv = S::LVLS.try_get()) lv->water_border_new = 4.5f;
}
}  // namespace

void mt03_trick::clamp_lastpos(float border) { last_pos.z = std::clamp(last_pos.z, -border, border); }

// Puts the first ramp at z -2, -1, 1 or 2 and turns it 45 degrees to the sign of its side. The
// layouts then step by minus side, so the next rock lies across the centre line.
void mt03_trick::open_ramps(float B, float dx) {
  const int a = draw(1, 2);
  const int b = draw(0, 1);
  last_pos = vec3(B - dx, 0, static_cast<float>(a * (2 * b - 1)));
  side = sign_of(last_pos.z);
  ramp(last_pos, 45 * s_f(side));
}

void mt03_trick::build_top_drift(float B) {
  set_half_width();
  open_ramps(B, 12);
  last_pos += vec3(5, 0, -4 * s_f(side));
  rock(last_pos, 0.9f, 1);
  // The step has crossed the centre, so side is taken anew. With B = 100 and a first ramp at z 2,
  // the rock is at x 93, z -2, side becomes -1, and the second ramp stands on that rock at x 94.5,
  // z -1.5.
  side = sign_of(last_pos.z);
  ramp(last_pos + vec3(1.5f, 1, -0.5f * s_f(side)), 45 * s_f(side));
  rock(last_pos + vec3(-0.5f, 0, -2.5f * s_f(side)), 0.4f, 2);
  last_pos += vec3(4.5f, 0, -4.5f * s_f(side));
  rock(last_pos, 0.4f, 2);
  bonus_to_pos(last_pos + vec3(0, 2, 0));
}

// The first ground holds the ramp and the near supports, the second the bridge and the far ones.
// Mode 0 is a straight bridge on the side of the road, mode 1 a diagonal one through the centre.
void mt03_trick::build_bridge_01(float B) {
  set_half_width();
  pool* p = S::POOL.try_get();
  if (grounds_count >= 2) {
    // Leaves a run-up of 10.5 units before the ramp at B - 6.5.
    save_x = B - 17;
    mode = 1;
    const my_camera* cam = S::cam_root_s.try_get();
    const float heading = cam ? cam->camera_ang : 0.0f;
    // A camera heading of 0 or 180, or no camera at all, keeps the diagonal bridge; other headings
    // draw between the two.
    if (heading != 0 && heading != 180) mode = draw(0, 1);
    if (mode == 0) {
      const int f = draw(0, 1);
      side = 2 * f - 1;
      // side and z have opposite signs, so the ramp ends up across the centre from the rocks: f =
      // 1 gives side 1, rocks around z -2 and the ramp at z 1.75.
      last_pos = vec3(B - 6.5f, 0, static_cast<float>(2 - 4 * f));
      ramp(last_pos + vec3(0, 0, 3.75f * s_f(side)), 45 * s_f(side));
      last_pos += vec3(3.75f, 0, 0);
      rock(last_pos, 0.75f, 1.5f);
      last_pos += vec3(1.5f, 0, 0);
      rock(last_pos + vec3(0, 0, 0.5f), 0.5f, 1.5f);
      rock(last_pos + vec3(0, 0, -0.5f), 0.5f, 1.5f);
    } else {
      side = 2 * draw(0, 1) - 1;
      last_pos = vec3(B - 6.5f, 0, 0);
      ramp(last_pos, 45 * s_f(side));
      last_pos += vec3(3.75f, 0, -3.7f * s_f(side));
      rock(last_pos, 0.85f, 1.5f);
    }
    return;
  }
  // From here B is not used: the places follow from last_pos, so that the bridge fits its supports
  // across the seam between the grounds.
  if (mode == 0) {
    last_pos += vec3(4.7f, 0, 0);
    if (p) p->add_bridge(last_pos + vec3(0, 1.75f, 0), 0);
    last_pos += vec3(4.7f, 0, 0);
    rock(last_pos + vec3(0, 0, 0.5f), 0.5f, 1.5f);
    rock(last_pos + vec3(0, 0, -0.5f), 0.5f, 1.5f);
    last_pos += vec3(0.5f, 0, 0);
    rock(last_pos, 0.5f, 1.5f);
    bonus_to_pos(last_pos + vec3(0.5f, 1.5f, 0));
  } else {
    last_pos += vec3(2, 0, 0);
    rock(last_pos, 0.85f, 1.5f);
    // The bridge is centred at z 0, with supports 4.25 before and after it in x and 3.7 to either
    // side in z. For side 1 they stand at z -3.7 and 3.7, and the bridge is turned by -45.
    last_pos = vec3(last_pos.x + 4.25f, 0, 0);
    if (p) p->add_bridge(last_pos + vec3(0, 1.75f, 0), -45 * s_f(side));
    last_pos += vec3(4.25f, 0, 3.7f * s_f(side));
    rock(last_pos, 0.85f, 1.5f);
    bonus_to_pos(last_pos + vec3(0.75f, 1.5f, -0.5f * s_f(side)));
  }
}

void mt03_trick::build_tramplins_03(float B) {
  set_half_width();
  if (grounds_count >= 2) {
    save_x = B - 17;
    open_ramps(B, 5);
    last_pos += vec3(3.25f, 0, -3.25f * s_f(side));
    rock(last_pos, 0.5f, 1.5f);
    return;
  }
  // Stepping stones 1.5 apart, each shifted sideways by -0.5, 0 or 0.5 from the one before.
  for (int i = 0; i < 4; ++i) {
    const int d = draw(-1, 1);
    last_pos += vec3(1.5f, 0, 0.5f * static_cast<float>(d));
    clamp_lastpos(3);
    rock(last_pos, 0.5f, 1.5f);
  }
  bonus_to_pos(last_pos + vec3(0, 1.5f, 0));
}

void mt03_trick::build_tramplins_02(float B) {
  set_half_width();
  if (grounds_count >= 2) {
    save_x = B - 17;
    open_ramps(B, 5);
    last_pos += vec3(4.5f, 0, -3.75f * s_f(side));
    rock(last_pos, 1, 1);
    side = sign_of(last_pos.z);
    // The ramp stands on top of the rock, so its y of 1 must equal the rock's height.
    ramp(last_pos + vec3(2, 1, -s_f(side)), 45 * s_f(side));
    return;
  }
  closing_run(B);
}

void mt03_trick::build_tramplins_01(float B) {
  set_half_width();
  if (grounds_count >= 3) {
    save_x = B - 17;
    // Chooses between a short hop, 2.2 forward and 2.2 across from z -1 or 1, and a long one, 4.5
    // forward and 3.75 across from z up to 2 either way. A short hop from z 1 lands at z -1.2.
    const int k = draw(0, 1);
    float z0 = 0, width = 0.75f;
    vec3 step(4.5f, 0, -3.75f);
    if (k == 1) {
      const int e = draw(0, 1);
      z0 = static_cast<float>(2 * e - 1);
      step = vec3(2.2f, 0, -2.2f);
      width = 0.85f;
    } else {
      const int e = draw(1, 2);
      const int f = draw(0, 1);
      z0 = static_cast<float>(e * (2 * f - 1));
    }
    last_pos = vec3(B - 5, 0, z0);
    side = sign_of(z0);
    ramp(last_pos, 45 * s_f(side));
    last_pos += vec3(step.x, 0, step.z * s_f(side));
    rock(last_pos, width, 1.3f);
    return;
  }
  if (grounds_count == 2) {
    const int a = draw(-3, 3);
    last_pos += vec3(3, 0, static_cast<float>(a));
    clamp_lastpos(4);
    rock(last_pos, 0.75f, 1.3f);
    // Two optional rocks, each with an even chance, so the chain here has one to three.
    if (draw(0, 1) == 0) {
      const int d = draw(-1, 1);
      last_pos += vec3(1.6f, 0, 1.5f * static_cast<float>(d));
      clamp_lastpos(4);
      const float w = 0.75f - 0.25f * static_cast<float>(draw(0, 1));
      rock(last_pos, w, 1.3f);
    }
    if (draw(0, 1) == 0) {
      const int d = draw(-1, 1);
      last_pos += vec3(1.6f, 0, 1.5f * static_cast<float>(d));
      clamp_lastpos(4);
      rock(last_pos, 0.75f, 1.3f);
    }
    // Whichever rock came last carries the ramp. All of them are 1.3 high, so the ramp's y holds
    // in each case.
    side = sign_of(last_pos.z);
    ramp(last_pos + vec3(1, 1.3f, -0.5f * s_f(side)), 45 * s_f(side));
    if (draw(0, 1) == 1) {
      // side still belongs to the ramp just placed, so the landing rock lies across from it.
      last_pos += vec3(6, 0, -4.5f * s_f(side));
      rock(last_pos, 0.7f, 1);
    } else {
      last_pos += vec3(5, 0, -4 * s_f(side));
      rock(last_pos, 0.5f, 2);
    }
    const int w = draw(-2, 2);
    last_pos += vec3(4, 0, static_cast<float>(w));
    clamp_lastpos(4);
    rock(last_pos, 1, 1);
    // Taken anew after the sideways draw and the clamp, because closing_run on the next ground
    // steps off from this ramp.
    side = sign_of(last_pos.z);
    ramp(last_pos + vec3(2, 1, -s_f(side)), 45 * s_f(side));
    return;
  }
  closing_run(B);
}

// Ends both tramplins_01 and tramplins_02. It relies on last_pos and side from the last ramp of
// the ground before, and finishes with either one wide rock or two more narrow ones.
void mt03_trick::closing_run(float B) {
  save_x = B - 2;
  last_pos += vec3(5, 0, -4 * s_f(side));
  rock(last_pos, 0.5f, 2);
  if (draw(0, 1) == 1) {
    const int d = draw(-1, 1);
    last_pos += vec3(3, 0, static_cast<float>(d));
    clamp_lastpos(3);
    rock(last_pos, 1, 1);
    // Just above the rock of height 1; the other ending uses 2.05 over its rock of height 2.
    bonus_to_pos(last_pos + vec3(1, 1.05f, 0));
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const int d = draw(-1, 1);
    last_pos += vec3(1.5f, 0, 0.5f * static_cast<float>(d));
    clamp_lastpos(3);
    rock(last_pos, 0.5f, 2);
  }
  bonus_to_pos(last_pos + vec3(0, 2.05f, 0));
}

void mt03_trick::build_beat_wall(float B) {
  set_half_width();
  pool* p = S::POOL.try_get();
  last_pos = vec3(B - 14, 0, 0);
  if (p) {
    p->add_bomb_drop_place(last_pos, 0);
    p->add_bomb_drop_place(last_pos - vec3(0, 0, 2.5f), 0);
    p->add_bomb_drop_place(last_pos + vec3(0, 0, 2.5f), 0);
  }
  // The rock goes to the side away from the way line at the build end: with that line at a
  // positive z and r = 3, it stands at z -3.
  side = sign_of(tovik::way_V3_by_X(B).z);
  const int r = draw(3, 4);
  last_pos += vec3(10, 0, -static_cast<float>(r) * s_f(side));
  rock(last_pos, 0.5f, 1);
  const float ox = random::range(-2.0f, 2.0f);
  const float oz = random::range(-1.5f, 1.5f);
  rock(last_pos + vec3(ox, 0, oz), 0.4f, 1.5f);
  if (p)
    for (int i = -3; i <= 3; ++i) {
      // Gives 0 for even i and 1 for odd i. The extra 2 is needed because -3 % 2 is -1 in C++. The
      // seven walls so span z -4.5 to 4.5 in a zigzag one unit deep.
      const int m = ((i % 2) + 2) % 2;
      p->add_wall(vec3(last_pos.x + static_cast<float>(m), 0, 1.5f * static_cast<float>(i)));
    }
}

// ---- the pickup ----

void mt03_trick::bonus_to_pos(vec3 pos) {
  pool* p = S::POOL.try_get();
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!p) return;
  auto landed = [&](const eng::ref<air_box_2>& box) {
    p->get_airbox(box.try_get(), pos, true);
    if (lv) lv->airbox_ground_culldown = 2;
  };
  const air_box_2* special = lv ? lv->special_airbox.try_get() : nullptr;
  // A 3 always gives a box. A 2 or 1 does so if its conditions hold and otherwise falls through to
  // the coin, as 0 does, so the chance of a coin lies between one and three quarters.
  switch (draw(0, 3)) {
    case 3: {
      // A hero short of hearts gets a life, one with full hearts a shield.
      const bool hurt = pl && static_cast<int>(pl->hero_lifes.size()) < pl->hero_max_life;
      landed(hurt ? p->airbox.life : p->airbox.shield);
      return;
    }
    case 2:
      // Offered to a player who has the upgrade but holds no megabomb, and not when the road's
      // special box is already one.
      if (special != p->airbox.megabomb.try_get() && pl && pl->upgrades.megabomb &&
          !pl->upgrades.cur_megabomb) {
        landed(p->airbox.megabomb);
        return;
      }
      break;
    case 1: {
      const biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
      if (special != p->airbox.weapon.try_get() && rider && !rider->enable_gun && pl->upgrades.gun) {
        landed(p->airbox.weapon);
        return;
      }
      break;
    }
    default:
      break;
  }
  p->add_coin(pos, true);
}

void mt03_trick::respawn(respawn_stage stage, respawn_ctx& ctx) const {
  // No course has set a place yet, so the context is left as it is.
  if (save_x <= 1) return;
  if (stage == respawn_stage::trick) {
    ctx.P = vec3(save_x, 0, 0);
    ctx.placed = true;
  } else if (stage == respawn_stage::previous_trick && save_x > ctx.P.x) {
    ctx.P = tovik::way_V3_by_X(save_x);
  }
}

}  // namespace game
