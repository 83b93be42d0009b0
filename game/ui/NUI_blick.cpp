/*
 * Turns a wrapped timer into the shine's horizontal place, on a rectangle or a plain transform.
 * Without an element on the grandparent it sweeps with no waiting.
 */
#include "game/ui/NUI_blick.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/NUI_elements.h"

namespace game {

void NUI_blick::update() {
  const eng::transform* p = game_object().transform.parent();
  const eng::transform* g = p ? p->parent() : nullptr;
  const NUI_elements* e = g ? g->game_object().get_component<NUI_elements>() : nullptr;
  if (e && e->phase < 1) timer = 0.15f;
  timer = eng::mathf::repeat(timer + eng::time::delta_time(), 4);
  // Runs from -250 to just under 2950 before the wrap; the hold at 0.15 keeps it near -130.
  const float x = 800 * timer - 250;
  if (auto* r = game_object().get_component<eng::rect_transform>())
    r->set_anchored_position({x, 0});
  else
    game_object().transform.set_local_position(eng::vec3(x, 0, 0));
}

}  // namespace game
