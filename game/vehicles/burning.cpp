/*
 * Spawns a flame from the effects template, then moves it after every update to the position of
 * the object it is bound to. The two halves meet only in `parent`, which set_on_fire fills and
 * late_update reads.
 */
#include "game/vehicles/burning.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"

namespace game {

void burning::late_update() {
  if (const eng::object* p = parent.try_get())
    transform().set_position(p->transform.position());
  else
    eng::destroy(&game_object());
}

eng::object* burning::set_on_fire(eng::object& owner, eng::vec3 local_at, float size) {
  const instance_content* ic = S::IC.try_get();
  const eng::prefab* tpl = ic ? ic->effects.flame : nullptr;
  if (!tpl || !tpl->valid()) return nullptr;
  eng::object* spot = &owner;
  if (local_at != eng::vec3(0.0f)) {
    spot = eng::scene::create_object("flame_spot", &owner);
    spot->transform.set_local_position(local_at);
  }
  eng::object* f = eng::instantiate(*tpl, spot->transform.position(), eng::quat(1, 0, 0, 0));
  f->transform.set_local_scale(eng::vec3(size));
  // A flame left with no parent destroys itself in its first late_update.
  if (burning* b = f->get_component<burning>()) b->parent = spot;
  return f;
}

}  // namespace game
