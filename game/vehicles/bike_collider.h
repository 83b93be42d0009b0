#pragma once
// The vehicle's wall contact: the component on the vehicle's trigger, two levels below the vehicle. A
// surface tagged "crash_fall" wrecks the vehicle (god or not); a wall tagged "crash" breaks under a
// fireball, starts its collapse on any touch, and otherwise costs the hero a heart with a slow-down, or
// wrecks a rival or a hero without hearts. Walls the ground rays meet are the ground movement's.
#include "engine/scene/component.h"

namespace game {

class bike;

class bike_collider : public eng::component {
 public:
  void on_trigger_enter(eng::collider& other) override;

 private:
  // The vehicle on the parent of this object's parent.
  bike* vehicle() const;
};

}  // namespace game
