/*
 * Keeps the list of particle systems that each effects pass advances, and hands out their seeds.
 */
#include "engine/fx/fx_system.h"

#include <algorithm>

#include "engine/fx/particle_system.h"

namespace eng {

fx_system& fx_system::instance() {
  // The lambda runs only on the first call, so the pass is registered once.
  static fx_system* s = [] {
    static fx_system sys;
    runtime::add_system(&sys, system_order::effects);
    return &sys;
  }();
  return *s;
}

void fx_system::add(particle_system* ps) {
  if (std::find(systems_.begin(), systems_.end(), ps) == systems_.end()) systems_.push_back(ps);
}

void fx_system::remove(particle_system* ps) {
  auto it = std::find(systems_.begin(), systems_.end(), ps);
  if (it != systems_.end()) systems_.erase(it);
}

// Incremented before use: the first seed after a reset is 0x5eed0001.
std::uint64_t fx_system::next_seed() { return 0x5eed0000u + ++seed_counter_; }

void fx_system::advance_effects(float scaled_dt) {
  // Nothing here runs game code, so the list cannot change under the loop.
  for (particle_system* ps : systems_) ps->advance(scaled_dt);
}

void fx_system::on_scene_clear() { systems_.clear(); }

void fx_system::on_reset() {
  systems_.clear();
  // Restarts the seed sequence; a scene clear leaves the counter running.
  seed_counter_ = 0;
}

}  // namespace eng
