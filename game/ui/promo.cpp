/*
 * Each time it is switched on, the picture stack jumps to enlarged scales and takes the current
 * tilt as its reference. Every frame then eases the scales down and shifts three of the four
 * layers by the tilt relative to that reference.
 */
#include "game/ui/promo.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/services/services.h"
#include "game/core/S.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace game {

namespace {

void set_scale(const eng::ref<eng::object>& r, float s) {
  if (eng::object* o = r.try_get()) o->transform.set_local_scale(eng::vec3(s));
}

void ease_scale(const eng::ref<eng::object>& r, float to, float k) {
  eng::object* o = r.try_get();
  if (!o) return;
  const eng::vec3 s = o->transform.local_scale();
  o->transform.set_local_scale(s + (eng::vec3(to) - s) * k);
}

void ease_position(const eng::ref<eng::object>& r, eng::vec3 to, float k) {
  eng::object* o = r.try_get();
  if (!o) return;
  const eng::vec3 p = o->transform.local_position();
  o->transform.set_local_position(p + (to - p) * k);
}

}  // namespace

void promo::reset() {
  set_scale(img1, 1.6f);
  set_scale(img_mid, 1.9f);
  set_scale(img2, 2.0f);
  set_scale(img_top, 2.2f);
}

void promo::start() { reset(); }

void promo::on_enable() {
  reset();
  offset = eng::input::acceleration();
}

void promo::update() {
  // The cap at 1 makes a long frame land on the target instead of shooting past it.
  const float k = std::min(1.0f, 3.5f * eng::time::delta_time());
  ease_scale(img1, 1.2f, k);
  ease_scale(img_mid, 1.0f, k);
  ease_scale(img2, 1.0f, k);
  ease_scale(img_top, 1.0f, k);

  const eng::vec3 a = eng::input::acceleration();
  eng::vec3 d = a - offset;
  d.x = std::clamp(d.x, -max_tilt, max_tilt);
  d.y = std::clamp(d.y, -max_tilt, max_tilt);
  d.z = 0;
  // The reference follows only the excess: at 0, a reading of 0.5 is clamped to 0.2 and the
  // reference moves to 0.3. Smaller tilts leave it where it is.
  offset = a - d;
  const eng::vec3 t = -tilt_pixels * d;
  // A tilt of 0.2 sends the back layer to -60, the middle one to -30 and the top one to 15, the
  // opposite way, which gives the depth.
  ease_position(img1, t, k);
  ease_position(img_mid, 0.5f * t, k);
  ease_position(img_top, -0.25f * t, k);
}

void promo::open_link() {
  // Mended: a promotion without a store page opens nothing instead of an empty address.
  if (!android_link.empty()) eng::services::links().open(android_link);
  if (NUI_elements* b = BTN.try_get()) b->press_this();
  if (NUI_menu* nui = S::NUI.try_get()) nui->auto_open_menu();
}

}  // namespace game
