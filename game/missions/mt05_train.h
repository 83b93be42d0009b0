#pragma once
// The train raid: one armoured train, composed by the train level, runs beside the road in a side lane
// (z -2.5 at heading 90, +2.5 at 270). The hero works its cars from the last one forward (the current car,
// control_train) and then fights the cabin at its head (control_cabin), whose lives fall only to the hero's
// bombs. With the cabin dead and passed by 8 the train blows up and the mission ends.
//
// Cars are car bases (mt05_base) carrying one content each; the kind of a car is its content's object name
// without the copy suffix: "part_cabin", "part_prison", "part_gaz", "part_tower", "part_container". The
// contents' children by index: 1 the live part (off once destroyed; the cabin's armour body, which holds
// the eye ornaments), 11 of the cabin the part on exactly when it is armoured; a gas content's 1 -> 0 must
// be off for the valve, 1 -> 1..4 the fuse's fire stages, 1 -> 5 the valve assembly; a prison's 2 onward
// the hostages.
//
// Index: composition and start / building the train / the frame (feeding, pips, finale) / the current car
// (control_train) / the cabin (control_cabin) / bombs / hooks
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/ref.h"
#include "game/missions/mission.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class mt05_cabin;
class mt05_base;

class mt05_train : public mission {
 public:
  enum class _start_angle { random, deg90, deg270 };

  float part_length = 3.4f;     // spacing of the cars along x, and the car length of the hit boxes
  bool generate_by_lvl = true;  // false: Build_Train and the cabin's numbers stay as the template set them
  std::vector<const eng::prefab*> Build_Train;  // the content templates of the cars, head first
  std::vector<eng::ref<eng::object>> Train;     // the built car bases, the cabin first
  const eng::prefab* Train_base = nullptr;
  eng::ref<eng::object> cur_train_prt;  // the car base the hero is working on
  std::vector<eng::ref<eng::object>> old_train_prts;
  eng::ref<eng::object> tramplin;  // the ramp laid for a gas car (the pool's)
  eng::ref<mt05_cabin> CB;
  bool covsh = true;  // the cabin is armoured: scoop, shields, guns and the behind view
  bool covsh_turn = false;
  int max_life = 2;
  int cur_life = 0;
  int tower_max_bomb = 2;
  int fire_count = 1;
  _start_angle start_cam_angle = _start_angle::random;
  const eng::prefab* GR_land_NOwalls = nullptr;
  const eng::prefab* GR_land_walls = nullptr;
  const eng::prefab* GR_land = nullptr;
  const eng::prefab* GR_land_turn_L = nullptr;  // into the behind view from heading 90
  const eng::prefab* GR_land_turn_R = nullptr;  // and from 270
  float try_hit_timer = 1, try_hit_speed = 0.1f;
  float train_attak_timer = 0, train_attak_speed = 0.1f;
  float train_shot_timer = 0, train_shot_speed = 12.5f;
  int fire_type = 0;
  eng::vec3 fire_offset{0.0f};
  float speed_down_timer = 0, speed_down_speed = 1;
  eng::vec3 eyevec{0.0f};
  float eyeshock = 0;
  float unscrew = 0, contain_timer = 0;

  // The kind of a car: its content's name without "(Clone)" ("" for a car without content).
  static std::string_view kind_of_car(const eng::object* car_base);
  static mt05_base* base_of(const eng::object* car);
  // The lane the train runs in for the camera's heading.
  static float lane();
  // The cabin's base (Train[0]) when it still exists.
  eng::object* cabin() const;
  bool cabin_current() const;
  // Whether the cabin's armour (content child 11) is on.
  bool armoured() const;

  // Per-piece hook: builds the train once, at the first piece laid while the mission runs.
  void Build_new_train();
  // Detaches the cabin's eye ornaments: all of them, or with rnd about half.
  void eyes_off(bool rnd);
  // Lets the gas car's ramp go: it stays on the road only near the hero.
  void tramplin_null();

  void start() override;
  void update() override;
  void on_destroy() override;

  // The current car, the train's speed, each kind of car, the cabin's fight and the finale.
  void control_train();
  void control_cabin();
  void control_cabin_effects();
  // How far behind the hero's x the current cabin runs.
  float cabin_lead() const;

  void on_piece_loaded() override { Build_new_train(); }
  // While the cabin is ahead of the hero the way line keeps to the side away from the train.
  void way_bounds(float& hi, float& lo) const override;
  float road_speed(float) const override { return 5.5f; }
  void road_width(levels& lv) const override;
  // The train runs at heading 90 or 270.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  bool extra_life_worth() const override { return true; }
  // The corner into the behind view, met with the cabin current, lays speed-up pads toward it; the cars
  // left on the old road go out of sight.
  bool corner_pads() const override;
  void on_corner_taken() override;
  // Pulled in once the hero is past the current cabin.
  bool camera_pull(float hero_x) const override;
  // A flying bomb against the train: the armoured cabin's ricochet, then the cars from the last one.
  void bomb_flying(bomb& b) override;
  // A ricochet's arc stays ahead of the cabin and may land on it.
  void bomb_to_point(bomb& b) override;
  // Where a player would throw from an attack place now: the current car.
  bool aim_point(const eng::vec3& from, eng::vec3& at) const override;
  // Away from a car the hero is about to touch: a touch with no hearts left is a hit.
  steer hazard_steer(const bike& v, const eng::vec3& dir) const override;
  // Under a hostage in her leap, to catch her.
  bool line_aim(const eng::vec3& at, float& z) const override;
  // "train_cabin": the cabin.
  eng::object* photo_subject(std::string_view mode) const override;

 private:
  void compose();
  void feed_train();
  void life_pips();
  void finale();
  void release_car();
  void pass_car();
  void control_gaz(eng::object& car, float dt);
  void control_container(eng::object& car, float dt);
  void cabin_guns(eng::object& cab, float dt);
  void cabin_hit(bomb& b, bool with_obstacles);
  void car_hit(bomb& b, eng::object& car);
};

}  // namespace game
