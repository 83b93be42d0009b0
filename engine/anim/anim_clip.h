#pragma once
// A named keyframe clip: tracks that move descendants of the animated object, found by path
// ("a/b/c" below the animation's object, "" = that object itself). A clip is plain data; one clip can
// be shared by many `animation`s (add it as a shared_ptr).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"

namespace eng {

// How a clip's state runs past its end.
enum class anim_wrap {
  once,       // stops at the end (the end pose stays) and rewinds
  loop,       // starts over
  ping_pong,  // runs back and forth
};

// What a track drives on its target.
enum class anim_target { position, rotation, scale, active, float_property };

struct vec3_key {
  float time = 0;
  vec3 value{0};
};
struct quat_key {
  float time = 0;
  quat value{1, 0, 0, 0};
};
struct bool_key {
  float time = 0;
  bool value = false;
};

class anim_clip {
 public:
  struct track {
    std::string path;
    anim_target target = anim_target::position;
    std::string property;  // float_property only
    // x, y, z for position, euler rotation (degrees) and scale; an empty curve leaves that axis as it
    // is. Active and float tracks use curves[0].
    anim_curve curves[3];
    // Rotation by quaternion keys, slerped (then the curves are empty).
    std::vector<quat_key> rotations;

    bool uses_quaternions() const { return !rotations.empty(); }
    // The rotation keys at time t, held before the first and after the last.
    quat rotation_at(float t) const;
    float last_time() const;
  };

  explicit anim_clip(std::string name = "clip", anim_wrap wrap = anim_wrap::once);

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // The set length, or while none is set, the time of the last key of any track.
  float length() const { return length_ >= 0 ? length_ : auto_length_; }
  // A negative length goes back to the automatic one.
  void set_length(float seconds);
  anim_wrap wrap_mode() const { return wrap_; }
  void set_wrap_mode(anim_wrap w) { wrap_ = w; }

  // Setting a track for a (path, target[, property]) that the clip already has replaces it. Euler
  // curves and quaternion keys are both the rotation track of their path. The key forms build one
  // curve per axis with the given tangents.
  anim_clip& set_position(std::string_view path, anim_curve x, anim_curve y, anim_curve z);
  anim_clip& set_position(std::string_view path, std::span<const vec3_key> keys,
                          tangent_mode mode = tangent_mode::linear);
  anim_clip& set_position(std::string_view path, std::initializer_list<vec3_key> keys,
                          tangent_mode mode = tangent_mode::linear) {
    return set_position(path, std::span<const vec3_key>(keys.begin(), keys.size()), mode);
  }
  // Euler angles in degrees (the engine's y·x·z order); an axis without a curve keeps the angle the
  // target had when the animation first bound it.
  anim_clip& set_euler(std::string_view path, anim_curve x, anim_curve y, anim_curve z);
  anim_clip& set_euler(std::string_view path, std::span<const vec3_key> keys,
                       tangent_mode mode = tangent_mode::linear);
  anim_clip& set_euler(std::string_view path, std::initializer_list<vec3_key> keys,
                       tangent_mode mode = tangent_mode::linear) {
    return set_euler(path, std::span<const vec3_key>(keys.begin(), keys.size()), mode);
  }
  anim_clip& set_rotation(std::string_view path, std::span<const quat_key> keys);
  anim_clip& set_rotation(std::string_view path, std::initializer_list<quat_key> keys) {
    return set_rotation(path, std::span<const quat_key>(keys.begin(), keys.size()));
  }
  anim_clip& set_scale(std::string_view path, anim_curve x, anim_curve y, anim_curve z);
  anim_clip& set_scale(std::string_view path, std::span<const vec3_key> keys,
                       tangent_mode mode = tangent_mode::linear);
  anim_clip& set_scale(std::string_view path, std::initializer_list<vec3_key> keys,
                       tangent_mode mode = tangent_mode::linear) {
    return set_scale(path, std::span<const vec3_key>(keys.begin(), keys.size()), mode);
  }
  // The target's active_self, held from each key to the next.
  anim_clip& set_active(std::string_view path, std::span<const bool_key> keys);
  anim_clip& set_active(std::string_view path, std::initializer_list<bool_key> keys) {
    return set_active(path, std::span<const bool_key>(keys.begin(), keys.size()));
  }
  // A float property that a component type registered with animation::register_float_property.
  anim_clip& set_float(std::string_view path, std::string_view property, anim_curve curve);

  // False when the clip has no such track.
  bool remove_track(std::string_view path, anim_target target, std::string_view property = {});
  const std::vector<track>& tracks() const { return tracks_; }
  int track_count() const { return static_cast<int>(tracks_.size()); }
  // Grows whenever a track is added or removed (animations then map their targets again).
  std::uint64_t structure_revision() const { return revision_; }

 private:
  track& slot(std::string_view path, anim_target target, std::string_view property);
  anim_clip& set_curves(std::string_view path, anim_target target, anim_curve x, anim_curve y, anim_curve z);
  anim_clip& set_keys(std::string_view path, anim_target target, std::span<const vec3_key> keys,
                      tangent_mode mode);
  void update_length();

  std::string name_;
  std::vector<track> tracks_;
  float length_ = -1;
  float auto_length_ = 0;
  std::uint64_t revision_ = 0;
  anim_wrap wrap_;
};

}  // namespace eng
