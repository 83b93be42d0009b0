/*
 * Runs one floating score text through its life. Enabling it projects a point over the hero onto
 * the score area and picks a random launch speed; each update moves, slows, ages and scales it,
 * then lifts it clear of its active siblings. When life runs out it goes back under the pool's
 * idle parent and switches itself off.
 */
#include "game/ui/NUI_add_score.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

namespace game {

void NUI_add_score::on_enable() {
  const player* pl = S::PL.try_get();
  const bike* v = pl ? pl->Hero_bike.try_get() : nullptr;
  const pool* po = S::POOL.try_get();
  const eng::object* area = po ? po->addscore.try_get() : nullptr;
  const auto* plane = area ? area->get_component<eng::rect_transform>() : nullptr;
  const eng::camera* cam = eng::camera::main();
  // Without a hero (or a view) the text starts where its slot last was.
  if (v && plane && cam) {
    const eng::vec3 sp =
        cam->world_to_screen_point(v->game_object().transform.position() + eng::vec3(0, 1, 0));
    eng::vec3 wp;
    // A point behind the camera has no usable screen place, so the old position stays then too.
    if (sp.z > 0 && plane->screen_point_to_world(eng::vec2(sp.x, sp.y), wp))
      game_object().transform.set_position(wp);
  }
  Veloc = eng::vec3(eng::random::range(-250.0f, 250.0f), eng::random::range(300.0f, 500.0f), 0);
  life = 1;
}

void NUI_add_score::update() {
  const float dt = eng::time::delta_time();
  eng::transform& tr = game_object().transform;
  tr.set_local_position(tr.local_position() + Veloc * dt);
  // The clamp keeps a long frame from reversing the speed: at 0.02 s a fifth is lost, from 0.1 s
  // on all of it.
  Veloc = eng::mathf::lerp(Veloc, eng::vec3(0), eng::mathf::clamp01(10 * dt));
  life -= 1.5f * dt;
  pool* po = S::POOL.try_get();
  if (life < 0) {
    eng::object* idle = po ? po->addscore_pool.try_get() : nullptr;
    // Leaving the shown texts' parent takes this one out of their stacking loop.
    if (idle) tr.set_parent(&idle->transform, false);
    game_object().set_active(false);
    return;
  }
  const float s = po ? po->addscore_scale.evaluate(life) : 1.0f;
  tr.set_local_scale(eng::vec3(s));

  // A pile of texts pushes this one upward in steps: each comparison sees the position the last one left.
  const eng::transform* box = tr.parent();
  if (!box) return;
  for (const eng::transform* other : box->children()) {
    if (other == &tr || !other->game_object().active_self()) continue;
    const eng::vec3 mine = tr.local_position();
    const float oy = other->local_position().y;
    // Only a lower text pushes: with this one at 50 and another at 35, the gap of 15 moves this
    // one to 65.
    if (oy < mine.y && mine.y - oy < stack_gap) tr.set_local_position(eng::vec3(mine.x, oy + stack_gap, 0));
  }
}

}  // namespace game
