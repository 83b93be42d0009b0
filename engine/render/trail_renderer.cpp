/*
 * Records where an object has been and draws the path as a ribbon turned towards the camera, its
 * width and colour changing with age. advance ages the points, drops expired ones and appends the
 * current position, so points_ stays ordered oldest first. geometry relies on that order and
 * rebuilds the mesh on each call, since the ribbon's sides depend on the view.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace eng {

std::shared_ptr<material> trail_renderer::default_material() const {
  // One instance serves all trails, so a change to it shows on each trail that uses the default.
  static std::shared_ptr<eng::material> m = [] {
    auto d = std::make_shared<eng::material>("transparent");
    d->name = "trail default";
    return d;
  }();
  return m;
}

void trail_renderer::on_enable() {
  renderer::on_enable();
  mesh_.mark_dynamic();
  points_.reserve(64);
}

void trail_renderer::clear() {
  points_.clear();
  // Otherwise an autodestruct trail could destroy its object on the next advance just because it
  // was cleared.
  had_points_ = false;
}

vec3 trail_renderer::get_position(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= points_.size()) return vec3(0.0f);
  return points_[static_cast<std::size_t>(i)].position;
}

void trail_renderer::advance(float dt) {
  const float life = time > 0.0f ? time : 0.0f;
  for (point& p : points_) p.age += dt;
  // Oldest first: drop those past their life, keeping order.
  std::size_t drop = 0;
  while (drop < points_.size() && points_[drop].age >= life) ++drop;
  if (drop) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
  if (emitting && life > 0.0f) {
    const vec3 here = transform().position();
    const float step = min_vertex_distance > 0.0f ? min_vertex_distance : 0.0f;
    // A step of 0 adds a point on each call, even when the object stands still.
    if (points_.empty() || glm::distance(points_.back().position, here) >= step)
      points_.push_back({here, 0.0f});
  }
  if (!points_.empty()) had_points_ = true;
  if (autodestruct && had_points_ && points_.empty()) scene::destroy(&game_object());
}

mesh* trail_renderer::geometry(const view_info& view) {
  v_.clear();
  uv_.clear();
  c_.clear();
  idx_.clear();
  // The ribbon runs through every point and ends at the object itself, so it never lags a frame.
  const std::size_t n = points_.size();
  if (n == 0) {
    mesh_.clear();
    return nullptr;
  }
  const vec3 head = transform().position();
  // An object still at its last recorded point gets no extra one, which would make a segment of no
  // length.
  const bool head_extra = glm::distance(points_.back().position, head) > 1e-5f;
  const std::size_t count = n + (head_extra ? 1 : 0);
  if (count < 2) {
    mesh_.clear();
    return nullptr;
  }
  // Keeps the division by life below valid when time is 0 or negative.
  const float life = time > 0.0f ? time : 1e-6f;
  auto pos_at = [&](std::size_t i) { return i < n ? points_[i].position : head; };
  auto age_at = [&](std::size_t i) { return i < n ? points_[i].age : 0.0f; };
  for (std::size_t i = 0; i < count; ++i) {
    const vec3 p = pos_at(i);
    // The direction at a point runs from its previous to its next neighbour, which smooths
    // corners; the two ends use themselves for the missing one.
    const vec3 prev = pos_at(i > 0 ? i - 1 : i), next = pos_at(i + 1 < count ? i + 1 : i);
    vec3 along = next - prev;
    if (glm::dot(along, along) < 1e-12f) along = vec3(1, 0, 0);
    const vec3 to_eye = view.orthographic ? -view.forward : view.position - p;
    vec3 side = glm::cross(along, to_eye);
    // Where the trail runs straight at the eye the cross product vanishes, so the y axis stands in
    // for the view direction.
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, vec3(0, 1, 0));
    side = mathf::normalized(side);
    // t = 0 at the head (newest), 1 at the oldest end of life.
    const float t = mathf::clamp01(age_at(i) / life);
    // Half the width goes to each side: 0.4 puts the edges 0.2 from the path.
    const float w = mathf::lerp_unclamped(start_width, end_width, t) * 0.5f;
    const eng::color c = mathf::lerp_unclamped(start_color, end_color, t);
    const float u = static_cast<float>(i) / static_cast<float>(count - 1);
    v_.push_back(p - side * w);
    v_.push_back(p + side * w);
    uv_.push_back({u, 0.0f});
    uv_.push_back({u, 1.0f});
    c_.push_back(c);
    c_.push_back(c);
    if (i > 0) {
      // Each point owns two vertices, so the segment ending at i = 2 starts at b = 2 and joins
      // vertices 2 to 5.
      const std::uint32_t b = static_cast<std::uint32_t>((i - 1) * 2);
      idx_.insert(idx_.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  mesh_.set_vertices(v_);
  mesh_.set_uvs(uv_);
  mesh_.set_colors(c_);
  mesh_.set_indices(idx_);
  return &mesh_;
}

}  // namespace eng
