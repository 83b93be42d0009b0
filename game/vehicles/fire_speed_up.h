#pragma once
// The fireball on the hero's vehicle (the pool's single fire_speedUP): a flame body and a trail behind the
// vehicle while the supply box's strong boost runs. Every frame it keeps the vehicle invulnerable while
// the boost is in force and marked as burning through walls (tint red channel 3.01), so breakable walls
// burst; when the boost has run out it gives 2.5 s of protection and switches itself off.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
class particle_system;
}  // namespace eng

namespace game {

class bike;

class fire_speed_up : public eng::component {
 public:
  eng::ref<bike> HB;                              // the vehicle it follows; set by the supply box
  float YZ = 0;                                   // smoothed yaw, degrees
  float offset = 0;                               // intensity 0..1
  std::vector<eng::ref<eng::mesh_renderer>> SMR;  // the flames, their "_MainTex" scrolls
  eng::ref<eng::particle_system> PS;              // the sparks
  eng::vec3 pos{0.0f};                            // the trail's end, eased behind the vehicle
  eng::ref<eng::object> trail;                    // the object's second child

  void on_enable() override;
  void late_update() override;

 private:
  eng::vec3 target() const;
  void place(eng::vec3 at, float yaw);
};

}  // namespace game
