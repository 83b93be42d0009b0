/*
 * Integrates a push-back speed into an offset each frame, then rebuilds the piece's local x from
 * offset, wobble and side distance, so nothing accumulates in the transform. start draws the phase
 * and pace of the wobble.
 */
#include "game/missions/mt07_lavaGO.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace game {

using eng::mathf;

void mt07_lavaGO::start() {
  MR = game_object().get_component<eng::mesh_renderer>();
  phase = eng::random::range(0.0f, 1.0f);
  speed = eng::random::range(0.2f, 0.5f);
}

void mt07_lavaGO::update() { step(eng::time::delta_time()); }

void mt07_lavaGO::step(float dt) {
  // Thrown back at -2, the speed climbs by 2.5 a second and passes 0 after 0.8 s, about 2 units
  // back.
  if (offset < 0) hold_affect = mathf::clamp(hold_affect + 2.5f * dt, -2.0f, 1.0f);
  offset = mathf::clamp(offset + hold_affect * dt * 2.5f, -10.0f, 0.0f);
  phase = mathf::repeat(phase + speed * dt, 1.0f);
  eng::transform& t = transform();
  const eng::vec3 lp = t.local_position();
  t.set_local_position(
      eng::vec3(offset + 0.35f * mathf::sin(phase * 360) + mathf::abs(0.1f * lp.z), 0, lp.z));
  if (eng::mesh_renderer* r = MR.try_get()) {
    const eng::vec3 w = t.position();
    r->material().set_texture_offset("_MainTex",
                                     eng::vec2(mathf::repeat(-w.z, 5), mathf::repeat(w.x, 5)) * 0.2f);
  }
}

}  // namespace game
