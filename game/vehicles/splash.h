#pragma once
// A pooled water or lava splash. Switched on, it sounds (one splash at a time, through the audio
// player's limiter), turns to a random yaw, colours itself for the zone (orange and a little slower in
// hell), plays its ring clip "Take 001" once with the rings fading as it runs, and switches itself off
// 2 s of game time later.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class particle_system;
class animation;
}  // namespace eng

namespace game {

class splash : public eng::component {
 public:
  std::vector<eng::ref<eng::particle_system>> PRTS;
  eng::ref<eng::object> SPL_root;
  std::vector<eng::ref<eng::object>> SPL;  // the rings, each with a mesh whose "_TintColor" alpha fades
  float life = 0.7f;
  float autohide = 2;
  eng::ref<eng::animation> ANIM;

  void on_enable() override;
  void update() override;

  static constexpr const char* clip_name = "Take 001";
};

}  // namespace game
