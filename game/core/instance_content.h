#pragma once
// The template registry: scene-set templates and nothing else. Templates are content's static
// prefabs, which outlive every scene, so plain pointers to them are safe to keep.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class instance_content : public eng::component {
 public:
  struct _weapon {
    const eng::prefab* gun = nullptr;
  };
  struct _effects {
    const eng::prefab* wheel_trail = nullptr;
    const eng::prefab* wing_trail = nullptr;
    const eng::prefab* parasuit = nullptr;
    const eng::prefab* flame = nullptr;  // a flame that follows its owner (burning::set_on_fire)
  };
  struct _specials {
    const eng::prefab* bike_reflect = nullptr;
    const eng::prefab* biker_reflect = nullptr;
  };
  struct _transport {
    const eng::prefab* bike = nullptr;
    const eng::prefab* sled = nullptr;
    const eng::prefab* tricycle = nullptr;
    const eng::prefab* boat = nullptr;
    const eng::prefab* ATV = nullptr;
    const eng::prefab* plane = nullptr;
  };
  struct _UI {
    const eng::prefab* skin_name = nullptr;
    const eng::prefab* journal_point = nullptr;
    const eng::prefab* lang_point = nullptr;
  };
  struct _train {
    const eng::prefab* b_ground = nullptr;
    const eng::prefab* b_water = nullptr;
    const eng::prefab* c_cabin = nullptr;
    const eng::prefab* c_container = nullptr;
    const eng::prefab* c_gaz = nullptr;
    const eng::prefab* c_prizon = nullptr;
    const eng::prefab* c_tower = nullptr;
  };

  eng::ref<eng::object> test_box;
  const eng::prefab* npc_phys_boll = nullptr;
  // Road-piece templates; item 0 is the plain piece.
  std::vector<const eng::prefab*> grounds;
  _weapon weapon;
  _effects effects;
  _specials specials;
  _transport transport;
  _UI UI;
  _train train;
};

}  // namespace game
