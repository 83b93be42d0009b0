/*
 * Computes the offset from the clock instead of adding up steps, so frame rate cannot make it
 * drift; start must first store the renderer and its v.
 */
#include "game/road/autoscrooll.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace game {

void autoscrooll::start() {
  if (auto* r = game_object().get_component<eng::mesh_renderer>()) {
    MR = r;
    y = r->material().main_texture_offset().y;
  }
}

void autoscrooll::update() {
  const float t = unscaled ? eng::time::unscaled_time() : eng::time::now();
  // Wrapped into 0 to 1: at speed 0.5 after 3 seconds, 1.5 becomes 0.5.
  const eng::vec2 o(eng::mathf::repeat(t * speed, 1), y);
  for (const eng::ref<eng::mesh_renderer>* r : {&SMR, &MR})
    if (eng::mesh_renderer* m = r->try_get()) m->material().set_main_texture_offset(o);
}

}  // namespace game
