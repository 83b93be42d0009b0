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
  // Appends what this system did in the last frame to the periodic frame log (--frame-log), e.g.
  // ", 20 draws"; most systems add nothing.
  virtual void describe_last_frame(std::string& out) const { (void)out; }
  virtual void on_scene_clear() {}
  // The engine is being reset for a fresh run (tests): drop all state.
  virtual void on_reset() {}
};

// Where a frame system runs within each phase, lowest first. Each engine area has a value of its own, so no
// two systems' order is left to which of them registered first.
enum class system_order : int {
  physics = 0,      // fixed steps, then trigger contacts
  animation = 100,  // keyframe animation after the updates
  drawing = 200,    // trails with the effects; the cameras, then the interface layers, in the draw phase
  effects = 300,    // particles
  interface = 500,  // pointer routing, before the services' overlays see what is left of the pointer
  services = 1000,  // overlays and posted results after the interface's events; panels drawn after the frame
  audio = 1100,     // after every other end_frame: what those do to sources is heard this frame
  other = 2000,     // systems from outside the engine areas (tests)
};

class runtime {
 public:
  // Runs in `order` within each phase. A system stays registered until removed.
  static void add_system(frame_system* s, system_order order);
  static void remove_system(frame_system* s);
  static bool has_drawing_system();
  static bool save_screenshot(const std::string& path);
  // Every system's describe_last_frame, one after another.
  static std::string describe_last_frame();

  // One frame of the given real duration.
  static void step(float real_dt);
  // Fixed steps run in the last frame.
  static int last_fixed_steps();
  // A fresh engine: scene cleared, clocks, input and queues back to their start.
  static void reset();
};

}  // namespace eng
