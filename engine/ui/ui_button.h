#pragma once
// A pressable element. It takes presses for everything below it (usually its own image and label): a
// click is a press and a release over the same button with no drag in between. While not interactable
// (itself or through a canvas group above) it still takes the press, so nothing beneath reacts, but fires
// nothing and shows its disabled tint.
#include "engine/core/event_list.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class ui_graphic;

class ui_button : public component, public pointer_handler {
 public:
  event_list<> on_click;
  event_list<> on_pointer_down;
  event_list<> on_pointer_up;

  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Interactable itself and allowed by every canvas group above.
  bool is_interactable() const;
  bool is_pressed() const { return pressed_; }

  // The graphic tinted by state; by default the graphic on the button's own object.
  ui_graphic* target_graphic() const;
  void set_target_graphic(ui_graphic* g) { target_ = g; }
  color normal_color = color::white();
  color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  bool handles_press() const override { return true; }
  void handle_pointer_down(const pointer_event& e) override;
  void handle_pointer_up(const pointer_event& e) override;
  void handle_click(const pointer_event& e) override;

  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  void apply_tint();
  ref<ui_graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace eng
