#pragma once
// The game's static utilities: value coding of the progression counters and of stored flags, degree
// trigonometry, easing curves, the frame-rate independent smoothing factor, shuffles, lookups between
// riders and vehicles, and the running number of the zone part. Never instantiated, no state.
//
// Index: value coding / trigonometry and easing / smoothing / lists / rider lookups / zone number
#include <memory>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class object;
class audio_clip;
}  // namespace eng

namespace game {

class bike;

class tovik {
 public:
  tovik() = delete;

  // ---- value coding ----
  // Every progression counter lives in memory and in the store as value + code_offset. The offset is
  // part of the save format: changing it would misread every stored counter.
  static constexpr int code_offset = 7;
  static constexpr int cod(int v) { return v + code_offset; }
  static constexpr int decod(int v) { return v - code_offset; }
  static constexpr int bool2int(bool b) { return b ? 1 : 0; }
  // Any positive stored number reads as true; an absent key (0) as false.
  static constexpr bool int2bool(int v) { return v > 0; }

  static int get_cur_lvl_max_score(int score_lvl) { return score_lvl * 250; }
  static int level_pass_score(int level) { return level; }
  // x less a fixed fraction, truncated toward zero.
  static constexpr float I_offset = 0.25f;
  static int I(float x) { return static_cast<int>(x - I_offset); }

  // ---- trigonometry and easing (angles in degrees) ----
  static float Sin(float deg);
  static float Cos(float deg);
  static float Sinerp(float start, float end, float v);
  static float Coserp(float start, float end, float v);
  // Smoothstep; only the resulting factor is clamped, not v.
  static float Hermite(float start, float end, float v);
  // Overshooting bounces: not clamped, they pass their end before settling on it at v = 1.
  static float Berp(float start, float end, float v);
  static float Berp01(float v);
  static float Berp02(float v);
  static float Berp03(float v);

  // ---- smoothing ----
  // clamp(a * scaled frame time * 60, 0.001, 1): the same easing at any frame rate, never standing still.
  static float L_cof(float a);

  // ---- lists ----
  // New lists of the same items in random order; the source is left as it is.
  static std::vector<std::shared_ptr<eng::audio_clip>> ShuffleAcList(
      const std::vector<std::shared_ptr<eng::audio_clip>>& src);
  static std::vector<eng::ref<eng::object>> ShuffleGoList(const std::vector<eng::ref<eng::object>>& src);
  // A destroyed object counts as none, as an empty reference does.
  static bool GO_in_list(const std::vector<eng::ref<eng::object>>& list, const eng::ref<eng::object>& go);

  // ---- rider lookups ----
  // The vehicle object of a rider object (none when it carries no rider).
  static eng::object* bbike(eng::object* rider);
  static bike* bbikeS(eng::object* rider);
  // The rider object seated on a vehicle object, or none.
  static eng::object* bbiker(eng::object* vehicle);

  // ---- zone number ----
  // Running number of the current zone part: 3 * (zone - 1) + part; zone 1 part 1 is 1.
  static int get_zone_N();
};

}  // namespace game
