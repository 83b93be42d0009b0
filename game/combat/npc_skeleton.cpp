/*
 * Runs a pursuer sprite until its life record reaches zero, then swaps it for a death effect and
 * counts down. The active state of the death object tells running from dying: kill turns it on,
 * and update then takes only the countdown path. start hides it so that the skeleton begins in the
 * running state.
 */
#include "game/combat/npc_skeleton.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/combat/sprite_sheet.h"
#include "game/combat/way_runner.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"

namespace game {

using eng::mathf;
using eng::vec3;

void npc_skeleton::awake() {
  if (!renderM)
    if (eng::object* s = skelet.try_get()) renderM = s->get_component<eng::renderer>();
  if (!lifeC) lifeC = game_object().get_component<npc_life>();
}

void npc_skeleton::start() {
  walk_phase = eng::random::range(0.0f, 4.0f);
  walk_point = transform().position();
  if (eng::object* s = skelet.try_get()) start_scale = s->transform.local_scale();
  if (eng::object* d = death.try_get()) d->set_active(false);
}

void npc_skeleton::update() {
  const float dt = eng::time::delta_time();
  if (eng::object* d = death.try_get(); d && d->active_self()) {
    dead_timer -= dt;
    if (dead_timer < 0) {
      // Refilled before switching off, so the next death of this object again shows for a full
      // second.
      dead_timer = 1;
      game_object().set_active(false);
    }
    return;
  }
  if (const eng::object* root = S::cam_root.try_get();
      root && transform().position().x < root->transform.position().x - 15)
    game_object().set_active(false);
  // The run and sprite steps below still happen in the frame of the kill.
  if (const npc_life* l = lifeC.try_get(); l && l->life <= 0) kill();
  beh_overtake();
  control_mesh();
}

void npc_skeleton::beh_overtake() {
  const float dt = eng::time::delta_time();
  walk_phase += 10 * dt;
  if (walk_phase > 4) walk_phase = 0;
  way_runner::step(transform(), walk_point, move == _move::forward, true, dt);
}

void npc_skeleton::control_mesh() {
  eng::object* s = skelet.try_get();
  if (!s) return;
  frame = sprite_sheet::show(s->transform, transform().euler_angles().y, start_scale, walk_phase,
                             renderM.try_get(), uvAnimationTileX, uvAnimationTileY);
}

void npc_skeleton::kill() {
  eng::object* s = skelet.try_get();
  eng::object* d = death.try_get();
  // A hidden sprite or a showing effect means this death was already played, so repeated calls
  // while life stays at 0 count one skull.
  if (!s || !s->active_self() || (d && d->active_self())) return;
  // skulls is kept in the form cod returns, so it must pass through decod before the addition.
  if (player* pl = S::PL.try_get()) pl->cur_stat.skulls = tovik::cod(tovik::decod(pl->cur_stat.skulls) + 1);
  if (_audio* au = S::AU.try_get()) au->kill_skeleton();
  if (d) {
    const vec3 v = lifeC ? lifeC->death_vel : vec3(0.0f);
    // A blow along +x gives yaw 0 and one along +z gives -90; a zero blow also gives -90.
    d->transform.set_euler_angles(vec3(0, mathf::rad2deg * std::atan2(v.x, v.z) - 90, 0));
    d->set_active(true);
  }
  s->set_active(false);
  if (eng::object* t = ene_target.try_get()) t->set_active(false);
}

}  // namespace game
