#include "game/ui/special_mission_button.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/tovik.h"

namespace game {

void spec_miss_btn::awake() {
  eng::transform& t = game_object().transform;
  if (special_size) {
    def_scale = special_sizeV;
    t.set_local_scale(eng::vec3(0.01f));
  } else {
    def_scale = t.local_scale();
  }
}

void spec_miss_btn::update() {
  // The fixed step keeps its last value through a pause; the pop-in holds still there all the same.
  const float step = eng::time::time_scale() > 0 ? eng::time::fixed_delta_time() : 0.0f;
  phase = eng::mathf::min(phase + 2 * step, 1.0f);
  game_object().transform.set_local_scale(
      eng::vec3(def_scale.x * tovik::Berp02(phase), def_scale.y * tovik::Berp01(phase), 1));
}

}  // namespace game
