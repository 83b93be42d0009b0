/*
 * Drives a sprite's local position and scale from one sine wave of the game clock, keeping no
 * state between frames.
 */
#include "game/ui/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void finger::update() {
  const float t = eng::time::now();
  const float a = 15 * std::sin(5.5f * t);
  eng::transform& tr = game_object().transform;
  tr.set_local_position(eng::vec3(0, -std::clamp(a, 0.0f, 100.0f), 0));
  // Nonzero only in the wave's negative half. At a = -15, b is -0.1875, so the scale is about 1.01
  // wide and 0.69 high.
  const float b = 0.0125f * std::clamp(a, -100.0f, 0.0f);
  tr.set_local_scale(0.85f * eng::vec3(1 - b, 1 + b, 1));
}

}  // namespace game
