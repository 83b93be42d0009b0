#pragma once
// The frame. Engine areas (physics, drawing, animation, effects, interface, audio, services) hook into
// it as frame_systems; the order of one frame is fixed here:
//   1 input  2 time  3 pending starts  4 fixed steps, then trigger contacts  5 interface and service
//   events  6 updates, keyframe animation, late updates  7 particles and trails  8 destroy flush and a
//   requested scene load  9 audio handover, drawing.
#include <string>

namespace eng {

class frame_system {
 public:
  virtual ~frame_system() = default;
  virtual void fixed_step(float dt) { (void)dt; }
  virtual void after_fixed_steps() {}
  virtual void deliver_events() {}
  virtual void after_updates() {}
  virtual void advance_effects(float scaled_dt) { (void)scaled_dt; }
  virtual void end_frame(float unscaled_dt) { (void)unscaled_dt; }
  virtual void draw() {}
  // A system that draws frames itself (the renderer); otherwise the host clears the window.
  virtual bool draws_frames() const { return false; }
  // Writes the last drawn frame as a PNG; false when this system cannot.
  virtual bool save_screenshot(const std::string& path) {
    (void)path;
    return false;
  }
  // Every object is about to go (scene load or engine reset).
  virtual void on_scene_clear() {}
  // The engine is being reset for a fresh run (tests): drop all state.
  virtual void on_reset() {}
};

class runtime {
 public:
  // Lower priority runs first within a phase. A system stays registered until removed.
  static void add_system(frame_system* s, int priority = 0);
  static void remove_system(frame_system* s);
  static bool has_drawing_system();
  static bool save_screenshot(const std::string& path);

  // One frame of the given real duration.
  static void step(float real_dt);
  // Fixed steps run in the last frame.
  static int last_fixed_steps();
  // A fresh engine: scene cleared, clocks, input and queues back to their start.
  static void reset();
};

}  // namespace eng
