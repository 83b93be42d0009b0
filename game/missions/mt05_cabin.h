#pragma once
// The cabin content at the train's head: its motor sound and vibrating engine, the scoop's dirt, and the
// objects the mission's fight drives (scoop, shields, eyes, the guns' fire and smoke).
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class audio_source;
class mesh_renderer;
class object;
class particle_system;
}  // namespace eng

namespace game {

class mt05_cabin : public eng::component {
 public:
  float speed = 1;  // smoothed motor pitch factor
  float old_X = 0;
  eng::ref<eng::object> covsh;  // the scoop
  eng::ref<eng::mesh_renderer> covsh_dirt_mesh;
  eng::ref<eng::object> shields;
  eng::ref<eng::object> engine;
  eng::ref<eng::mesh_renderer> engineMR;
  eng::ref<eng::object> eye_l, eye_r;
  std::array<eng::ref<eng::particle_system>, 3> fire;
  std::array<eng::ref<eng::particle_system>, 3> smoke;
  eng::ref<eng::audio_source> motor_loop;

  void start() override;
  void update() override;
};

}  // namespace game
