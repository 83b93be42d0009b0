#pragma once
// The engine's shaders and the global values every shader can read.
//
//   name         queue  blend     depth write  cull   what it does
//   lit          2000   opaque    yes          back   vertex-lit by the scene light and ambient, fog
//   unlit        2000   opaque    yes          back   colour only, fog
//   gradient     2000   opaque    yes          back   unlit, times mix(_BottomColor, _TopColor, uv.y)
//   scrolling    2000   opaque    yes          back   unlit, uv moved by _offset + _ScrollSpeed * time,
//                                                     a _WaterBorder colour near the v edges
//   glowing      2000   opaque    yes          back   unlit, its hot parts brightened by the global
//                                                     float global_x: × (1 + _GlowPower·x·max(r − b, 0))
//   transparent  3000   alpha     no           off    unlit, fog
//   additive     3000   add       no           off    unlit, fog fades it out
//   text         3000   alpha     no           off    the font atlas's alpha (3D text)
//   interface    3000   alpha     no           off    no fog, no depth test (2D batches, canvases)
//
// Each one multiplies texture(_MainTex) (offset and scale applied) by the vertex colour, _Color and
// _TintColor. Values are never clamped before that product, so a _TintColor of 3.01 brightens.
// lit and unlit draw an inverted-hull outline of _Outline units in _OutlineColor when _Outline > 0.
// A value comes from the material when set there, else from the globals, else the shader default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/property_sheet.h"

namespace eng {

enum class blend_mode { opaque, alpha, additive };
enum class cull_mode { back, front, off };

// Render queues: below 2500 draws as opaque, from 2500 up as transparent (sorted far to near).
namespace render_queue {
inline constexpr int background = 1000;
inline constexpr int geometry = 2000;
inline constexpr int transparent = 3000;
inline constexpr int overlay = 4000;
inline constexpr int transparent_threshold = 2500;
}  // namespace render_queue

class shader_program;

class shader {
 public:
  // A built-in by name; an unknown name logs a warning and gives "lit".
  static shader* find(std::string_view name);
  static bool exists(std::string_view name);

  const std::string& name() const { return name_; }
  int render_queue() const { return queue_; }
  blend_mode blend() const { return blend_; }
  bool depth_write() const { return depth_write_; }
  bool depth_test() const { return depth_test_; }
  cull_mode cull() const { return cull_; }
  bool has_outline_pass() const { return outline_; }
  // The properties a material of this shader starts with.
  const property_sheet& defaults() const { return defaults_; }

  static int property_to_id(std::string_view name);
  static const std::string& property_name(int id);

  static void set_global_float(std::string_view name, float v);
  static void set_global_vector(std::string_view name, vec4 v);
  static void set_global_color(std::string_view name, color c);
  static void set_global_texture(std::string_view name, std::shared_ptr<texture> t);
  static float get_global_float(std::string_view name);
  static vec4 get_global_vector(std::string_view name);
  static color get_global_color(std::string_view name);
  static const property_sheet& globals();
  // Engine reset (tests): globals back to none.
  static void clear_globals();

  // Renderer side: the compiled program (made on first use); nullptr without GL or when it fails.
  // textured false gives the variant that samples no texture (for materials whose _MainTex is white);
  // flat (untextured only) takes each triangle's colour from one corner, for geometry whose corners
  // share it (mesh::uniform_faces, no fog): the rasteriser then interpolates no colour.
  shader_program* program(bool textured = true, bool flat = false);
  // Its untextured variant makes the whole colour per vertex (nothing varies per pixel but that).
  bool colours_per_vertex() const { return per_vertex_; }
  shader_program* outline_program();

  shader(const shader&) = delete;
  shader& operator=(const shader&) = delete;
  ~shader();

 private:
  friend struct shader_table;
  shader() = default;
  std::string name_;
  std::string defines_;
  int queue_ = render_queue::geometry;
  blend_mode blend_ = blend_mode::opaque;
  bool depth_write_ = true;
  bool depth_test_ = true;
  cull_mode cull_ = cull_mode::back;
  bool outline_ = false;
  property_sheet defaults_;
  bool per_vertex_ = true;
  std::unique_ptr<shader_program> program_, plain_program_, flat_program_, outline_program_;
  bool failed_ = false, plain_failed_ = false, flat_failed_ = false, outline_failed_ = false;
};

}  // namespace eng
