#include "game/missions/mt05_train.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/not_built.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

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

void mt05_train::way_bounds(float& hi, float& lo) const {
  if (Train.empty()) return;
  const eng::object* car = Train.front().try_get();
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!car || !hero || car->transform.position().x <= hero->transform.position().x) return;
  const my_camera* cam = S::cam_root_s.try_get();
  if (cam && cam->camera_ang == 90)
    lo = 1;
  else
    hi = -1;
}

void mt05_train::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
}

void mt05_train::turns_before(float camera_ang, const turn_picks& t,
                              std::vector<const eng::prefab*>& out) const {
  if (camera_ang != 90 && camera_ang != 270) out.push_back(t.random());
}

bool mt05_train::camera_pull(float hero_x) const {
  const eng::object* car = cur_train_prt.try_get();
  return car && !Train.empty() && Train[0].try_get() == car && hero_x > car->transform.position().x + 2;
}

eng::object* mt05_train::photo_subject(std::string_view mode) const {
  return mode == "train_cabin" && !Train.empty() ? Train.front().try_get() : nullptr;
}

void mt05_train::bomb_flying(bomb&) {
  not_built_yet("the train raid's bomb hits (the armoured cabin's ricochet, the cars, the cabin)");
}

bool mt05_train::corner_pads() const {
  return !Train.empty() && cur_train_prt && cur_train_prt.try_get() == Train.front().try_get();
}

void mt05_train::on_corner_taken() {
  for (const auto& car : Train)
    if (eng::object* c = car.try_get()) c->transform.set_position(eng::vec3(-30, 0, 0));
}

}  // namespace game
