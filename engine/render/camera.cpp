/*
 * Turns a camera's public fields and its object's pose into matrices, and uses them to map points
 * between world, viewport and screen. Nothing derived is cached, so a changed field, pose or
 * target counts from the next call on. World to screen passes through the viewport and then rect;
 * screen to world undoes those steps in reverse. The render system does the drawing and keeps the
 * list of cameras, which a camera joins in on_enable and leaves in on_disable.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/mathf.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

// Counts from 1, so serial 0 means the camera has not been enabled yet.
std::uint64_t next_enable_serial() {
  static std::uint64_t n = 0;
  return ++n;
}

}  // namespace

// Rounded to the nearest pixel (801 wide at rect.z 0.5 gives 401) and at least 1, so aspect()
// cannot divide by zero.
int camera::pixel_width() const {
  int w = target_ ? target_->width() : screen::width();
  w = static_cast<int>(static_cast<float>(w > 0 ? w : 1) * rect.z + 0.5f);
  return w > 0 ? w : 1;
}

int camera::pixel_height() const {
  int h = target_ ? target_->height() : screen::height();
  h = static_cast<int>(static_cast<float>(h > 0 ? h : 1) * rect.w + 0.5f);
  return h > 0 ? h : 1;
}

float camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height());
}

mat4 camera::world_to_camera_matrix() const {
  // Position and rotation only: a scaled camera object does not stretch the view.
  const eng::transform& t = transform();
  mat4 world = glm::mat4_cast(t.rotation());
  world[3] = vec4(t.position(), 1.0f);
  mat4 flip(1.0f);
  // GL looks down -z: a point 5 m ahead of an unrotated camera at the origin becomes z = -5.
  flip[2][2] = -1.0f;
  return flip * glm::inverse(world);
}

mat4 camera::projection_matrix() const {
  float n = near_clip_plane > 1e-5f ? near_clip_plane : 1e-5f;
  float f = far_clip_plane > n + 1e-4f ? far_clip_plane : n + 1e-4f;
  float a = aspect();
  if (orthographic) {
    float h = orthographic_size;
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  float fov = mathf::clamp(field_of_view, 0.01f, 179.0f);
  return glm::perspective(fov * mathf::deg2rad, a, n, f);
}

vec3 camera::world_to_viewport_point(vec3 p) const {
  vec4 clip = view_projection() * vec4(p, 1.0f);
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  vec3 ndc = vec3(clip) / w;
  // Distance along forward rather than GL depth; it is negative behind the camera, where x and y
  // come out mirrored.
  float z = glm::dot(p - transform().position(), transform().forward());
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

vec3 camera::world_to_screen_point(vec3 p) const {
  vec3 v = world_to_viewport_point(p);
  const float tw = static_cast<float>(target_ ? target_->width() : screen::width());
  const float th = static_cast<float>(target_ ? target_->height() : screen::height());
  return {(rect.x + v.x * rect.z) * tw, (rect.y + v.y * rect.w) * th, v.z};
}

ray camera::viewport_point_to_ray(vec3 p) const {
  mat4 inv = glm::inverse(view_projection());
  float x = p.x * 2.0f - 1.0f, y = p.y * 2.0f - 1.0f;
  vec4 a = inv * vec4(x, y, -1.0f, 1.0f);
  vec4 b = inv * vec4(x, y, 1.0f, 1.0f);
  vec3 na = vec3(a) / a.w, nb = vec3(b) / b.w;
  return ray(na, mathf::normalized(nb - na));
}

ray camera::screen_point_to_ray(vec3 p) const {
  const float tw = static_cast<float>(target_ ? target_->width() : screen::width());
  const float th = static_cast<float>(target_ ? target_->height() : screen::height());
  // Undoes the rect mapping: pixel 600 of 800 with rect x 0.5 and width 0.5 gives (0.75 - 0.5) /
  // 0.5 = 0.5.
  vec3 v{(p.x / (tw > 0 ? tw : 1) - rect.x) / (rect.z > 0 ? rect.z : 1),
         (p.y / (th > 0 ? th : 1) - rect.y) / (rect.w > 0 ? rect.w : 1), p.z};
  return viewport_point_to_ray(v);
}

vec3 camera::screen_to_world_point(vec3 p) const {
  // A point p.z metres in front of the camera along forward, under the screen point.
  ray r = screen_point_to_ray(p);
  const vec3 fwd = transform().forward();
  const float along = glm::dot(r.direction, fwd);
  const float near_dist = glm::dot(r.origin - transform().position(), fwd);
  // The ray starts on the near plane and may lean away from forward: for p.z 10, near 0.3 and
  // along 0.5, t is 9.7 / 0.5 = 19.4.
  float t = along > 1e-6f ? (p.z - near_dist) / along : 0.0f;
  return r.get_point(t);
}

void camera::render() { render_system::instance().render_camera(*this); }

camera* camera::main() {
  for (camera* c : render_system::instance().cameras_in_enable_order())
    if (c->game_object().compare_tag("MainCamera")) return c;
  return nullptr;
}

int camera::all_cameras_count() { return static_cast<int>(render_system::instance().cameras().size()); }

void camera::on_enable() {
  enable_serial_ = next_enable_serial();
  render_system::instance().add(this);
}

void camera::on_disable() { render_system::instance().remove(this); }

}  // namespace eng
