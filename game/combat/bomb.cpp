#include "game/combat/bomb.h"

#include "engine/core/random.h"
#include "engine/core/types.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace game {

void bomb::reset_bomb(bool megabomb_) {
  megabomb = megabomb_;
  if (eng::object* m = mesh.try_get()) m->set_active(true);
  droped = false;
  direct = false;
  droped_from = nullptr;
  BOMBtype = _BOMBtype::directed;
  exclude = {};
  life = 1;
  angle = 0;
  offset = 1;
  check_obst = false;
  banged = false;
  hit_range = megabomb ? 3.0f : 1.5f;
  const float spin = eng::random::range(50.0f, 150.0f);
  angle_vel = eng::random::range(0, 2) == 0 ? -spin : spin;
  if (eng::object* t = trail.try_get()) {
    // A trail keeps its points while switched off: off and on again starts it empty.
    t->set_active(false);
    t->set_active(true);
  }
  if (eng::object* mb = megabomb_GO.try_get()) mb->set_active(false);
  if (eng::renderer* r = mesh_renderer.try_get()) r->material().set_color("_TintColor", eng::color::white());
}

}  // namespace game
