#include "engine/fx/particle_system.h"

// Index: pool and control / reading and rewriting / advance and emission / drawing / hooks

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/fx/fx_system.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

// get/set copy particles as bytes.
static_assert(std::is_trivially_copyable_v<particle>);

// A pool this large is a typo, not an effect.
constexpr int max_pool = 100000;

// A looping cycle shorter than this would spin the clock; such a duration is raised to it.
constexpr float min_loop_duration = 0.05f;

float life_fraction(const particle& p) {
  if (!(p.start_lifetime > 0)) return 1.0f;
  return mathf::clamp01(1.0f - p.remaining_lifetime / p.start_lifetime);
}

}  // namespace

// ---- pool and control ----

particle_system::particle_system() : rng_(fx_system::next_seed()) {}

void particle_system::ensure_pool() {
  if (pool_.capacity() < static_cast<std::size_t>(max_particles_))
    pool_.reserve(static_cast<std::size_t>(max_particles_));
}

void particle_system::set_max_particles(int n) {
  if (n < 0 || n > max_pool) {
    log::warning("particle_system: max_particles " + std::to_string(n) + " is out of range (0.." +
                 std::to_string(max_pool) + "); clamped");
    n = mathf::clamp(n, 0, max_pool);
  }
  max_particles_ = n;
  if (pool_.size() > static_cast<std::size_t>(n)) {
    pool_.resize(static_cast<std::size_t>(n));
    update_bounds();
  }
  if (awoken()) ensure_pool();
}

void particle_system::emit(int n) {
  if (n <= 0) return;
  ensure_pool();
  const mat4& m =
      simulation_space == particle_space::world ? transform().local_to_world_matrix() : mat4(1.0f);
  const quat rot = simulation_space == particle_space::world ? transform().rotation() : quat(1, 0, 0, 0);
  for (int i = 0; i < n && pool_.size() < static_cast<std::size_t>(max_particles_); ++i)
    emit_one(m, rot, 0.0f, vec3(0.0f));
  update_bounds();
}

void particle_system::play() {
  if (playing_) return;
  time_ = 0;
  rate_carry_ = 0;
  playing_ = emitting_ = true;
  last_emitter_pos_ = transform().position();
}

void particle_system::stop() { playing_ = emitting_ = false; }

void particle_system::clear() {
  pool_.clear();
  update_bounds();
}

void particle_system::restart() {
  clear();
  playing_ = false;
  play();
}

// ---- reading and rewriting ----

int particle_system::get_particles(std::span<particle> out) const {
  const std::size_t n = std::min(out.size(), pool_.size());
  if (n) std::memcpy(out.data(), pool_.data(), n * sizeof(particle));
  return static_cast<int>(n);
}

int particle_system::get_particles(std::vector<particle>& buffer) const {
  if (buffer.size() < pool_.size()) buffer.resize(pool_.size());
  return get_particles(std::span<particle>(buffer));
}

void particle_system::set_particles(std::span<const particle> buffer, int n) {
  if (n < 0 || static_cast<std::size_t>(n) > buffer.size()) {
    log::error("particle_system: set_particles given " + std::to_string(n) + " particles from a buffer of " +
               std::to_string(buffer.size()) + "; clamped");
    n = std::clamp(n, 0, static_cast<int>(buffer.size()));
  }
  if (n > max_particles_) {
    if (!warned_overflow_)
      log::warning("particle_system: set_particles wrote " + std::to_string(n) +
                   " particles into a pool of " + std::to_string(max_particles_) + "; the rest are dropped");
    warned_overflow_ = true;
    n = max_particles_;
  }
  ensure_pool();
  // The buffer may be this system's own particles(), so copy as overlapping memory.
  const particle* src = buffer.data();
  const bool aliased = src >= pool_.data() && src < pool_.data() + pool_.capacity();
  if (aliased) {
    std::memmove(pool_.data(), src, static_cast<std::size_t>(n) * sizeof(particle));
    pool_.resize(static_cast<std::size_t>(n));
  } else {
    pool_.resize(static_cast<std::size_t>(n));
    if (n) std::memcpy(pool_.data(), src, static_cast<std::size_t>(n) * sizeof(particle));
  }
  update_bounds();
}

