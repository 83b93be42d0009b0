#pragma once
// Scrolls its renderer's texture along u at `speed` turns a second, on game time or, with `unscaled`, on
// real time (so it runs through a pause); v stays where the template put it.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
}

namespace game {

class autoscrooll : public eng::component {
 public:
  float speed = 1;
  bool unscaled = false;

  void start() override;
  void update() override;

 private:
  float y = 0;
  // The engine draws still and posed meshes with one renderer kind; both slots are kept as the rules
  // name them, the second empty.
  eng::ref<eng::mesh_renderer> SMR;
  eng::ref<eng::mesh_renderer> MR;
};

}  // namespace game
