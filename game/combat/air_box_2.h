#pragma once
// The parachuted supply box: one pooled box per content kind, placed by get_airbox of the pool. Parked
// 500 units above its point, it drops from height 5 on a parachute once the hero is within 15 units
// behind it (the passing plane's shadow marks the drop), rests on the ground or floats on river water, and
// gives its content to the hero alone: within 1.25 units in the road plane, whatever its height, while the
// hero's vehicle is not wrecked. Taken, it flies into the hero shrinking and switches itself off.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class air_box_2 : public eng::component {
 public:
  enum class _content { life, xxl, miss_point, shop, weapon, shield, fireball, megabomb, shield_SUP };

  static constexpr float fall_speed = 3.5f;
  static constexpr float take_range = 1.25f;

  _content content = _content::life;
  eng::ref<eng::object> root;  // the visible box
  bool active = false;         // it has come into view: falling, resting or floating
  float take = 0.6f;           // pickup animation phase, 0.6 down to 0
  bool content_null = false;   // its content was given
  eng::ref<eng::object> parasuit;
  eng::ref<eng::object> water;  // floating ring on river water
  float RA = 0;                 // spin while falling, degrees a second; drawn once per box

  // The floating text key of a content kind; empty for the kinds that show none.
  static std::string_view text_key(_content c);

  // Resting height: -0.5 on the river, else 0.
  float minY() const;
  void start() override;
  void update() override;

 private:
  void realize_content();
};

}  // namespace game
