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
};

}  // namespace game
