#pragma once
// A particle effect: a fixed pool of particles, emitted over time and in bursts from a shape, moved by
// their velocity and gravity, and drawn as camera-facing quads with the system's material.
//
// Index: settings / control / reading and rewriting particles / drawing / frame hook
//
// Timing: live systems advance once a frame after every late update, by the scaled frame time, so a
// time scale of 0 freezes them. A system whose object is off (or that is disabled) neither advances nor
// draws; its particles wait as they are.
//
// Drawing: a particle_system is a renderer. Each live particle is one quad facing the camera that draws
// it, textured with the material's _MainTex (uv 0..1 across the quad) and tinted by the particle's
// colour; the material's shader decides the blend ("transparent" by default, "additive" for glows and
// fire). The quads are rebuilt only when the particles or the view changed, into buffers sized once.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/bounds.h"
#include "engine/core/random.h"
#include "engine/fx/color_gradient.h"
#include "engine/fx/emitter_shape.h"
#include "engine/fx/min_max.h"
#include "engine/fx/min_max_color.h"
#include "engine/fx/particle.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

// World: emitted particles keep their own world position when the emitter moves (smoke left behind).
// Local: particles live in the emitter's space and move with it.
enum class particle_space { world, local };

class particle_system : public renderer {
 public:
  struct burst {
    float time = 0;  // seconds into the cycle
    int count = 0;
  };

  particle_system();

  // ---- settings (read at each emission or advance; change them any time) ----
  // Length of one cycle in seconds; a looping system starts over (bursts again) after it.
  float duration = 5;
  bool looping = true;
  // Starts playing whenever the object is switched on (restarting from a clean slate).
  bool play_on_awake = true;
  min_max start_lifetime{5};  // seconds
  min_max start_speed{5};     // metres per second along the shape's direction
  min_max start_size{1};      // full width in metres
  min_max_color start_color{color::white()};
  min_max start_rotation{0};  // degrees
  // Scales the world gravity (gravity()); 0 floats, 1 falls like a dropped body.
  float gravity_modifier = 0;
  particle_space simulation_space = particle_space::world;
  // Particles per second of the system's clock, while emitting.
  float emission_rate = 10;
  std::vector<burst> bursts;
  emitter_shape shape;
  // Multiplies each particle's colour over its life (time 0 at birth, 1 at death); empty means white.
  color_gradient color_over_lifetime;
  // Multiplies each particle's size over its life (same time as above); empty means 1.
  anim_curve size_over_lifetime;

  // The pool size. Emission beyond it is dropped; lowering it drops the newest particles.
  int max_particles() const { return max_particles_; }
  void set_max_particles(int n);

  // ---- control ----
  // Emits n particles at once from the emitter's current pose, playing or not (up to max_particles).
  void emit(int n);
  // Starts from time 0 (bursts fire again) unless already playing; live particles are kept.
  void play();
  // Stops emitting; live particles keep moving until they die.
  void stop();
  // Removes every particle; the clock and the playing state stay.
  void clear();
  // From play() until stop(), or for a system that does not loop until its cycle has ended and its last
  // particle has died.
  bool is_playing() const { return playing_; }
  // Playing and still within its cycle.
  bool is_emitting() const { return emitting_; }
  // Playing, or still showing particles.
  bool is_alive() const { return playing_ || !pool_.empty(); }
  int particle_count() const { return static_cast<int>(pool_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Emission draws come from this system's own stream; a fixed seed repeats an effect exactly.
  void set_seed(std::uint64_t seed) { rng_.seed_with(seed); }

  // ---- reading and rewriting particles ----
  // Copies up to out.size() live particles (oldest first) and returns how many it copied.
  int get_particles(std::span<particle> out) const;
  // Grows the buffer when it is smaller than the live count (size it to max_particles() once and it never
  // allocates) and returns the live count; entries past it are left alone.
  int get_particles(std::vector<particle>& buffer) const;
  // The live particles become the first n of the buffer (n is clamped to the buffer and to
  // max_particles). One with remaining_lifetime <= 0 is removed at the next advance.
  void set_particles(std::span<const particle> buffer, int n);
  // The live particles in place, for code that rewrites them without copying. Valid until the next emit,
  // set_particles, clear or advance.
  std::span<particle> particles() {
    ++version_;  // the caller may rewrite them: the quads are built again
    return {pool_.data(), pool_.size()};
  }
  std::span<const particle> particles() const { return {pool_.data(), pool_.size()}; }

  // ---- drawing ----
  // Colour and size as drawn: the particle's own values times the over-lifetime modules.
  color current_color(const particle& p) const;
  float current_size(const particle& p) const;
  // Four vertices per live particle into out, in world space, facing a camera with these world right and
  // up directions; returns the number of quads written (limited by out.size() / 4).
  int build_billboards(vec3 camera_right, vec3 camera_up, std::span<billboard_vertex> out) const;
  // World box around the live particles as of the last change (their positions grown by their size).
  const bounds& particle_bounds() const { return bounds_; }
  // Grows whenever the particles change (emit, advance, set_particles, clear, particles()).
  std::uint64_t version() const { return version_; }

  // renderer: the quads for this view in world space; nullptr without particles.
  eng::mesh* geometry(const view_info& view) override;
  bool world_space() const override { return true; }
  // Shared "transparent" material, white, unless one is set.
  std::shared_ptr<eng::material> default_material() const override;

  // World gravity for every system, metres per second squared.
  static vec3 gravity() { return gravity_; }
  static void set_gravity(vec3 g) { gravity_ = g; }

  // ---- frame hook ----
  // One step of dt scaled seconds; the effects pass (fx_system) calls it for every live system after late
  // update. (The drawing system never does: advances() stays false.)
  void advance(float dt) override;

  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void ensure_pool();
  void restart();
  void run_clock(float dt, vec3 from_pos, vec3 to_pos, vec3 g);
  // `age` seconds of flight are run at once for particles born during the frame.
  void emit_one(const mat4& emitter, const quat& rot, float age, vec3 g);
  vec3 gravity_in_space() const;
  void update_bounds();
  void reserve_drawing();
  // Calls sink(index, bottom_left, top_left, top_right, bottom_right, colour) for the first `quads`.
  template <class Sink>
  void for_each_quad(vec3 camera_right, vec3 camera_up, std::size_t quads, Sink&& sink) const;
  float checked_duration();

  std::vector<particle> pool_;  // size = live count, capacity = max_particles
  // Drawing buffers (and the mesh's own copies), sized for the pool at the first draw.
  eng::mesh mesh_{"particles"};
  std::vector<vec3> positions_;
  std::vector<vec2> uvs_;
  std::vector<eng::color> colors_;
  std::vector<std::uint32_t> indices_;
  // How many leading quads of uvs_ and indices_ hold the corner pattern: trimming the vectors to the live
  // count and growing them again fills the new part with zeros, which must be patterned anew.
  std::size_t patterned_ = 0;
  // Writes the corner pattern of quads [from, to) into uvs_ and indices_ (both at least `to` quads long).
  void pattern_quads(std::size_t from, std::size_t to);
  std::uint64_t version_ = 1, built_version_ = 0;
  vec3 built_right_{0.0f}, built_up_{0.0f};
  random_stream rng_;
  bounds bounds_;
  vec3 last_emitter_pos_{0.0f};
  float time_ = 0;
  float rate_carry_ = 0;  // fraction of a particle owed by the emission rate
  int max_particles_ = 1000;
  bool playing_ = false;
  bool emitting_ = false;
  bool warned_duration_ = false;
  bool warned_overflow_ = false;
  static inline vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace eng
