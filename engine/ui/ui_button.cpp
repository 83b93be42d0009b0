/*
 * Turns the pointer calls it receives into button events, and recomputes the tint from the
 * interactable and pressed states after each change and once per frame.
 */
#include "engine/ui/ui_button.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

void ui_button::set_interactable(bool on) {
  interactable_ = on;
  // Dropping the press here means its later release fires no on_pointer_up.
  if (!on) pressed_ = false;
  apply_tint();
}

bool ui_button::is_interactable() const {
  return interactable_ && canvas_group::allows_interaction(transform());
}

ui_graphic* ui_button::target_graphic() const {
  if (ui_graphic* g = target_.try_get()) return g;
  return game_object().get_component<ui_graphic>();
}

void ui_button::handle_pointer_down(const pointer_event&) {
  if (!is_interactable()) return;
  pressed_ = true;
  apply_tint();
  on_pointer_down.invoke();
}

void ui_button::handle_pointer_up(const pointer_event&) {
  if (!pressed_) return;
  pressed_ = false;
  apply_tint();
  on_pointer_up.invoke();
}

void ui_button::handle_click(const pointer_event&) {
  // Asked again because interaction may have been switched off since the press.
  if (!is_interactable()) return;
  on_click.invoke();
}

void ui_button::on_enable() { apply_tint(); }

void ui_button::on_disable() {
  pressed_ = false;
  // The graphic may outlive the button's enabled time, so no state tint is left on it.
  if (ui_graphic* g = target_graphic()) g->set_tint(color::white());
}

// A group above may switch interaction off at any time; the tint follows within the frame.
void ui_button::late_update() { apply_tint(); }

void ui_button::apply_tint() {
  ui_graphic* g = target_graphic();
  if (!g) return;
  // Disabled wins over pressed: a group can switch off mid-press while pressed_ stays set.
  g->set_tint(!is_interactable() ? disabled_color : (pressed_ ? pressed_color : normal_color));
}

}  // namespace eng
