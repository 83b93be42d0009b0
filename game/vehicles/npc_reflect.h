#pragma once
// The mirror copy of a rider or a vehicle under the road surface, which reads as its reflection on water.
// After every update the copy takes the copied object's pose plus `offset`, is mirrored in the plane y = 0
// through the reflection object's scale (a, -a, a), shows while its mirrored height is below Y_clip, and
// is pushed 150 along the view, behind everything it could cut through.
//
// The camera is a long lens rather than a parallel projection, so the push follows the line of sight
// through the copy and grows the copy by the same factor: its depth along the view grows by exactly 150
// and it stays on the same pixels, at the same size, as the plain mirror image.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/road/levels.h"

namespace eng {
class object;
class transform;
}  // namespace eng

namespace game {

class biker;
class bike;

class npc_reflect : public eng::component {
 public:
  static constexpr float view_push = 150;

  eng::ref<eng::object> reflect;       // the copy: the first child
  eng::ref<eng::object> obj;           // what is copied
  eng::ref<eng::object> scale_source;  // its world scale x sizes the copy
  eng::vec3 offset{0, 0.2f, 0};
  float Y_clip = -0.1f;
  bool enabled = true;  // cleared for good in the air zone or once the rider's vehicle is a plane
  levels::zones_types LZT = levels::zones_types::forest;
  eng::ref<biker> BR;
  eng::ref<bike> B;

  void start() override;
  void late_update() override;

  // Where a point at world p ends up once pushed `push` along the view of a camera at cam looking along
  // forward (unit), and the factor its size grows by.
  static eng::vec3 pushed(eng::vec3 p, eng::vec3 cam, eng::vec3 forward, float push, float& grow);

 private:
  void zone_setup();
  // A copy made without meshes of its own (a vehicle's: one template serves them all) takes those of the
  // copied object, at their poses relative to it.
  void copy_meshes(eng::object& copy);
};

}  // namespace game