// ---- advance and emission ----

float particle_system::checked_duration() {
  float d = duration;
  const float lowest = looping ? min_loop_duration : 0.0f;
  if (!(d >= lowest)) {  // NaN too
    if (!warned_duration_)
      log::warning("particle_system on '" + game_object().name + "': duration " + std::to_string(d) +
                   (looping ? " is too short to loop; using " : " is negative; using ") +
                   std::to_string(std::isnan(d) ? 1.0f : lowest));
    warned_duration_ = true;
    d = std::isnan(d) ? 1.0f : lowest;
  }
  return d;
}

vec3 particle_system::gravity_in_space() const {
  const vec3 g = gravity_ * gravity_modifier;
  if (simulation_space == particle_space::world || g == vec3(0.0f)) return g;
  return transform().inverse_transform_direction(g);
}

void particle_system::advance(float dt) {
  if (!(dt >= 0)) dt = 0;
  const vec3 g = gravity_in_space();

  // Age and move; the spent ones (including any written back at 0 or less) are dropped in place, keeping
  // the oldest-first order that gameplay code may rely on between frames.
  std::size_t w = 0;
  for (std::size_t r = 0, n = pool_.size(); r < n; ++r) {
    particle& p = pool_[r];
    p.remaining_lifetime -= dt;
    if (!(p.remaining_lifetime > 0)) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    if (w != r) pool_[w] = p;
    ++w;
  }
  pool_.resize(w);

  const vec3 now_pos = transform().position();
  if (dt > 0 && emitting_) {
    ensure_pool();
    run_clock(dt, last_emitter_pos_, now_pos, g);
  }
  // A finished cycle ends the play once its last particle is gone.
  if (playing_ && !emitting_ && pool_.empty()) playing_ = false;
  last_emitter_pos_ = now_pos;
  update_bounds();
}

void particle_system::run_clock(float dt, vec3 from_pos, vec3 to_pos, vec3 g) {
  const bool world = simulation_space == particle_space::world;
  mat4 m = world ? transform().local_to_world_matrix() : mat4(1.0f);
  const quat rot = world ? transform().rotation() : quat(1, 0, 0, 0);
  const float dur = checked_duration();
  const float rate = emission_rate > 0 && std::isfinite(emission_rate) ? emission_rate : 0.0f;
  const std::size_t cap = static_cast<std::size_t>(max_particles_);

  // A particle born `age` seconds before the end of this frame starts where the emitter was then, so a
  // moving emitter leaves an even trail instead of clumps at each frame's position.
  auto emit_at = [&](float born) {
    if (pool_.size() >= cap) return;
    if (world) {
      const vec3 p = mathf::lerp_unclamped(from_pos, to_pos, dt > 0 ? born / dt : 1.0f);
      m[3] = vec4(p, 1.0f);
    }
    emit_one(m, rot, dt - born, g);
  };

  float t = time_;
  float done = 0;  // seconds of this frame already run through
  for (int guard = 0; done < dt && emitting_ && guard < 10000; ++guard) {
    const float step = mathf::max(0.0f, mathf::min(dt - done, dur - t));
    const bool ends = t + step >= dur;
    // Bursts in [t, t + step); a cycle that does not loop also fires one placed exactly at its end.
    for (const burst& b : bursts) {
      const float bt = mathf::max(0.0f, b.time);
      if (bt >= t && (bt < t + step || (ends && !looping && bt <= dur)))
        for (int i = 0; i < b.count; ++i) emit_at(done + (bt - t));
    }
    if (rate > 0) {
      const float before = rate_carry_;
      rate_carry_ += rate * step;
      // A hair of slack: float sums of rate * step fall just short of whole numbers, which would lose the
      // last particle of a cycle that does not loop (10 per second for 0.5 s must give 5).
      const int due = static_cast<int>(std::floor(rate_carry_ + 1e-4f));
      for (int k = 1; k <= due && pool_.size() < cap; ++k)
        emit_at(done + (static_cast<float>(k) - before) / rate);
      rate_carry_ -= static_cast<float>(due);
    }
    t += step;
    done += step;
    if (ends) {
      if (looping) {
        t = 0;
      } else {
        t = dur;
        emitting_ = false;
      }
    }
  }
  time_ = t;
}

