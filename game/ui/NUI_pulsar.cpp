/*
 * Multiplies the scale stored in start by a curve read at a wrapping 0..1 timer, so the factors do
 * not build up from frame to frame.
 */
#include "game/ui/NUI_pulsar.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace game {

void NUI_pulsar::start() { scale = game_object().transform.local_scale(); }

void NUI_pulsar::update() {
  timer = eng::mathf::repeat(timer + eng::time::unscaled_delta_time() * speed, 1);
  game_object().transform.set_local_scale(scale * puls.evaluate(timer));
}

}  // namespace game
