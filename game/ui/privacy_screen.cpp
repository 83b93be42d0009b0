/*
 * Runs the notice as a fade in, a wait and a fade out, all on one clock, `phase`. Accepting sets
 * `skip`, which turns the clock back down, and the splash scene is requested once it reaches zero.
 * If the acceptance is already stored, start requests that scene itself and reports nothing.
 */
#include "game/ui/privacy_screen.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_image.h"
#include "game/ui/analytic.h"

namespace game {

namespace {
void set_fader(eng::ui_image* f, float phase) {
  if (f) f->set_color(eng::color(1, 1, 1, 1 - phase));
}
}  // namespace

void privacy_screen::start() {
  if (eng::ui_image* f = fader.try_get()) f->game_object().set_active(true);
  if (eng::settings::has_key(analytic::privacy_key)) {
    eng::scene_manager::load_scene("logo");
    return;
  }
  analytic::privacy_start();
}

void privacy_screen::update() {
  if (eng::input::get_key_down(eng::key_code::escape)) {
    eng::application::quit();
    return;
  }
  const float dt = eng::time::delta_time();
  if (eng::object* b = btnTR.try_get()) {
    const eng::vec3 s = b->transform.local_scale();
    // Eases the button back to scale 1 after the press enlarges it. At 1.5 with a 0.02 s frame it
    // moves to 1.45; the cap at 1 keeps a long frame from overshooting.
    b->transform.set_local_scale(s + (eng::vec3(1, 1, 1) - s) * std::min(1.0f, 5 * dt));
  }
  eng::ui_image* f = fader.try_get();
  if (!skip) {
    if (phase < 1) {
      // A full fade takes about 0.67 s. The wait for automatic acceptance starts counting only
      // after it.
      phase += 1.5f * dt;
      set_fader(f, phase);
      if (phase >= 1 && f) f->game_object().set_active(false);
      return;
    }
    shown_for_ += eng::time::unscaled_delta_time();
    if (auto_accept_after >= 0 && shown_for_ >= auto_accept_after) press_skip();
    return;
  }
  if (phase > 0) {
    // Runs back from wherever the clock stood, so a press at phase 0.6 fades out in 0.4 s.
    phase -= 1.5f * dt;
    if (f) f->game_object().set_active(true);
    set_fader(f, phase);
  }
  // The pending check keeps later frames from requesting the scene again while it loads.
  if (phase <= 0 && !eng::scene_manager::load_pending()) eng::scene_manager::load_scene("logo");
}

void privacy_screen::press_skip() {
  // Further presses do nothing, so the acceptance is stored and reported once.
  if (skip) return;
  skip = true;
  if (eng::object* b = btnTR.try_get()) b->transform.set_local_scale(eng::vec3(1.5f, 1.5f, 1.5f));
  // Stored first: the acceptance is what lets the held events (and its own) leave the game.
  eng::settings::set_string(analytic::privacy_key, "accepted");
  analytic::privacy_accept();
}

void privacy_screen::open_read_more() {
  if (!read_more_link.empty()) eng::services::links().open(read_more_link);
  // Reported even when no link is set; before acceptance the event joins the held ones.
  analytic::privacy_read_more();
}

}  // namespace game
