/*
 * Makes the particles of one system cling together: each update copies them out, adjusts
 * velocities and positions pair by pair, and writes them back.
 */
#include "game/vehicles/my_prts.h"

#include <glm/geometric.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"

namespace game {

using eng::vec3;

void my_prts::stick(eng::particle* p, int n) const {
  const float range = 2 * stickiness_range;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const vec3 d = p[i].position - p[j].position;
      const float len = glm::length(d);
      // Coincident particles have no direction, and dividing by their zero distance would spoil
      // the position.
      if (len >= range || len <= 0) continue;
      const vec3 nrm = d / len;
      p[i].velocity -= nrm * stickiness;
      const vec3 m = (p[i].position + p[j].position) * 0.5f;
      // Each particle aims for half of hit_range from the midpoint, on its own side.
      p[i].position += (m + nrm * hit_range * 0.5f - p[i].position) * repos_vel;
    }
}

void my_prts::update() {
  if (!ps_) ps_ = game_object().get_component<eng::particle_system>();
  if (!ps_) return;
  const auto cap = static_cast<std::size_t>(ps_->max_particles());
  if (buffer_.size() < cap) buffer_.resize(cap);
  const int n = ps_->get_particles(buffer_);
  if (n < 2) return;
  stick(buffer_.data(), n);
  ps_->set_particles(buffer_, n);
}

}  // namespace game
