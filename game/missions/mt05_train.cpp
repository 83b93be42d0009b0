#include "game/missions/mt05_train.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"

namespace game {

void mt05_train::Build_new_train() {
  // A train runs while one of its cars still exists.
  for (const eng::ref<eng::object>& car : Train)
    if (car) return;
  Train.clear();
  cur_train_prt = nullptr;
  if (Build_Train.empty()) return;
  levels* lv = S::LVLS.try_get();
  if (!lv) return;
  // The hero's speed request is reset here once the vehicle controller exposes it.
  const std::vector<const eng::prefab*> cars = Build_Train.front();
  Build_Train.erase(Build_Train.begin());
  float x = lv->ground_build_x;
  for (const eng::prefab* tpl : cars) {
    if (!tpl) continue;
    if (eng::object* car = eng::instantiate(*tpl, eng::vec3(x, 0, tovik::way_V3_by_X(x).z + 4)))
      Train.push_back(car);
    x -= car_length;
  }
}

}  // namespace game
