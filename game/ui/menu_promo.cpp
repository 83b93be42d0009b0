/*
 * Draws a random entry at switch-on and keeps its name and link for the press that may follow. The
 * picture is chosen separately, so an entry without one still sets both.
 */
#include "game/ui/menu_promo.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/services/services.h"
#include "engine/ui/ui_image.h"
#include "game/ui/analytic.h"

namespace game {

void menu_promo::on_enable() {
  if (promo_ico.empty()) {
    // Cleared so that a press cannot report or open the entry drawn at an earlier switch-on.
    name.clear();
    link.clear();
    if (eng::ui_image* img = IMG.try_get()) img->game_object().set_active(false);
    return;
  }
  set_promo(promo_ico[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(promo_ico.size())))]);
}

void menu_promo::set_promo(const _promo_ico& entry) {
  name = entry.name;
  // The Android link wins, and the iOS one is used only when it is empty.
  link = entry.android_link.empty() ? entry.ios_link : entry.android_link;
  eng::ui_image* img = IMG.try_get();
  if (!img) return;
  if (entry.icos.empty()) {
    img->game_object().set_active(false);
    return;
  }
  // An earlier entry without pictures may have switched the image off.
  img->game_object().set_active(true);
  img->set_texture(
      entry.icos[static_cast<std::size_t>(eng::random::range(0, static_cast<int>(entry.icos.size())))]);
}

void menu_promo::open_link() {
  analytic::dont_miss(name);
  if (!link.empty()) eng::services::links().open(link);
}

void menu_promo::ping() { eng::log::info("ping"); }

}  // namespace game
