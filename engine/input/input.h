#pragma once
// This frame's input state. The platform and eng::input_script both feed events through push(); the frame
// loop applies them at the start of a frame, so "pressed this frame" flags last exactly one frame.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace eng {

enum class key_code : std::uint8_t {
  none,
  up_arrow,
  down_arrow,
  left_arrow,
  right_arrow,
  space,
  tab,
  backspace,
  escape,
  enter,
  left_alt,
  left_control,
  left_shift,
  caps_lock,
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  alpha0,
  alpha1,
  alpha2,
  alpha3,
  alpha4,
  alpha5,
  alpha6,
  alpha7,
  alpha8,
  alpha9,
  back,  // the phone's back button
  count
};

enum class touch_phase { began, moved, stationary, ended, canceled };

struct touch {
  int finger_id = 0;
  vec2 position{0};  // pixels, origin bottom-left
  vec2 delta_position{0};
  touch_phase phase = touch_phase::began;
};

struct input_event {
  enum class kind : std::uint8_t {
    key_down,
    key_up,
    mouse_down,
    mouse_up,
    mouse_move,
    touch_down,
    touch_move,
    touch_up
  };
  kind type;
  key_code key = key_code::none;
  int button = 0;  // mouse button, or finger id for touches
  vec2 position{0};
};

class input {
 public:
  static bool get_key(key_code k);
  static bool get_key_down(key_code k);
  static bool get_key_up(key_code k);
  static bool any_key_down();
  // Escape on a desktop, the back button on a phone.
  static bool back_key_down();

  static bool get_mouse_button(int i);
  static bool get_mouse_button_down(int i);
  static bool get_mouse_button_up(int i);
  static vec2 mouse_position();

  static int touch_count();
  static touch get_touch(int i);
  static bool multi_touch_enabled();
  static void set_multi_touch_enabled(bool on);

  // (0, 0, -1) without a sensor.
  static vec3 acceleration();
  static void set_acceleration(vec3 a);

  // The finger: the primary touch, or the left mouse button.
  static bool finger_down();
  static bool finger_held();
  static bool finger_up();
  static vec2 finger_position();

  // Feeding: platform and scripts.
  static void push(const input_event& e);
  // Frame loop: clears this-frame flags, applies queued events.
  static void begin_frame();
  static void reset();
};

// Scripted input for tests: feeds the same queue the platform does. Events apply at the next frame start.
class input_script {
 public:
  void key_down(key_code k) { input::push({input_event::kind::key_down, k, 0, {}}); }
  void key_up(key_code k) { input::push({input_event::kind::key_up, k, 0, {}}); }
  void mouse_down(vec2 pos, int button = 0) {
    input::push({input_event::kind::mouse_down, key_code::none, button, pos});
  }
  void mouse_up(vec2 pos, int button = 0) {
    input::push({input_event::kind::mouse_up, key_code::none, button, pos});
  }
  void mouse_move(vec2 pos) { input::push({input_event::kind::mouse_move, key_code::none, 0, pos}); }
  void touch_down(int finger, vec2 pos) {
    input::push({input_event::kind::touch_down, key_code::none, finger, pos});
  }
  void touch_move(int finger, vec2 pos) {
    input::push({input_event::kind::touch_move, key_code::none, finger, pos});
  }
  void touch_up(int finger, vec2 pos) {
    input::push({input_event::kind::touch_up, key_code::none, finger, pos});
  }
  // The finger as a mouse: down (held from the next frame on) and up.
  void finger_down(vec2 pos = {0, 0}) { mouse_down(pos); }
  void finger_up(vec2 pos = {0, 0}) { mouse_up(pos); }
};

}  // namespace eng
