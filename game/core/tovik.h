#pragma once
// The game's static utilities: value coding of the progression counters and of stored flags, degree
// trigonometry, easing curves, the frame-rate independent smoothing factor, shuffles, lookups between
// riders and vehicles, the running number of the zone part, the score events, and the road queries that
// read the way line. Never instantiated and holding no state of its own, but not free of the game: the
// coding, trigonometry, easing, smoothing and lists are pure, while the rider lookups, the zone number,
// the score events and the road queries read and change what the registry `S` holds (the player, the
// run director's way line and zone, the pool's score texts, the camera, the text tables). They stay
// tovik's operations because the rules call them so; a test of them needs those registry entries.
//
// Index: value coding / trigonometry and easing / smoothing / lists / rider lookups / animation /
// zone number / score events / road queries
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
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
  // Worked in unsigned arithmetic: a damaged or hand-edited store may hold any int, and coding it must
  // stay defined (it wraps) instead of overflowing.
  static constexpr int cod(int v) { return static_cast<int>(static_cast<unsigned>(v) + code_offset); }
  static constexpr int decod(int v) { return static_cast<int>(static_cast<unsigned>(v) - code_offset); }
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

  // ---- animation ----
  // Stops the object's keyframe animation and removes every clip from it (a rider being destroyed).
  static void AnimationCleanup(eng::object* go);

  // ---- zone number ----
  // Running number of the current zone part: 3 * (zone - 1) + part; zone 1 part 1 is 1.
  static int get_zone_N();

  // ---- score events ----
  // The one way a run earns score. The event name is compared exactly (case matters); a name the game
  // does not raise is worth nothing and changes nothing. Callable at any time, also with no player or
  // hero (then nothing is counted). Statistics and the floating text come whether or not the main
  // tutorial is done; the points reach current_score only after it.
  static void add_cur_score(std::string_view score_event);
  // The event's points before the developer tenfold; 0 for an unknown name.
  static int score_event_points(std::string_view score_event);
  // What the floating text of an event shows for the points actually counted: "+" and the points, or,
  // for "strike", the localized "score_strike" ("$score_strike" when no language is loaded).
  static std::string score_event_text(std::string_view score_event, int shown_points);

  // ---- road queries ----
  // All read the way line of the registry's run director (its points, way_start_border, the dry road's
  // half-width w = water_border_new, ground_build_x). The zero vector means "no place"; without a run
  // director the line counts as empty.
  //
  // Index of the point nearest x (halves go up), clamped into the line; -1 on an empty line.
  static int way_WL_i(float X);
  // The line point at x with its whole-number x; beyond the ends, the end point.
  static eng::vec3 way_V3_by_X(float x);
  // A random place across the road at x, at least 4 from the line and kept within 1 of the edges.
  static eng::vec3 way_V3_airbox_by_X(float x);
  // A random place across the road at x, at least 2 from the line (may leave the road).
  static eng::vec3 way_offroad_V3_by_X(float x);
  // A bomb target at height 0.5 beside the line, on the camera's side.
  static eng::vec3 way_train_tower_bomb(float x);
  // The build end plus offset, pushed to the far side of the line when nearer than height + 2.
  static eng::vec3 way_V3_wall_V3(float height, eng::vec3 offset);
  // Where the held-drift hint shows: 12 ahead of the camera root at the hero's z, or x -50 (hidden)
  // when the hero rides the line.
  static eng::vec3 way_pos_drift_hold();
  // A random place on the last piece, pushed off the line; zero off the dry road.
  static eng::vec3 way_V3_wall(float height);
  // A random place at the water edge (z = +-6) farther than height + 3 from the line, else zero.
  static eng::vec3 way_V3_water_border(float height);
  // A random place on the last piece beside the line, toward the road's centre, else zero.
  static eng::vec3 way_V3_water_center(int height);
  // Index where a steady diagonal run of more than five steps begins, searching 20 points from x; -1.
  static int way_check_river_from_X(float x);
};

}  // namespace game
