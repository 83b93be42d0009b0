#include "game/core/load_screen.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"

namespace game {

void load_screen::awake() {
  eng::time::set_target_frame_rate(60);
  eng::time::set_maximum_delta_time(0.05f);
}

void load_screen::update() {
  // The first frames carry the loading hitches; the fade would jump over them.
  --start;
  if (start >= 0) return;
  // Unscaled: the clock this fade stops must not stop the fade.
  timer += eng::time::unscaled_delta_time();
  if (eng::ui_image* w = white.try_get())
    w->set_color(eng::color(1, 1, 1, eng::mathf::clamp01(1.0f - timer)));
  eng::time::set_time_scale(1.0f - eng::mathf::clamp01(timer - 0.5f));
  if (timer > 1.5f && !eng::scene_manager::load_pending()) eng::scene_manager::load_scene("main_game_scene");
}

}  // namespace game
