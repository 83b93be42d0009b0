/*
 * Takes the crate through waiting, falling, landing and hand-over, one stage per frame's call,
 * with falling, y and z as the state. Each stage starts only when the one before has run out, and
 * hand_over is tried every frame after the landing until it succeeds.
 */
#include "game/combat/weapon_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/vehicles/biker.h"

namespace game {

using eng::vec3;

void weapon_box::late_update() {
  eng::object& go = game_object();
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  const vec3 at = go.transform.position();
  if (!falling) {
    go.transform.set_position(vec3(at.x, 100, at.z));
    if (hero && at.x < hero->transform.position().x + 15) {
      falling = true;
      go.transform.set_position(vec3(at.x, 0, at.z));
    }
    return;
  }
  const float dt = eng::time::delta_time();
  if (y > 0) {
    // From 15 at 7.5 a second the fall lasts 2 s. The last step may carry y a little below 0; the
    // landing stage then sets the root's height itself.
    y -= 7.5f * dt;
    if (eng::object* r = root.try_get()) r->transform.set_local_position(vec3(0, y, 0));
    if (eng::object* b = box.try_get())
      b->transform.set_local_euler_angles(vec3(325, 270, 10 * std::sin(5 * eng::time::now())));
  } else if (z < 1) {
    z = std::min(z + 2.5f * dt, 1.0f);
    // Landing takes 0.4 s, but k reaches 1 at z = 0.2, so the parachute folds in the first 0.08 s:
    // its x scale goes to 0 and its y scale to 0.625.
    const float k = std::min(5 * z, 1.0f);
    if (eng::object* p = parasuit.try_get())
      p->transform.set_local_scale(vec3(2.5f * (1 - k), 2.5f * (1 - 0.75f * k), 2.5f));
    if (eng::object* r = root.try_get())
      r->transform.set_local_position(vec3(0, 0.35f * eng::mathf::sin(z * 180), 0));
  } else if (hand_over()) {
    return;
  }
  if (const eng::object* cr = S::cam_root.try_get())
    go.transform.set_euler_angles(vec3(0, cr->transform.euler_angles().y, 0));
}

bool weapon_box::hand_over() {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
  if (!hero || eng::mathf::distance(hero->transform.position(), game_object().transform.position()) >= 1)
    return false;
  // Without a valid prefab the crate stays where it is.
  if (!weapon || !weapon->valid()) return false;
  eng::object* w = eng::instantiate(*weapon, game_object().transform.position(), eng::quat(1, 0, 0, 0));
  // The old weapon is detached before rider->weapon is overwritten, since that reference is how it
  // is reached here.
  if (rider) {
    // The old weapon stays where it is, let go into the world.
    if (eng::object* old = rider->weapon.try_get()) old->transform.set_parent(nullptr, true);
    rider->weapon = w;
    rider->weapon_to_item(rider->prt.item_s.try_get());
  }
  eng::destroy(&game_object());
  return true;
}

}  // namespace game
