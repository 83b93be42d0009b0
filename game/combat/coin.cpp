#include "game/combat/coin.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace game {

void coin::on_enable() {
  if (gold) {
    transform().set_local_scale(eng::vec3(1.25f));
    frame = 9;
  } else {
    transform().set_local_scale(eng::vec3(1.0f));
    frame = 1 + 2 * eng::random::range(0, 4);
  }
  jump_phase = 0;
}

}  // namespace game
