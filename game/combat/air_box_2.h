#pragma once
// The parachuted supply box: one pooled box per content kind, placed by get_airbox of the pool. Dropped
// from the sky it takes a parachute, sinks to its resting height and lets the parachute go; picking it up
// and giving its content are completed with the combat subsystem.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class air_box_2 : public eng::component {
 public:
  enum class _content { life, xxl, miss_point, shop, weapon, shield, fireball, shield_SUP, megabomb };

  static constexpr float fall_speed = 3.5f;

  _content content = _content::life;
  eng::ref<eng::object> root;  // the visible box
  bool active = false;         // it has landed (appeared)
  float take = 0.6f;           // pickup animation phase
  bool content_null = false;   // its content was given
  eng::ref<eng::object> parasuit;
  eng::ref<eng::object> water;  // floating ring on river water

  // Resting height: -0.5 on the river, else 0.
  float minY() const;
  void update() override;
};

}  // namespace game
