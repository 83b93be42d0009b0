#pragma once
// A gas-tank car's content: the valve the hero unscrews by riding on the tank (switch_off, raised by the
// mission and springing back by itself), which flies off once it is out, and the fuse a bomb lights
// (to_bang from 0.5): a second later the tank explodes, lights the tanks within 5 and destroys the towers
// within 5. Children: 1 the tank; the tank's 1..4 the fuse's fire stages, its 5 the valve assembly
// holding the valve as child 0.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace game {

class mt05_gaz : public eng::component {
 public:
  float to_bang = 0;     // 0 not burning; explodes at 1
  float switch_off = 0;  // valve progress 0..1
  eng::vec3 veloc{0.0f};
  eng::vec3 ang_veloc{0.0f};
  float life = 1;  // the flying valve's clock

  void start() override;
  void update() override;

 private:
  void explode();
};

}  // namespace game
