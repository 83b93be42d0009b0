#pragma once
// The effects pass of the frame: advances every live particle system by the scaled frame time after the
// late updates, and lists them for drawing. Systems join from on_enable and leave from on_disable, so a
// destroyed or switched-off system is never touched.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/runtime.h"

namespace eng {

class particle_system;

class fx_system : public frame_system {
 public:
  // Registers the pass with the frame loop on first use.
  static fx_system& instance();

  void add(particle_system* ps);
  void remove(particle_system* ps);
  // Enabled systems on active objects, in the order they were switched on.
  std::span<particle_system* const> live_systems() const { return {systems_.data(), systems_.size()}; }

  // Seeds for new systems' own streams: a fixed sequence from each engine reset, so effects repeat run to
  // run without touching the game's generator.
  static std::uint64_t next_seed();

  void advance_effects(float scaled_dt) override;
  void on_scene_clear() override;
  void on_reset() override;

 private:
  fx_system() = default;
  std::vector<particle_system*> systems_;
  static inline std::uint64_t seed_counter_ = 0;
};

}  // namespace eng
