#pragma once
// A camera draws the renderers whose layer is in its culling mask, into its target texture or the
// screen. Every frame the enabled cameras draw in ascending depth (ties: enabling order), then the
// interface. render() draws one frame at once into the target, whatever the camera's enabled flag.
//
// Looks along its object's forward (+z) with up +y. Screen points are pixels of the target with (0, 0)
// at the bottom-left; their z is the distance in metres in front of the camera (along forward).
#include <cstdint>
#include <memory>

#include "engine/core/ray.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {

class render_texture;

enum class camera_clear { solid_color, depth_only, nothing };

class camera : public component {
 public:
  float field_of_view = 60.0f;  // vertical, degrees (perspective)
  bool orthographic = false;
  float orthographic_size = 5.0f;  // half the view's height in metres
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  camera_clear clear_flags = camera_clear::solid_color;
  eng::color background_color{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t culling_mask = 0xffffffffu;  // bit n: layer n drawn
  float depth = 0.0f;
  // Normalised viewport within the target: x, y, width, height.
  vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  std::shared_ptr<render_texture> target_texture() const { return target_; }
  void set_target_texture(std::shared_ptr<render_texture> t) { target_ = std::move(t); }

  // Width over height: set_aspect fixes one; reset_aspect follows the target again.
  float aspect() const;
  void set_aspect(float a) { aspect_ = a; }
  void reset_aspect() { aspect_ = 0.0f; }
  int pixel_width() const;
  int pixel_height() const;

  // Draws one frame now into the target (the screen when none). Counted with the null renderer.
  void render();

  vec3 world_to_screen_point(vec3 p) const;
  // x, y in [0, 1] across the viewport.
  vec3 world_to_viewport_point(vec3 p) const;
  // From the near plane through the screen point (z ignored); direction unit length.
  ray screen_point_to_ray(vec3 p) const;
  ray viewport_point_to_ray(vec3 p) const;
  vec3 screen_to_world_point(vec3 p) const;

  // World to GL eye space (z turned around), GL projection, and their product.
  mat4 world_to_camera_matrix() const;
  mat4 projection_matrix() const;
  mat4 view_projection() const { return projection_matrix() * world_to_camera_matrix(); }

  // The first enabled camera tagged "MainCamera" that is active, or nullptr.
  static camera* main();
  // Enabled cameras, in drawing order.
  static int all_cameras_count();

  std::uint64_t enable_serial() const { return enable_serial_; }
  // How many frames this camera drew (render() included).
  std::int64_t frames_rendered() const { return rendered_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class render_system;
  std::shared_ptr<render_texture> target_;
  float aspect_ = 0.0f;
  std::uint64_t enable_serial_ = 0;
  std::int64_t rendered_ = 0;
};

}  // namespace eng
