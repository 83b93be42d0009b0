#pragma once
// Keyframe animation of an object tree by clip name. The clips' states advance by scaled time and
// their pose is applied every frame (also at time scale 0) after the updates and before the late
// updates, so a write in late_update overrides the animated pose for that frame.
//
// Index: float properties / clips / playing / states / frame internals
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/anim/animation_state.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace eng {

class animation : public component {
 public:
  animation() = default;
  ~animation() override;

  // ---- float properties ----
  // A component type makes a float animatable under a name; a clip's set_float(path, name, curve)
  // then drives it on the first component on the target that has it (types are tried in the order
  // they were registered). Registering the same name for the same type again replaces the setter.
  // Register before the clips play (start-up, or the type's first awake); a name no component on the
  // target has gives one warning per track and is skipped.
  template <class T>
  static void register_float_property(std::string_view name, void (T::*setter)(float));
  template <class T>
  static void register_float_property(std::string_view name, float T::*field);
  template <class T>
  static void register_float_property(std::string_view name, std::function<void(T&, float)> setter);
  static bool has_float_property(std::string_view name);

  // ---- clips ----
  // Plays `default_clip` from 0 every time the animation becomes enabled and active in hierarchy.
  bool play_automatically = true;
  std::string default_clip;

  // Adds a state named `name` (the clip's own name when empty) that plays the clip; clips are shared,
  // never copied per animation. A name already present gets the new clip and keeps its state.
  void add_clip(std::shared_ptr<const anim_clip> clip, std::string_view name = {});
  void add_clip(anim_clip clip, std::string_view name = {});
  // False when there is no such clip. The pose stays as last applied.
  bool remove_clip(std::string_view name);
  int clip_count() const { return static_cast<int>(states_.size()); }
  const anim_clip* get_clip(std::string_view name) const;

  // ---- playing ----
  // Stops (and rewinds) every other state and plays this one at full weight from its current time,
  // applying the pose at once. Playing a state that already plays changes nothing but the others.
  // An unknown name logs a warning and returns false. Without a name: the default clip.
  bool play(std::string_view name = {});
  // Fades this state in and every other playing state out over fade_length seconds of scaled time;
  // the faded-out ones stop (and rewind). With nothing else showing, or a length ≤ 0, it is play().
  // Repeating a fade that is under way leaves it as it is.
  bool cross_fade(std::string_view name, float fade_length = 0.3f);
  // Rewind and stop; the pose stays as last applied.
  void stop();
  void stop(std::string_view name);
  bool is_playing(std::string_view name) const;
  bool is_playing() const;
  // Applies the pose of the playing states now (it is applied every frame anyway).
  void sample();

  // ---- states ----
  // nullptr for an unknown name; valid until its clip is removed.
  animation_state* state(std::string_view name);
  const animation_state* state(std::string_view name) const;
  const std::vector<std::unique_ptr<animation_state>>& states() const { return states_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class anim_system;

  struct float_property_entry {
    std::string name;
    std::type_index type;
    std::function<component*(object&)> find;
    std::function<void(component&, float)> set;
  };
  // A deque: a setter may register another type while it runs.
  static std::deque<float_property_entry>& property_registry();
  static void register_property(std::string_view name, std::type_index type,
                                std::function<component*(object&)> find,
                                std::function<void(component&, float)> set);

  // One animated value (a target path with what is driven on it), shared by every clip that drives
  // it; the target is found once and kept by ref, and found again if it dies or leaves the tree.
  struct binding {
    std::string path;
    anim_target target = anim_target::position;
    std::string property;
    ref<object> object_ref;
    ref<component> property_owner;
    int property_entry = -1;
    vec3 rest_euler{0};  // the angles an euler track leaves alone
    bool warned = false;
    bool ok = false;         // target (and property owner) found in this pass
    std::uint64_t pass = 0;  // the pass the sums below belong to
    // This pass's weighted sums.
    vec3 sum{0}, weights{0};
    quat rotation_sum{0, 0, 0, 0};
    float rotation_weight = 0;
    float value_sum = 0, value_weight = 0;
    float active_weight = 0;
    bool active_value = false;
  };

  animation_state* find_state(std::string_view name) const;
  void warn_unknown(std::string_view what, std::string_view name) const;
  void rebuild_bindings();
  bool resolve(binding& b);
  void accumulate(const animation_state& s);
  // Advances the playing states by dt (scaled seconds) in frame `frame`.
  void advance(float dt, std::int64_t frame);
  void apply_pose();
  // Stops the states that ended this frame, after their end pose was applied.
  void finish_ended();
  bool live() const { return awoken() && is_active_and_enabled(); }

  std::vector<std::unique_ptr<animation_state>> states_;
  std::vector<binding> bindings_;
  std::uint64_t generation_ = 0;  // grows whenever bindings_ is rebuilt
  int live_slot_ = -1;            // index in the frame system's list while enabled
  std::uint64_t pass_ = 0;
  bool applying_ = false;
};

template <class T>
void animation::register_float_property(std::string_view name, std::function<void(T&, float)> setter) {
  static_assert(std::is_base_of_v<component, T>, "float properties belong to component types");
  std::function<void(component&, float)> set;
  if (setter) set = [s = std::move(setter)](component& c, float v) { s(static_cast<T&>(c), v); };
  register_property(
      name, std::type_index(typeid(T)), [](object& o) -> component* { return o.get_component<T>(); },
      std::move(set));
}

template <class T>
void animation::register_float_property(std::string_view name, void (T::*setter)(float)) {
  std::function<void(T&, float)> f;
  if (setter) f = [setter](T& t, float v) { (t.*setter)(v); };
  register_float_property<T>(name, std::move(f));
}

template <class T>
void animation::register_float_property(std::string_view name, float T::*field) {
  std::function<void(T&, float)> f;
  if (field) f = [field](T& t, float v) { t.*field = v; };
  register_float_property<T>(name, std::move(f));
}

}  // namespace eng
