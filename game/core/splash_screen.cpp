/*
 * Drives the quad's position, logo scale, particle stop and scene change from one timer.
 */
#include "game/core/splash_screen.h"

#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"

namespace game {

void splash_screen::update() {
  // The first frame carries the scene's loading time; it is not counted.
  if (!_start) {
    _start = true;
    return;
  }
  if (eng::object* q = quad.try_get()) q->transform.set_local_position({142.73f, 116.0f + timer, 0.3466577f});
  // Runs at half speed, so the particles stop after about 0.5 s.
  timer += eng::time::delta_time() * 0.5f;
  const float s = AC_scale.evaluate(timer);
  transform().set_local_scale({s, s, s});
  if (timer > 0.25f)
    for (auto* ps : {&PS1, &PS2})
      if (eng::particle_system* p = ps->try_get()) p->emission_rate = 0;
  // The pending test keeps later frames from requesting the load again.
  if (timer > 1.0f && !eng::scene_manager::load_pending()) eng::scene_manager::load_scene("main_game_scene");
}

}  // namespace game
