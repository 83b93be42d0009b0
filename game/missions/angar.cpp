#include "game/missions/angar.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/vehicles/biker.h"

namespace game {

void angar::on_enable() {
  eng::object* a = arrow.try_get();
  if (!a) return;
  const bool show = transform().euler_angles().y > 90;
  if (show) a->transform.set_local_position(eng::vec3(4, 0.21f, 0));
  a->set_active(show);
}

void angar::reset_angar(bike::_Ttype kind) {
  decor = false;
  switched = false;
  if (eng::object* old = spare.try_get()) eng::destroy(old);
  spare = nullptr;
  const instance_content* ic = S::IC.try_get();
  if (!ic) return;
  const player* pl = S::PL.try_get();
  const biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
  const eng::prefab* own = nullptr;
  if (rider)
    own = kind == bike::_Ttype::air     ? rider->special_transport.air
          : kind == bike::_Ttype::water ? rider->special_transport.water
                                        : rider->special_transport.ground;
  const eng::prefab* tpl = own                           ? own
                           : kind == bike::_Ttype::air   ? ic->transport.plane
                           : kind == bike::_Ttype::water ? ic->transport.boat
                                                         : ic->transport.bike;
  if (!tpl) return;
  eng::object* v = eng::instantiate(*tpl, transform().position());
  if (!v) return;
  if (pl) {
    const float s = pl->bikers_scale * (rider ? rider->b_scale : 1.0f);
    v->transform.set_local_scale(eng::vec3(s));
  }
  spare = v;
}

}  // namespace game
