/*
 * Turns one number, phase, into a scale or a position measured from the rest pose that MyStart
 * captures. Each update first moves press, phase and the cloud flight along, then calls set_phase,
 * which writes the pose and is also where a hidden element switches its object off. The pose is
 * rebuilt from the captured one and not from the current one, so the capture has to come before
 * any animation.
 */
#include "game/ui/NUI_elements.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "game/core/tovik.h"

namespace game {

using eng::mathf;
using eng::vec3;

eng::vec3 NUI_elements::local_position() const {
  if (const eng::rect_transform* r = rect_.try_get()) {
    const eng::vec2 p = r->anchored_position();
    return {p.x, p.y, game_object().transform.local_position().z};
  }
  return game_object().transform.local_position();
}

void NUI_elements::set_local_position(vec3 p) {
  if (eng::rect_transform* r = rect_.try_get()) {
    r->set_anchored_position({p.x, p.y});
    return;
  }
  game_object().transform.set_local_position(p);
}

eng::vec3 NUI_elements::local_scale() const { return game_object().transform.local_scale(); }
void NUI_elements::set_local_scale(vec3 s) { game_object().transform.set_local_scale(s); }

void NUI_elements::MyStart() {
  if (!MyStartFin_) {
    MyStartFin_ = true;
    rect_ = game_object().get_component<eng::rect_transform>();
    button_ = game_object().get_component<eng::ui_button>();
    def_scale_ = local_scale();
    def_pos_ = local_position();
    phase = status ? 1.0f : 0.0f;
    set_phase(0);
  }
  if (cloud) {
    type = _type::scale;
    const vec3 d = def_pos_ - cloud_center;
    // The flown-out displacement is 150 units long, pointing from cloud_center through the rest
    // position: a rest 200 above the centre gives (0, 150, 0). An element resting on the centre
    // has no direction and stays put.
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    offset_pos = len > 0 ? d * (150.0f / len) : vec3(0);
  }
}

void NUI_elements::forse_off() {
  phase = 0;
  status = false;
  set_phase(0);
}

void NUI_elements::update() {
  // An element shown before the controller captured it (made during play) captures itself.
  if (!MyStartFin_) {
    const bool wanted = status;
    MyStart();
    if (wanted && !game_object().active_self()) game_object().set_active(true);
  }
  const float dt = eng::time::unscaled_delta_time();
  press = mathf::clamp01(press - 5 * dt);

  if (eng::ui_button* b = button_.try_get()) {
    if (status && phase > 0.25f)
      b->set_interactable(true);
    else if (!status)
      b->set_interactable(false);
  }

  if (cloud) {
    if (phase == 0) cloud_ofs = 1;
    set_local_position(def_pos_ + offset_pos * (1 - cloud_ofs));
    cloud_ofs = mathf::lerp(cloud_ofs, 0.0f, mathf::clamp01(5 * dt));
  }

  // A bounce still running counts as wanted, so a pressed element starts to hide only once press
  // is back at 0, up to 0.2 s later.
  if (status || press > 0) {
    start_offsert_go = mathf::clamp(start_offsert_go + dt, 0.0f, start_offsert);
    // The equality holds because the clamp above returns start_offsert itself at the end of the
    // delay.
    if (start_offsert_go == start_offsert) phase = mathf::clamp01(phase + dt * speed);
  } else {
    start_offsert_go = 0;
    phase = mathf::clamp01(phase - 2 * speed * dt);
  }
  set_phase(dt);
}

void NUI_elements::set_phase(float dt) {
  // press 1 gives a factor of 1.15, press 0.5 about 0.89 and press 0 exactly 1, so the bounce
  // swells, dips and settles. It affects the scale type alone.
  const float k = 1 - 0.15f * std::sin((press - 0.25f) * 2 * mathf::pi) * mathf::clamp01(1.5f * press);
  float p = 1;
  if (active_btn) {
    active_btn_f_ = mathf::repeat(active_btn_f_ + dt, 5);
    p = 1 + 0.1f * std::sin(mathf::clamp01(1.5f * active_btn_f_) * mathf::pi);
  }
  if (type == _type::scale) {
    float x, y;
    if (status) {
      x = tovik::Berp02(phase);
      y = tovik::Berp01(phase);
    } else {
      x = y = phase * phase * phase * phase;
    }
    set_local_scale(vec3(p * k * def_scale_.x * x, p * k * def_scale_.y * y, 1));
  } else {
    const float h = tovik::Hermite(0, 1, phase);
    set_local_position(def_pos_ + offset_pos * (1 - h));
  }
  // Both tests are needed: an element waiting out its start delay also has phase 0, but is wanted.
  if (phase <= 0 && !status) game_object().set_active(false);
}

}  // namespace game
