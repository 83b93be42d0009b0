#include "engine/platform/runtime.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

struct entry {
  frame_system* sys;
  int priority;
};

struct runtime_state {
  std::vector<entry> systems;
  double bank = 0;
  int last_fixed = 0;
};

runtime_state& rs() {
  static runtime_state s;
  return s;
}

// Systems may register during a phase; iterate by index over the count at the start.
template <class F>
void each(F f) {
  auto& v = rs().systems;
  for (std::size_t i = 0, n = v.size(); i < n && i < v.size(); ++i) f(*v[i].sys);
}

}  // namespace

void runtime::add_system(frame_system* s, system_order order) {
  const int priority = static_cast<int>(order);
  auto& v = rs().systems;
  for (auto& e : v)
    if (e.sys == s) return;
  auto it =
      std::upper_bound(v.begin(), v.end(), priority, [](int p, const entry& e) { return p < e.priority; });
  v.insert(it, {s, priority});
}

void runtime::remove_system(frame_system* s) {
  auto& v = rs().systems;
  v.erase(std::remove_if(v.begin(), v.end(), [s](const entry& e) { return e.sys == s; }), v.end());
}

bool runtime::has_drawing_system() {
  for (auto& e : rs().systems)
    if (e.sys->draws_frames()) return true;
  return false;
}

bool runtime::save_screenshot(const std::string& path) {
  for (auto& e : rs().systems)
    if (e.sys->save_screenshot(path)) return true;
  return false;
}

std::string runtime::describe_last_frame() {
  std::string out;
  for (auto& e : rs().systems) e.sys->describe_last_frame(out);
  return out;
}

void runtime::step(float real_dt) {
  auto& s = rs();
  input::begin_frame();
  time::advance(real_dt);
  scene::run_pending_starts();

  // Fixed steps on banked scaled time; never more than one maximum frame's worth is banked, so a long
  // stall or a zero step cannot spin.
  const float fixed = time::fixed_delta_time();
  const float scale = time::time_scale();
  s.last_fixed = 0;
  if (fixed > 0 && scale > 0) {
    const double cap = static_cast<double>(time::maximum_delta_time()) * scale;
    s.bank = std::min(s.bank + time::delta_time(), cap);
    // A small tolerance so that a bank of exactly one step (in decimal) is not lost to rounding.
    const double eps = fixed * 1e-5;
    time::set_in_fixed_step(true);
    while (s.bank + eps >= fixed && s.last_fixed < 10000) {
      s.bank -= fixed;
      ++s.last_fixed;
      each([&](frame_system& f) { f.fixed_step(fixed); });
    }
    if (s.bank < 0) s.bank = 0;
    time::set_in_fixed_step(false);
  }
  each([](frame_system& f) { f.after_fixed_steps(); });
  each([](frame_system& f) { f.deliver_events(); });

  scene::run_updates();
  each([](frame_system& f) { f.after_updates(); });
  scene::run_late_updates();

  const float dt = time::delta_time();
  each([&](frame_system& f) { f.advance_effects(dt); });

  scene::flush_destroyed();
  const bool loaded = scene_manager::load_pending();
  if (loaded) {
    each([](frame_system& f) { f.on_scene_clear(); });
    scene_manager::process_pending_load();
  }

  const float udt = time::unscaled_delta_time();
  each([&](frame_system& f) { f.end_frame(udt); });
  // A scene just loaded has not started: drawn now, it would show every piece as built (screens its
  // starts hide included) and make their looks for nothing. The last picture stays up one frame more.
  if (!loaded) each([](frame_system& f) { f.draw(); });
}

int runtime::last_fixed_steps() { return rs().last_fixed; }

void runtime::reset() {
  each([](frame_system& f) { f.on_scene_clear(); });
  scene::clear();
  each([](frame_system& f) { f.on_reset(); });
  time::reset();
  input::reset();
  random::clear_queue();
  rs().bank = 0;
  rs().last_fixed = 0;
}

}  // namespace eng
