#pragma once
// A train car's base: it moves the car and keeps the hero's vehicle out of its body. The head car (the
// cabin, or a car uncoupled from the one ahead) drives at the speed the mission asks for and steers toward
// its lane; every other car hangs part_length behind the car ahead (Tparent), steers toward its lane with
// a small random wobble and turns its coupling bar toward the car ahead. Touching a car pushes the vehicle
// out and applies the hit rule's train-car variant.
//
// Children by index: 0 the body (its texture scrolls with x), 1 the rear coupling point, 2 the coupling
// bar (off on the head car), 5 the content.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class transform;
}  // namespace eng

namespace game {

class mt05_train;

// A car's parts are told apart by their place under it; a place the car lacks reads as nothing.
eng::object* child_of(const eng::object* o, int i);

class mt05_base : public eng::component {
 public:
  float anim_speed = 1;  // scroll factor of the body's texture; 0 or less stops it
  eng::ref<eng::object> content;
  eng::ref<eng::object> Tparent;  // the base of the car ahead; none for a head car
  float speed_need = 5;
  float speed = 5;
  float turn_ang = 0;
  float part_length = 3.5f;
  float z_coord = 0;   // the lane the car steers to
  float z_offset = 0;  // wobble clock, 1 down to 0
  eng::ref<eng::object> heroBike;

  static constexpr float half_x = 2, half_y = 1, half_z = 1.8f;

  void start() override;
  void update() override;

 private:
  mt05_train* mission() const;
  void collide(mt05_train* mt);
};

}  // namespace game
