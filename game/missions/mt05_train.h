#pragma once
// The train raid: trains of cars built beside the road, one after another.
#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng
#include "game/missions/mission.h"

namespace game {

class mt05_train : public mission {
 public:
  std::vector<eng::ref<eng::object>> Train;  // the cars of the running train, item 0 the first
  eng::ref<eng::object> cur_train_prt;       // the car the hero is at
  // Trains still to build: each entry holds the car templates of one train.
  std::vector<std::vector<const eng::prefab*>> Build_Train;
  float car_length = 6;

  // Per-piece hook: builds the next train beside the road at the build end when none runs.
  void Build_new_train();

  void on_piece_loaded() override { Build_new_train(); }
  // While the first car is ahead of the hero the way line keeps to the side away from the train.
  void way_bounds(float& hi, float& lo) const override;
  float road_speed(float) const override { return 5.5f; }
  void road_width(levels& lv) const override;
  // The train runs at heading 90 or 270.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  bool extra_life_worth() const override { return true; }
  // A corner met at the first car speeds the hero on toward the new train; the cars left on the old
  // road go behind the new one.
  bool corner_pads() const override;
  void on_corner_taken() override;
  // Pulled in once the hero is past the first car it is at.
  bool camera_pull(float hero_x) const override;
  // A bomb against the cabin and the cars: not built yet, said once.
  void bomb_flying(bomb&) override;
  // "train_cabin": the first car.
  eng::object* photo_subject(std::string_view mode) const override;
};

}  // namespace game
