#pragma once
// One interface piece that comes and goes (a panel, a button, a heads-up indicator, the guide and her
// bubble). Whoever wants it shown switches its object on and sets `status`; whoever wants it gone clears
// `status`. The element then animates itself toward that state on the unscaled clock, so menus move while
// the game is paused, and switches its own object off once fully hidden.
//
// Its geometry is its interface rectangle when it has one, else its plain transform. A button on the same
// object is enabled only while the element is wanted and more than a quarter shown.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class rect_transform;
class ui_button;
}  // namespace eng

namespace game {

class NUI_elements : public eng::component {
 public:
  enum class _type { scale = 0, offset = 1 };

  bool active_btn = false;  // scene: swells briefly once every 5 s
  float press = 0;          // bounce, 0..1; falls 5 per second
  float phase = 0;          // 0 hidden .. 1 shown
  float start_offsert = 0;  // scene: seconds between being asked to show and starting to grow
  float start_offsert_go = 0;
  bool cloud = false;  // scene: flies outward from cloud_center while it shows
  float cloud_ofs = 1;
  float speed = 3;      // scene: phase per second while showing; hiding runs at twice this
  bool status = false;  // scene initial value: wanted shown
  _type type = _type::scale;
  eng::vec3 offset_pos{0};  // scene: the hidden (offset) or flown-out (cloud) displacement
  eng::vec3 cloud_center{300, 0, 0};

  // Captures the rest pose; the first call also applies the initial status (an element that starts
  // hidden switches itself off here). The screen controller calls it for every element at start-up.
  void MyStart();
  void press_this() { press = 1; }
  // Hidden at once: phase 0, status false, object off.
  void forse_off();

  void update() override;

  eng::vec3 rest_scale() const { return def_scale_; }
  eng::vec3 rest_position() const { return def_pos_; }

 private:
  eng::vec3 local_position() const;
  void set_local_position(eng::vec3 p);
  eng::vec3 local_scale() const;
  void set_local_scale(eng::vec3 s);
  void set_phase(float dt);

  float active_btn_f_ = 0;
  bool MyStartFin_ = false;
  eng::vec3 def_scale_{1};
  eng::vec3 def_pos_{0};
  eng::ref<eng::rect_transform> rect_;
  eng::ref<eng::ui_button> button_;
};

}  // namespace game
