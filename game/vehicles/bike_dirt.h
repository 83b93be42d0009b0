#pragma once
// The dirt plume behind the hero's vehicle: one scene object that trails the first wheel while the hero
// drifts or boosts. It snaps into place on the frame it starts, grows at 3 a second, fades at 2.5 a
// second, and once it has ended cannot start again until its strength has fallen to 0.5 or below.
// Runs after all of a frame's updates, so it follows where the vehicle ended the frame.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
}  // namespace eng

namespace game {

class bike_dirt : public eng::component {
 public:
  eng::ref<eng::mesh_renderer> SMR;  // the plume; its "_MainTex" scrolls
  eng::ref<eng::object> tail1;
  eng::ref<eng::object> tail2;
  eng::ref<eng::object> tail2_root;
  float cur_y = 0;    // the plume's yaw, degrees
  float pow = 0;      // strength 0..1
  float new_pow = 0;  // this frame's request
  float clear = 0;    // lock-out: above 0.5 a new plume cannot start

  void late_update() override;
};

}  // namespace game
