/*
 * Fixes the text and the end point once in start, then eases the marker there while life runs down
 * to its removal.
 */
#include "game/ui/NUI_score_indi.h"

#include <algorithm>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"

namespace game {

void NUI_score_indi::start() {
  // A count of 4 rises 2 units; 8 or more stops at 3.
  const float rise = std::clamp(0.25f * static_cast<float>(count) + 1, 1.0f, 3.0f);
  start_pos = game_object().transform.position() + eng::vec3(0, rise, 0);
  if (auto* t = get_component<eng::text_mesh>()) t->set_text("+" + std::to_string(count));
}

void NUI_score_indi::update() {
  const float dt = eng::time::unscaled_delta_time();
  life = eng::mathf::clamp01(life - dt);
  eng::transform& tr = game_object().transform;
  // Full size until life drops below 0.1; at 0.05 the scale is 0.5.
  tr.set_local_scale(eng::vec3(eng::mathf::clamp01(10 * life)));
  if (life <= 0) {
    eng::scene::destroy(&game_object());
    return;
  }
  const eng::object* rig = S::cam_root.try_get();
  tr.set_euler_angles(eng::vec3(35, (rig ? rig->transform.euler_angles().y : 0.0f) + 90, 0));
  // Covers a share of the remaining distance each frame, capped at 1 so a long frame cannot
  // overshoot.
  tr.set_position(eng::mathf::lerp(tr.position(), start_pos, eng::mathf::clamp01(5 * dt)));
}

}  // namespace game
