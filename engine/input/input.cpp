/*
 * Keeps one shared snapshot of key, mouse, touch and acceleration state for the static getters to
 * read. Events wait in a queue after push() until begin_frame() applies them in arrival order, so
 * key, mouse and touch answers hold still for the rest of the frame. begin_frame() therefore has
 * to run once per frame, before code that asks for down or up flags. The multi-touch and
 * acceleration setters bypass the queue and act at once. The finger calls merge touch with the
 * left mouse button, and touch wins while one is present.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int kKeys = static_cast<int>(key_code::count);
constexpr int kButtons = 3;
constexpr int kMaxTouches = 10;

struct input_state {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, kButtons> mheld{}, mdown{}, mup{};
  vec2 mouse{0};
  std::array<touch, kMaxTouches> touches{};
  int touch_n = 0;
  bool multi = true;
  vec3 accel{0, 0, -1};
  std::vector<input_event> queue;
  std::vector<input_event> work;
};

input_state& is() {
  static input_state s;
  return s;
}

// The clamp keeps a value outside the enum from indexing past the key arrays.
int ki(key_code k) { return std::clamp(static_cast<int>(k), 0, kKeys - 1); }

}  // namespace

bool input::get_key(key_code k) { return is().held[ki(k)]; }
bool input::get_key_down(key_code k) { return is().down[ki(k)]; }
bool input::get_key_up(key_code k) { return is().up[ki(k)]; }
bool input::any_key_down() {
  auto& s = is();
  return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
         std::any_of(s.mdown.begin(), s.mdown.end(), [](bool b) { return b; });
}
bool input::back_key_down() { return get_key_down(key_code::escape) || get_key_down(key_code::back); }

bool input::get_mouse_button(int i) { return i >= 0 && i < kButtons && is().mheld[i]; }
bool input::get_mouse_button_down(int i) { return i >= 0 && i < kButtons && is().mdown[i]; }
bool input::get_mouse_button_up(int i) { return i >= 0 && i < kButtons && is().mup[i]; }
vec2 input::mouse_position() { return is().mouse; }

// With multi-touch off, further touches are still tracked but hidden: three fingers report 1, and
// get_touch(1) returns a default touch.
int input::touch_count() {
  auto& s = is();
  return s.multi ? s.touch_n : std::min(s.touch_n, 1);
}
touch input::get_touch(int i) {
  auto& s = is();
  if (i < 0 || i >= touch_count()) return {};
  return s.touches[static_cast<std::size_t>(i)];
}
bool input::multi_touch_enabled() { return is().multi; }
void input::set_multi_touch_enabled(bool on) { is().multi = on; }

vec3 input::acceleration() { return is().accel; }
void input::set_acceleration(vec3 a) { is().accel = a; }

bool input::finger_down() {
  if (touch_count() > 0) return get_touch(0).phase == touch_phase::began;
  return get_mouse_button_down(0);
}
bool input::finger_held() {
  if (touch_count() > 0) {
    auto p = get_touch(0).phase;
    return p != touch_phase::ended && p != touch_phase::canceled;
  }
  return get_mouse_button(0);
}
// A canceled touch ends finger_held() without making this true, so an interrupted touch does not
// count as a release.
bool input::finger_up() {
  if (touch_count() > 0) return get_touch(0).phase == touch_phase::ended;
  return get_mouse_button_up(0);
}
vec2 input::finger_position() {
  if (touch_count() > 0) return get_touch(0).position;
  return mouse_position();
}

void input::push(const input_event& e) { is().queue.push_back(e); }

void input::begin_frame() {
  auto& s = is();
  s.down.fill(false);
  s.up.fill(false);
  s.mdown.fill(false);
  s.mup.fill(false);
  // Touches that ended last frame go; the rest become stationary until moved.
  int n = 0;
  // Compacts in place: n never passes i, so no unread touch is overwritten. With [ended, moved,
  // began], the last two shift to slots 0 and 1 and n becomes 2.
  for (int i = 0; i < s.touch_n; ++i) {
    touch t = s.touches[static_cast<std::size_t>(i)];
    if (t.phase == touch_phase::ended || t.phase == touch_phase::canceled) continue;
    t.phase = touch_phase::stationary;
    t.delta_position = vec2(0);
    s.touches[static_cast<std::size_t>(n++)] = t;
  }
  s.touch_n = n;
  // Swapping keeps the capacity of both vectors, so steady input stops allocating.
  s.work.swap(s.queue);
  s.queue.clear();
  for (const auto& e : s.work) {
    switch (e.type) {
      case input_event::kind::key_down:
        // Testing held first means a repeated key_down raises no second press. A press and release
        // in the same batch sets both down and up and leaves held false.
        if (!s.held[ki(e.key)]) s.down[ki(e.key)] = true;
        s.held[ki(e.key)] = true;
        break;
      case input_event::kind::key_up:
        if (s.held[ki(e.key)]) s.up[ki(e.key)] = true;
        s.held[ki(e.key)] = false;
        break;
      case input_event::kind::mouse_down:
        s.mouse = e.position;
        if (e.button >= 0 && e.button < kButtons) {
          if (!s.mheld[e.button]) s.mdown[e.button] = true;
          s.mheld[e.button] = true;
        }
        break;
      case input_event::kind::mouse_up:
        s.mouse = e.position;
        if (e.button >= 0 && e.button < kButtons) {
          if (s.mheld[e.button]) s.mup[e.button] = true;
          s.mheld[e.button] = false;
        }
        break;
      case input_event::kind::mouse_move:
        s.mouse = e.position;
        break;
      case input_event::kind::touch_down:
        // Touches beyond kMaxTouches are dropped, and their later moves then match no finger id.
        if (s.touch_n < kMaxTouches) {
          s.touches[static_cast<std::size_t>(s.touch_n++)] = {e.button, e.position, vec2(0),
                                                              touch_phase::began};
        }
        break;
      case input_event::kind::touch_move:
      case input_event::kind::touch_up:
        for (int i = 0; i < s.touch_n; ++i) {
          touch& t = s.touches[static_cast<std::size_t>(i)];
          if (t.finger_id != e.button) continue;
          // Adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10, not 6.
          t.delta_position += e.position - t.position;
          t.position = e.position;
          // A touch that began this frame stays began even if it also moved, so the start is not
          // hidden from finger_down().
          if (e.type == input_event::kind::touch_up)
            t.phase = touch_phase::ended;
          else if (t.phase != touch_phase::began)
            t.phase = touch_phase::moved;
          break;
        }
        break;
    }
  }
  s.work.clear();
}

// Also discards queued events and returns multi-touch and acceleration to their defaults.
void input::reset() {
  auto& s = is();
  s = input_state{};
}

}  // namespace eng
