/*
 * Moves a card, its shadow and a dimmer through phases that the public calls set and update
 * advances. show_phase serves both the fly-in and the shrink-out, with show telling which;
 * start_phase fades the picture in; open_phase runs between the resting and enlarged poses. update
 * applies the fly-in first and the enlargement second, so the enlargement's pose wins when both
 * run.
 */
#include "game/vehicles/photo.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_image.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/ui/NUI_elements.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

}  // namespace

void photo::set_card_on(bool on) {
  if (eng::object* c = photoT.try_get()) c->set_active(on);
  if (eng::object* s = shadowT.try_get()) s->set_active(on);
}

void photo::play_throw() {
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.throwing);
}

void photo::show_photo(vec3 pos, float size) {
  opened = false;
  start_phase = 1;
  open_phase = 1;
  start_size = size;
  // The caller's z is dropped: the card rests at 20, and the fly-in puts the shadow 20 farther.
  start_pos = vec3(pos.x, pos.y, 20);
  show = true;
  show_phase = 1;
  set_card_on(true);
  // One draw a statement: argument order is not fixed in C++.
  start_euler.x = eng::random::range(-25.0f, 25.0f);
  start_euler.y = eng::random::range(-25.0f, 25.0f);
  start_euler.z = eng::random::range(-15.0f, 15.0f);
  fin_euler = vec3(0, 0, eng::random::range(-10.0f, 10.0f));
  // Zero scale hides the card until the first update sizes it, so it does not flash at its old
  // size.
  if (eng::object* c = photoT.try_get()) {
    c->transform.set_local_euler_angles(start_euler);
    c->transform.set_local_scale(vec3(0));
  }
  if (eng::object* s = shadowT.try_get()) s->transform.set_local_scale(vec3(0));
}

void photo::hide_photo() {
  // A second call during the shrink-out also lands here and cuts it short.
  if (!show) {
    show_phase = 0;
    set_card_on(false);
    return;
  }
  show = false;
  show_phase = 1;
}

void photo::open_photo() {
  if (!show || opened) return;
  open_phase = 1;
  opened = true;
  if (NUI_elements* b = share_btn.try_get()) {
    b->status = true;
    b->game_object().set_active(true);
  }
  play_throw();
}

void photo::close_photo() {
  if (!opened) return;
  open_phase = 0;
  opened = false;
  // The button animates itself away.
  if (NUI_elements* b = share_btn.try_get()) b->status = false;
  play_throw();
}

void photo::update() {
  const float u = eng::time::unscaled_delta_time();
  eng::object* card = photoT.try_get();
  eng::object* shadow = shadowT.try_get();
  eng::ui_image* dimmer = Background.try_get();

  // While the card shrinks back, open_phase is below 1 and the dimmer stays on; it goes off in the
  // update after the phase reaches 1.
  if (dimmer && (!show || (!opened && open_phase == 1))) dimmer->game_object().set_active(false);
  if (!show) {
    if (show_phase > 0) {
      show_phase = mathf::clamp(show_phase - 8 * u, 0.0f, 1.0f);
      const vec3 scale(show_phase * start_size);
      if (card) card->transform.set_local_scale(scale);
      if (shadow) shadow->transform.set_local_scale(scale);
      // Cut off at 40 percent of full size, about 0.075 s after hiding at 8 per second, instead of
      // shrinking to a dot.
      if (show_phase < 0.4f) {
        show_phase = 0;
        set_card_on(false);
      }
    }
    return;
  }

  // The fade takes a full second while the fly-in takes a quarter, so the card lands still mostly
  // transparent.
  start_phase = mathf::clamp(start_phase - u, 0.0f, 1.0f);
  if (eng::mesh_renderer* r = photoMR.try_get()) {
    static const int tint_id = eng::shader::property_to_id("_TintColor");
    r->material().set_color(tint_id, eng::color{0.5f, 0.5f, 0.5f, 1 - start_phase});
  }
  if (!card) return;
  eng::transform& ct = card->transform;

  // Read before the phase is lowered, so the fly-in's last frame still counts and an enlarged card
  // gets its pose back below.
  const bool flying_in = show_phase > 0;
  if (flying_in) {
    show_phase = mathf::clamp(show_phase - 4 * u, 0.0f, 1.0f);
    ct.set_local_scale(vec3(show_phase * 20 + start_size));
    ct.set_local_euler_angles(mathf::lerp(fin_euler, start_euler, show_phase));
    ct.set_local_position(start_pos + vec3(10, 10, 0) * show_phase);
    if (shadow) {
      shadow->transform.set_local_rotation(ct.local_rotation());
      shadow->transform.set_local_scale(ct.local_scale());
      shadow->transform.set_local_position(start_pos + vec3(-3, -3, 20));
    }
  }

  // An enlarged card keeps its pose while a fly-in it interrupted runs on; otherwise the fly-in would
  // shrink it back under the dimmer and the share button.
  if ((opened && (open_phase > 0 || flying_in)) || (!opened && open_phase < 1)) {
    // One phase serves both directions at 10 per second, so closing midway reverses from the
    // current pose. At 0.5 with start_size 160 the card measures 255.
    open_phase = mathf::clamp(open_phase + (opened ? -10 : 10) * u, 0.0f, 1.0f);
    ct.set_local_scale(vec3(mathf::lerp(open_size, start_size, open_phase)));
    ct.set_local_euler_angles(mathf::lerp(vec3(0), fin_euler, open_phase));
    vec3 p = mathf::lerp(open_pos, start_pos, open_phase);
    // Held at -20 for the whole move instead of blending from the resting 20; the shadow stays 1
    // to 2 behind it.
    p.z = -20;
    ct.set_local_position(p);
    if (shadow) {
      shadow->transform.set_local_rotation(ct.local_rotation());
      shadow->transform.set_local_scale(ct.local_scale());
      shadow->transform.set_local_position(p + vec3(-3, -3, open_phase + 1));
    }
    if (dimmer) {
      dimmer->game_object().set_active(true);
      dimmer->set_color(eng::color{0, 0, 0, (1 - open_phase) * 0.5f});
    }
  }
}

}  // namespace game
