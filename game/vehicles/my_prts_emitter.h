#pragma once
// Marks an emitter of a sticky-liquid effect: holds the effect's object, no behaviour.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class my_prts_emitter : public eng::component {
 public:
  eng::ref<eng::object> prt;
};

}  // namespace game