void particle_system::emit_one(const mat4& m, const quat& rot, float age, vec3 g) {
  // Draw order is fixed (shape, lifetime, speed, size, rotation, colour) so a seed repeats an effect.
  vec3 pos, dir;
  shape.sample(rng_, pos, dir);
  particle p;
  p.start_lifetime = start_lifetime.evaluate(rng_);
  p.remaining_lifetime = p.start_lifetime;
  const float speed = start_speed.evaluate(rng_);
  p.size = start_size.evaluate(rng_);
  p.rotation = start_rotation.evaluate(rng_);
  p.color = start_color.evaluate(rng_);
  p.position = vec3(m * vec4(pos, 1.0f));
  p.velocity = (rot * dir) * speed;
  if (age > 0) {
    p.remaining_lifetime -= age;
    if (!(p.remaining_lifetime > 0)) return;
    p.velocity += g * age;
    p.position += p.velocity * age;
  }
  pool_.push_back(p);
}

// ---- drawing ----

color particle_system::current_color(const particle& p) const {
  if (color_over_lifetime.empty()) return p.color;
  return p.color * color_over_lifetime.evaluate(life_fraction(p));
}

float particle_system::current_size(const particle& p) const {
  if (size_over_lifetime.empty()) return p.size;
  return p.size * size_over_lifetime.evaluate(life_fraction(p));
}

template <class Sink>
void particle_system::for_each_quad(vec3 camera_right, vec3 camera_up, std::size_t quads, Sink&& sink) const {
  const bool local = simulation_space == particle_space::local;
  const mat4& m = transform().local_to_world_matrix();
  const bool sized = !size_over_lifetime.empty();
  const bool tinted = !color_over_lifetime.empty();
  for (std::size_t i = 0; i < quads; ++i) {
    const particle& p = pool_[i];
    const vec3 c = local ? vec3(m * vec4(p.position, 1.0f)) : p.position;
    const float t = (sized || tinted) ? life_fraction(p) : 0.0f;
    const float half = 0.5f * (sized ? p.size * size_over_lifetime.evaluate(t) : p.size);
    const color col = tinted ? p.color * color_over_lifetime.evaluate(t) : p.color;
    vec3 r = camera_right, u = camera_up;
    if (p.rotation != 0) {
      // Clockwise on screen: right swings down, up swings right.
      const float cs = mathf::cos(p.rotation), sn = mathf::sin(p.rotation);
      r = camera_right * cs - camera_up * sn;
      u = camera_right * sn + camera_up * cs;
    }
    r *= half;
    u *= half;
    sink(i, c - r - u, c - r + u, c + r + u, c + r - u, col);
  }
}

int particle_system::build_billboards(vec3 camera_right, vec3 camera_up,
                                      std::span<billboard_vertex> out) const {
  const std::size_t quads = std::min(pool_.size(), out.size() / 4);
  for_each_quad(camera_right, camera_up, quads,
                [&](std::size_t i, vec3 bl, vec3 tl, vec3 tr, vec3 br, color col) {
                  billboard_vertex* v = &out[i * 4];
                  v[0] = {bl, {0, 0}, col};
                  v[1] = {tl, {0, 1}, col};
                  v[2] = {tr, {1, 1}, col};
                  v[3] = {br, {1, 0}, col};
                });
  return static_cast<int>(quads);
}

