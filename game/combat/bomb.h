#pragma once
// A pooled bomb. add_bomb of the pool switches it on, places it and re-arms it with reset_bomb; its flight,
// hits and explosion are completed with the combat subsystem.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class bomb : public eng::component {
 public:
  enum class _BOMBtype { directed = 0, droped = 1 };

  bool megabomb = false;
  eng::ref<eng::object> mesh;             // shown on re-arm
  eng::ref<eng::renderer> mesh_renderer;  // tinted white through "_TintColor" on re-arm
  eng::ref<eng::object> megabomb_GO;      // the megabomb's extra look, hidden on re-arm
  eng::ref<eng::object> trail;  // cleared on re-arm (its trail renderer joins with the drawing area)
  bool droped = false;
  bool direct = false;
  eng::ref<eng::object> droped_from;
  _BOMBtype BOMBtype = _BOMBtype::directed;
  // Objects this throw never hits (the thrower, for one).
  std::vector<eng::ref<eng::object>> exclude;
  float life = 1;
  float angle = 0;
  float offset = 1;
  bool check_obst = false;
  bool banged = false;
  float hit_range = 1.5f;
  float angle_vel = 0;  // spin, degrees a second, either sign

  void reset_bomb(bool megabomb_);
};

}  // namespace game
