#pragma once
// The flight's hangar (one pooled object): the hero changes vehicles here at takeoff and at landing. The
// pool sets its yaw before switching it on, so the arrow can tell which way the hangar faces.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/vehicles/bike.h"

namespace eng {
class object;
}

namespace game {

class angar : public eng::component {
 public:
  eng::ref<eng::object> reflect;
  bool decor = false;  // only scenery
  eng::ref<eng::object> arrow;
  bool switched = false;        // the vehicle switch happened
  eng::ref<eng::object> spare;  // the vehicle waiting in the hangar

  void on_enable() override;
  // Makes a new spare vehicle of the kind at the hangar (the hero rider's own template when it has one).
  void reset_angar(bike::_Ttype kind);
};

}  // namespace game
