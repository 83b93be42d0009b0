#pragma once
// The giant general: one pooled actor of the general's mission. The pool parks it at (-50, 0, 0) and
// switches it off on a clear; its walk, sword and death are completed with the missions.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class mt09_general : public eng::component {
 public:
  bool active = false;  // walks after the hero
  eng::ref<eng::object> sword;
};

}  // namespace game
