/*
 * Moves a fugitive sprite through running, joy and standing, and decides the run's outcome from
 * the number of pursuers still alive. Each late_update moves first, then draws the sprite with the
 * phase just set. run_step compares alive_count with the count kept from the previous frame to
 * find new kills, and rescue switches over to the joy jumps.
 */
#include "game/combat/npc_scared.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_skeleton.h"
#include "game/combat/sprite_sheet.h"
#include "game/combat/way_runner.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"

namespace game {

using eng::mathf;
using eng::vec3;

void npc_scared::awake() {
  if (!RenderM)
    if (eng::object* m = mesh.try_get()) RenderM = m->get_component<eng::renderer>();
}

void npc_scared::start() {
  walk_phase = eng::random::range(0.0f, 4.0f);
  walk_point = transform().position();
  if (eng::object* m = mesh.try_get()) start_scale = m->transform.local_scale();
}

void npc_scared::set_frame() {
  sprite_sheet::set_frame(RenderM.try_get(), frame, uvAnimationTileX, uvAnimationTileY);
}

void npc_scared::late_update() {
  move_step();
  sprite_step();
  if (const eng::object* root = S::cam_root.try_get();
      root && transform().position().x < root->transform.position().x - 15)
    game_object().set_active(false);
}

// Starts from five and subtracts known deaths, so an empty list, a vanished pursuer or one without
// a record counts as alive and can't trigger a rescue.
int npc_scared::alive_count() const {
  int dead = 0;
  const std::size_t n = std::min<std::size_t>(persecutors.size(), 5);
  for (std::size_t i = 0; i < n; ++i) {
    const npc_skeleton* s = persecutors[i].try_get();
    const npc_life* l = s ? s->game_object().get_component<npc_life>() : nullptr;
    if (l && l->life <= 0) ++dead;
  }
  return 5 - dead;
}

void npc_scared::move_step() {
  const float dt = eng::time::delta_time();
  const levels* lv = S::LVLS.try_get();
  const bool river = lv && lv->cur_zone_type == levels::zones_types::river;
  eng::object* m = mesh.try_get();
  if (npc_do == _npc_do::gladness) {
    // One jump is 360 degrees, or 0.72 s: the figure rises up to 0.75 in the first half and stays
    // down in the second. The limit of 1080 gives three jumps in about 2.2 s.
    gladness_timer += 500 * dt;
    const float h = 0.75f * std::sin(gladness_timer * mathf::deg2rad);
    walk_phase = h < 0 ? 4.0f : 5.0f;
    if (m) m->transform.set_local_position(vec3(0, std::max(h, 0.0f) + (river ? 0.0f : stand_height), 0));
    if (gladness_timer <= 1080) return;
    // The stay branch below runs in this same frame, so the standing column shows at once.
    npc_do = _npc_do::stay;
    if (m) m->transform.set_local_position(vec3(0, stand_height, 0));
  }
  if (npc_do == _npc_do::stay) {
    walk_phase = 4;
    return;
  }
  run_step();
}

void npc_scared::rescue() {
  if (levels* lv = S::LVLS.try_get())
    if (mission* ms = levels::mission_of(lv->current_mission)) ms->on_fugitive_saved();
  old_skeleton_count = 0;
  npc_do = _npc_do::gladness;
}

void npc_scared::run_step() {
  const float dt = eng::time::delta_time();
  const bool top = npc_do == _npc_do::run_top;
  const int alive = alive_count();
  _audio* au = S::AU.try_get();
  bool line_up = false;
  if (alive != old_skeleton_count) {
    if (alive == 0 && old_skeleton_count == 5) {
      tovik::add_cur_score("strike");
      if (au) {
        au->play_rnd(au->SPECIAL.kill_skelet_combo);
        au->play_rnd(au->SPECIAL.forgitive_gladness);
      }
      rescue();
    } else {
      // Going from 5 to 3 raises two kill events; going on from 3 to 0 raises three more, then the
      // saved event.
      for (int i = alive; i < old_skeleton_count; ++i) tovik::add_cur_score("kill_simple_skeleton");
      if (alive == 0) {
        if (au) au->play_rnd(au->SPECIAL.forgitive_gladness);
        tovik::add_cur_score("saved_scared_npc");
        rescue();
      } else {
        line_up = true;
      }
    }
  } else if (alive == 0) {
    // The kept count was already 0, so there is no new kill to score and only the rescue is left
    // to do.
    rescue();
  } else {
    line_up = true;
  }

  // After a rescue the rest of this step still runs once; the jumps begin next frame.
  vec3 p = transform().position();
  if (line_up) {
    old_skeleton_count = alive;
    const float s = top ? -1.0f : 1.0f;
    for (int i = 0; i < alive && i < static_cast<int>(persecutors.size()); ++i)
      if (npc_skeleton* sk = persecutors[static_cast<std::size_t>(i)].try_get()) {
        // With the fugitive at x 10 and two alive, run_bottom puts them at 11.5 and 12.6, run_top
        // at 8.5 and 7.4. Each keeps its own z.
        eng::transform& t = sk->transform();
        t.set_position(vec3(p.x + s * (1.5f + 1.1f * static_cast<float>(i)), 0, t.position().z));
      }
  }

  walk_phase += 10 * dt;
  if (walk_phase > 4) walk_phase = 0;
  // While far from the camera it turns but stands still; its pursuers keep running by themselves.
  const bool heading = top ? static_cast<double>(walk_point.x) - 0.1 > static_cast<double>(p.x)
                           : static_cast<double>(walk_point.x) + 0.1 < static_cast<double>(p.x);
  // Refreshed only while the way point is still ahead; otherwise the last value holds. With three
  // pursuers alive the limit is 18.
  if (const eng::object* root = S::cam_root.try_get(); heading && root)
    near_hero = mathf::abs(root->transform.position().x - p.x) <= static_cast<float>(alive) + 15;
  way_runner::step(transform(), walk_point, top, near_hero, dt);
}

void npc_scared::sprite_step() {
  eng::object* m = mesh.try_get();
  if (!m) return;
  frame = sprite_sheet::show(m->transform, transform().euler_angles().y, start_scale, walk_phase,
                             RenderM.try_get(), uvAnimationTileX, uvAnimationTileY);
}

}  // namespace game
