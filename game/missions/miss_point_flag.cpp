#include "game/missions/miss_point_flag.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace game {

void miss_point_flag::Restart_flag() {
  height = 0;
  wave_phase = 0;
  if (eng::object* f = flag.try_get()) f->transform.set_local_position(eng::vec3(0, 0, 0));
  if (eng::object* c = cloth.try_get()) c->transform.set_local_euler_angles(eng::vec3(0));
  if (eng::object* m = point_mark.try_get()) m->transform.set_local_scale(eng::vec3(0));
}

void miss_point_flag::update() {
  const float dt = eng::time::delta_time();
  height = eng::mathf::move_towards(height, max_height, rise_speed * dt);
  wave_phase += dt;
  if (eng::object* f = flag.try_get()) f->transform.set_local_position(eng::vec3(0, height, 0));
  if (eng::object* c = cloth.try_get())
    c->transform.set_local_euler_angles(eng::vec3(0, 15 * eng::mathf::sin(wave_phase * 360), 0));
  if (eng::object* m = point_mark.try_get())
    m->transform.set_local_scale(eng::vec3(eng::mathf::clamp01(height / max_height)));
}

}  // namespace game