void particle_system::update_bounds() {
  ++version_;
  if (pool_.empty()) {
    bounds_ = bounds(transform().position(), vec3(0.0f));
    return;
  }
  // The size curve's largest key stands in for its peak; good enough to sort and cull by.
  float grow = 1.0f;
  if (!size_over_lifetime.empty()) {
    grow = 0.0f;
    for (const keyframe& k : size_over_lifetime.keys()) grow = mathf::max(grow, std::fabs(k.value));
  }
  vec3 lo(INFINITY), hi(-INFINITY);
  for (const particle& p : pool_) {
    const float h = 0.5f * std::fabs(p.size) * grow;
    lo = glm::min(lo, p.position - vec3(h));
    hi = glm::max(hi, p.position + vec3(h));
  }
  bounds_ = bounds::from_min_max(lo, hi);
  if (simulation_space == particle_space::local)
    bounds_ = bounds_.transformed(transform().local_to_world_matrix());
}

std::shared_ptr<material> particle_system::default_material() const {
  static std::shared_ptr<eng::material> m = [] {
    auto d = std::make_shared<eng::material>("transparent");
    d->name = "default particles";
    return d;
  }();
  return m;
}

mesh* particle_system::geometry(const view_info& view) {
  if (pool_.empty()) return nullptr;
  if (built_version_ == version_ && built_right_ == view.right && built_up_ == view.up) return &mesh_;
  built_version_ = version_;
  built_right_ = view.right;
  built_up_ = view.up;

  const std::size_t n = std::min(pool_.size(), static_cast<std::size_t>(max_particles_));
  reserve_drawing();
  positions_.resize(n * 4);
  colors_.resize(n * 4);
  uvs_.resize(n * 4);
  indices_.resize(n * 6);
  // The corner pattern survives a trim only up to the trimmed length; quads beyond it came back as zeros.
  patterned_ = std::min(patterned_, n);
  if (n > patterned_) pattern_quads(patterned_, n);
  for_each_quad(view.right, view.up, n, [&](std::size_t i, vec3 bl, vec3 tl, vec3 tr, vec3 br, color col) {
    vec3* p = &positions_[i * 4];
    p[0] = bl, p[1] = tl, p[2] = tr, p[3] = br;
    color* c = &colors_[i * 4];
    c[0] = c[1] = c[2] = c[3] = col;
  });
  // Indices last: the mesh is consistent again once every part is set.
  mesh_.set_vertices(positions_);
  mesh_.set_uvs(uvs_);
  mesh_.set_colors(colors_);
  mesh_.set_indices(indices_);
  return &mesh_;
}

void particle_system::reserve_drawing() {
  const std::size_t cap = static_cast<std::size_t>(max_particles_);
  if (positions_.capacity() >= cap * 4 && indices_.capacity() >= cap * 6) return;
  // The drawing buffers are pooled like the particles: sized for the whole pool at the first draw, so a
  // count that rises later never grows them. Systems that are never drawn never pay for them.
  positions_.assign(cap * 4, vec3(0.0f));
  colors_.assign(cap * 4, color::white());
  uvs_.resize(cap * 4);
  indices_.resize(cap * 6);
  pattern_quads(0, cap);
  // The mesh keeps copies: hand it buffers of the full size once, so its own vectors have the room too.
  mesh_.set_vertices(positions_);
  mesh_.set_uvs(uvs_);
  mesh_.set_colors(colors_);
  mesh_.set_indices(indices_);
}

void particle_system::pattern_quads(std::size_t from, std::size_t to) {
  for (std::size_t q = from; q < to; ++q) {
    vec2* uv = &uvs_[q * 4];
    uv[0] = {0, 0}, uv[1] = {0, 1}, uv[2] = {1, 1}, uv[3] = {1, 0};
    std::uint32_t* ix = &indices_[q * 6];
    const auto b = static_cast<std::uint32_t>(q * 4);
    ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
  }
  patterned_ = std::max(patterned_, to);
}

// ---- hooks ----

void particle_system::awake() {
  renderer::awake();
  mesh_.mark_dynamic();
  ensure_pool();
}

void particle_system::on_enable() {
  renderer::on_enable();
  fx_system::instance().add(this);
  last_emitter_pos_ = transform().position();
  if (play_on_awake) restart();
}

void particle_system::on_disable() {
  fx_system::instance().remove(this);
  renderer::on_disable();
}

}  // namespace eng
