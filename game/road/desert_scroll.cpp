/*
 * Accumulates the sand's offset from camera movement and writes it to the material found in start;
 * without a material or camera root nothing moves.
 */
#include "game/road/desert_scroll.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/platform/application.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "game/core/S.h"

namespace game {

void desert_scroll::start() {
  if (auto* r = game_object().get_component<eng::renderer>()) {
    M = &r->material();
    offset = M->get_vector("_offset");
  }
  const int h = eng::screen::height();
  if (h > 0) cof = static_cast<float>(eng::screen::width()) / static_cast<float>(h);
}

void desert_scroll::late_update() {
  const eng::object* root = S::cam_root.try_get();
  // OldCamPos is not updated here, so travel during a gap is applied in one go afterwards.
  if (!root || !M) return;
  const float x = root->transform.position().x;
  const float d = (OldCamPos - x) * 0.056f;
  const float a = root->transform.euler_angles().y * eng::mathf::deg2rad;
  static const int id = eng::shader::property_to_id("_offset");
  // The aspect term is 1 at 16:9; at 4:3 it is 0.75, so x shifts a third more.
  offset += eng::vec4(d * std::sin(a) / (cof / 1.7777f), -d * std::cos(a), 0, 0);
  M->set_vector(id, offset);
  OldCamPos = x;
}

}  // namespace game
