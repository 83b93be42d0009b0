/*
 * Builds and edits the clip's list of tracks, keeping one track per path and target, or per
 * property for float tracks. The setters prepare their curves or keys, take the matching track
 * from slot, overwrite its contents and then recompute the automatic length. The structure
 * revision rises when a track is created or removed, but not when an existing one gets new
 * contents.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace eng {

// Relies on keys sorted by distinct, finite times, as set_rotation leaves them.
quat anim_clip::track::rotation_at(float t) const {
  if (rotations.empty()) return quat(1, 0, 0, 0);
  // Negated so that a NaN time also gives the first key; with a plain <= it would reach the search
  // below, which would return end().
  if (!(t > rotations.front().time)) return rotations.front().value;
  if (t >= rotations.back().time) return rotations.back().value;
  // First key later than t. The checks above guarantee a key on both sides: with keys at 0, 1 and
  // 3, t = 2 blends the last two by 0.5.
  auto it = std::upper_bound(rotations.begin(), rotations.end(), t,
                             [](float v, const quat_key& k) { return v < k.time; });
  const quat_key& b = *it;
  const quat_key& a = *(it - 1);
  return mathf::slerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

float anim_clip::track::last_time() const {
  float t = rotations.empty() ? 0.0f : rotations.back().time;
  for (const anim_curve& c : curves)
    if (!c.empty()) t = std::max(t, c.last_time());
  return t;
}

anim_clip::anim_clip(std::string name, anim_wrap wrap) : name_(std::move(name)), wrap_(wrap) {}

void anim_clip::set_length(float seconds) {
  // -1 makes length() fall back on the automatic length, so infinite and NaN input count as unset,
  // while 0 is a real length.
  length_ = std::isfinite(seconds) && seconds >= 0 ? seconds : -1.0f;
}

// Starts from zero each time, so the length can also shrink when a track is removed or replaced by
// a shorter one.
void anim_clip::update_length() {
  auto_length_ = 0;
  for (const track& t : tracks_) auto_length_ = std::max(auto_length_, t.last_time());
}

// The returned reference points into tracks_, so adding or removing a track may invalidate it;
// callers fill it at once.
anim_clip::track& anim_clip::slot(std::string_view path, anim_target target, std::string_view property) {
  for (track& t : tracks_)
    if (t.target == target && t.path == path &&
        (target != anim_target::float_property || t.property == property))
      return t;
  ++revision_;
  track& t = tracks_.emplace_back();
  t.path = std::string(path);
  t.target = target;
  if (target == anim_target::float_property) t.property = std::string(property);
  return t;
}

anim_clip& anim_clip::set_curves(std::string_view path, anim_target target, anim_curve x, anim_curve y,
                                 anim_curve z) {
  track& t = slot(path, target, {});
  t.curves[0] = std::move(x);
  t.curves[1] = std::move(y);
  t.curves[2] = std::move(z);
  // Leftover quaternion keys would keep uses_quaternions() true and still count in last_time().
  t.rotations.clear();
  update_length();
  return *this;
}

anim_clip& anim_clip::set_keys(std::string_view path, anim_target target, std::span<const vec3_key> keys,
                               tangent_mode mode) {
  std::vector<vec2> pts(keys.size());
  anim_curve axes[3];
  for (int a = 0; a < 3; ++a) {
    for (std::size_t i = 0; i < keys.size(); ++i) pts[i] = vec2(keys[i].time, keys[i].value[a]);
    // Each axis is filtered on its own: a key whose y is NaN still gives its x and z points.
    axes[a] = anim_curve::from_points(pts, mode);
  }
  return set_curves(path, target, std::move(axes[0]), std::move(axes[1]), std::move(axes[2]));
}

anim_clip& anim_clip::set_position(std::string_view path, anim_curve x, anim_curve y, anim_curve z) {
  return set_curves(path, anim_target::position, std::move(x), std::move(y), std::move(z));
}
anim_clip& anim_clip::set_position(std::string_view path, std::span<const vec3_key> keys, tangent_mode mode) {
  return set_keys(path, anim_target::position, keys, mode);
}
anim_clip& anim_clip::set_euler(std::string_view path, anim_curve x, anim_curve y, anim_curve z) {
  return set_curves(path, anim_target::rotation, std::move(x), std::move(y), std::move(z));
}
anim_clip& anim_clip::set_euler(std::string_view path, std::span<const vec3_key> keys, tangent_mode mode) {
  return set_keys(path, anim_target::rotation, keys, mode);
}
anim_clip& anim_clip::set_scale(std::string_view path, anim_curve x, anim_curve y, anim_curve z) {
  return set_curves(path, anim_target::scale, std::move(x), std::move(y), std::move(z));
}
anim_clip& anim_clip::set_scale(std::string_view path, std::span<const vec3_key> keys, tangent_mode mode) {
  return set_keys(path, anim_target::scale, keys, mode);
}

anim_clip& anim_clip::set_rotation(std::string_view path, std::span<const quat_key> keys) {
  std::vector<quat_key> sorted;
  sorted.reserve(keys.size());
  for (const quat_key& k : keys) {
    // One length covers two checks: a non-finite component makes it non-finite, and a near-zero
    // one cannot be normalised.
    const float len = glm::length(glm::vec4(k.value.x, k.value.y, k.value.z, k.value.w));
    if (!std::isfinite(k.time) || !std::isfinite(len) || len < 1e-6f) {
      log::error("anim_clip '" + name_ + "': refused a rotation key at " + std::to_string(k.time) + " for '" +
                 std::string(path) + "' (not a finite, non-zero quaternion)");
      continue;
    }
    sorted.push_back({k.time, k.value / len});
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const quat_key& a, const quat_key& b) { return a.time < b.time; });
  // Equal times: the later key wins, as with curves.
  std::size_t n = 0;
  // Compacts in place, n being the number kept: times 0, 1, 1, 2 leave three keys. Distinct times
  // also keep the divisor in rotation_at from being zero.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (n > 0 && sorted[n - 1].time == sorted[i].time)
      sorted[n - 1] = sorted[i];
    else
      sorted[n++] = sorted[i];
  }
  sorted.resize(n);
  track& t = slot(path, anim_target::rotation, {});
  // A rotation track holds either curves or quaternion keys, so the old Euler curves must go.
  for (anim_curve& c : t.curves) c.clear();
  t.rotations = std::move(sorted);
  update_length();
  return *this;
}

anim_clip& anim_clip::set_active(std::string_view path, std::span<const bool_key> keys) {
  std::vector<vec2> pts;
  pts.reserve(keys.size());
  // Stored as 1 and 0 with step tangents, so no value in between is ever sampled.
  for (const bool_key& k : keys) pts.emplace_back(k.time, k.value ? 1.0f : 0.0f);
  track& t = slot(path, anim_target::active, {});
  t.curves[0] = anim_curve::from_points(pts, tangent_mode::step);
  update_length();
  return *this;
}

anim_clip& anim_clip::set_float(std::string_view path, std::string_view property, anim_curve curve) {
  // Returns before slot, so a refused call adds no track and leaves the revision alone.
  if (property.empty()) {
    log::error("anim_clip '" + name_ + "': a float track for '" + std::string(path) +
               "' needs a property name; ignored");
    return *this;
  }
  track& t = slot(path, anim_target::float_property, property);
  t.curves[0] = std::move(curve);
  update_length();
  return *this;
}

bool anim_clip::remove_track(std::string_view path, anim_target target, std::string_view property) {
  for (auto it = tracks_.begin(); it != tracks_.end(); ++it)
    if (it->target == target && it->path == path &&
        (target != anim_target::float_property || it->property == property)) {
      // Erasing invalidates the iterator, hence the immediate return; slot lets at most one track
      // match.
      tracks_.erase(it);
      ++revision_;
      update_length();
      return true;
    }
  return false;
}

}  // namespace eng
