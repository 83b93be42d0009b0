#pragma once
// A directional light. The scene uses the first enabled one (in enabling order); it shines along its
// object's forward.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {

class light : public component {
 public:
  eng::color color = eng::color::white();
  float intensity = 1.0f;

  // The light the passes use now, or nullptr (then render_settings' sun).
  static light* current();

  void on_enable() override;
  void on_disable() override;
};

}  // namespace eng
