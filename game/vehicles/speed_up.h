#pragma once
// The short boost pad: one of the pool's ring, laid on the road for every vehicle that crosses it. A red
// pad asks for a full boost (speed_UP 1), a blue one for a full slow-down (-1); the vehicle that took a pad
// last cannot take it again until the pool types the pad anew. The pad scrolls its surface and switches
// itself off once the camera rig is 15 past it.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
}  // namespace eng

namespace game {

class speed_up : public eng::component {
 public:
  eng::ref<eng::mesh_renderer> Mat;  // the pad's surface: "_TintColor" and a scrolling "_MainTex"
  eng::ref<eng::object> speed_up_prts;
  eng::ref<eng::object> speed_down_prts;
  bool speed_down = false;
  eng::ref<eng::object> last_bike;  // the vehicle that took this pad last
  eng::color UP{0.956f, 0.258f, 0.141f, 1};
  eng::color DOWN{0.117f, 0.533f, 0.882f, 1};

  // Called by the pool right after it wakes the pad.
  void set_type(bool _speed_down);
  void speed_up_bike(eng::object& vehicle);

  void start() override;
  void update() override;
};

}  // namespace game
