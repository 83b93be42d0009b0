#pragma once
// The flight's hangar (one pooled object): the hero changes vehicles here at takeoff and at landing. The
// pool sets its yaw before switching it on, so the arrow can tell which way the hangar faces.
//
// Every frame, with the hero's vehicle: switched off 20 past it; flags and windsocks; then, unless it is
// only scenery, the pull into its lane, the trails held off, and the swap as the hero passes its x.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/vehicles/bike.h"

namespace eng {
class object;
}

namespace game {

class angar : public eng::component {
 public:
  // One windsock segment, root first.
  struct _Socks {
    eng::ref<eng::object> go;
    eng::vec3 ang{0.0f};  // degrees
  };

  std::vector<eng::ref<eng::object>> flags;
  std::vector<_Socks> Socks;
  float wind_angle = 225;  // degrees
  eng::ref<eng::object> reflect;
  bool decor = false;  // only scenery
  eng::ref<eng::object> arrow;
  bool switched = false;          // the vehicle switch happened
  eng::ref<eng::object> newBike;  // the vehicle waiting in the hangar

  void on_enable() override;
  void update() override;
  // Makes a new spare vehicle of the kind at the hangar (the hero rider's own template when it has one).
  void reset_angar(bike::_Ttype kind);
  void control_flags();
  // The hero rider leaves its vehicle for the spare one.
  void switch_transport();

  // How close a vehicle d away in x is: 1 within 1, 0 from 11 on.
  static float closeness(float d);
  // Whether a vehicle in the lane at closeness k is untouchable (the hangar still ahead of it or not).
  static bool pulls_untouchable(float k, bool hangar_ahead) { return k > 0.7f || (k > 0.5f && hangar_ahead); }
};

}  // namespace game
