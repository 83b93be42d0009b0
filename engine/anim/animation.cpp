/*
 * Mixes the playing states of an object's clips into one pose and writes it to the object tree.
 * Enabled animations sit in one shared list that the frame system walks after the updates: each
 * advances its clocks and fades, applies its pose, then halts the states that ended. Tracks are
 * mapped to bindings, one per path, target and property, where the playing states add up weighted
 * samples before the blended result is written. That mapping is rebuilt when clips are added or
 * removed, or when a clip's structure revision changes.
 */
#include "engine/anim/animation.h"

// Index: the frame system / float property registry / clips / playing / binding targets / the pass

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/platform/runtime.h"

namespace eng {

// ---- the frame system ----

// Advances and applies every enabled animation between the updates and the late updates.
class anim_system : public frame_system {
 public:
  static anim_system& get() {
    // Never destroyed: components may still let go of their slot while statics are torn down.
    static anim_system* s = [] {
      auto* sys = new anim_system;
      runtime::add_system(sys, system_order::animation);
      return sys;
    }();
    return *s;
  }

  void add(animation* a) {
    // A slot of 0 or more means already listed; a second entry would advance the states twice a
    // frame.
    if (a->live_slot_ >= 0) return;
    a->live_slot_ = static_cast<int>(live_.size());
    live_.emplace_back(a);
  }

  void remove(animation* a) {
    const int slot = a->live_slot_;
    a->live_slot_ = -1;
    if (slot < 0 || slot >= static_cast<int>(live_.size()) || live_[slot].raw_unchecked() != a) return;
    // Blanked rather than erased: this can run while after_updates walks the list, where an erase
    // would shift the next animation under the index and skip it.
    live_[slot] = nullptr;
    holes_ = true;
  }

  void after_updates() override {
    const float dt = time::delta_time();
    const std::int64_t frame = time::frame_count();
    // By index over the growing list: one enabled during the pass (a track switched it on) runs too.
    for (std::size_t i = 0; i < live_.size(); ++i) {
      animation* a = live_[i].try_get();
      if (!a) continue;
      // This order shows the last pose of a once clip: with length 1, time 0.99 and dt 0.02,
      // advance clamps to 1 and marks the end, apply_pose samples at 1, and only then does
      // finish_ended rewind to 0.
      a->advance(dt, frame);
      a->apply_pose();
      a->finish_ended();
    }
    if (holes_) compact();
  }

  void on_scene_clear() override { drop_all(); }
  void on_reset() override { drop_all(); }

 private:
  // Slides living entries down in order and renumbers them, so [a, null, c] becomes [a, c] and c's
  // slot goes from 2 to 1. It runs after the loop, as the loop's index would no longer fit.
  void compact() {
    std::size_t n = 0;
    for (auto& r : live_)
      if (animation* a = r.try_get()) {
        a->live_slot_ = static_cast<int>(n);
        live_[n++] = r;
      }
    live_.resize(n);
    holes_ = false;
  }

  void drop_all() {
    for (auto& r : live_)
      if (animation* a = r.try_get()) a->live_slot_ = -1;
    live_.clear();
    holes_ = false;
  }

  std::vector<ref<animation>> live_;
  bool holes_ = false;
};

animation::~animation() {
  if (live_slot_ >= 0) anim_system::get().remove(this);
}

void animation::on_enable() {
  anim_system::get().add(this);
  if (!play_automatically || default_clip.empty()) return;
  animation_state* s = find_state(default_clip);
  if (!s) {
    warn_unknown("play automatically", default_clip);
    return;
  }
  // play() keeps the current time, so a state paused at 0.4 s would go on from there without this
  // rewind.
  s->halt();
  play(default_clip);
}

void animation::on_disable() { anim_system::get().remove(this); }

// ---- float property registry ----

std::deque<animation::float_property_entry>& animation::property_registry() {
  static auto* r = new std::deque<float_property_entry>;
  return *r;
}

void animation::register_property(std::string_view name, std::type_index type,
                                  std::function<component*(object&)> find,
                                  std::function<void(component&, float)> set) {
  if (name.empty() || !set) {
    log::error("animation: register_float_property('" + std::string(name) +
               "') needs a name and a setter; ignored");
    return;
  }
  auto& reg = property_registry();
  for (auto& e : reg)
    if (e.name == name && e.type == type) {
      // Overwriting in place keeps the entry's index, which bindings store, and its turn in the
      // search order.
      e.find = std::move(find);
      e.set = std::move(set);
      return;
    }
  reg.push_back({std::string(name), type, std::move(find), std::move(set)});
}

bool animation::has_float_property(std::string_view name) {
  for (const auto& e : property_registry())
    if (e.name == name) return true;
  return false;
}

// ---- clips ----

animation_state* animation::find_state(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void animation::warn_unknown(std::string_view what, std::string_view name) const {
  log::warning("animation on '" + game_object().name + "': " + std::string(what) + " of unknown clip '" +
               std::string(name) + "'");
}

void animation::add_clip(std::shared_ptr<const anim_clip> clip, std::string_view name) {
  if (!clip) {
    log::error("animation on '" + game_object().name + "': add_clip without a clip; ignored");
    return;
  }
  std::string n = name.empty() ? clip->name() : std::string(name);
  if (n.empty()) {
    log::error("animation on '" + game_object().name + "': add_clip of a clip without a name; ignored");
    return;
  }
  if (animation_state* s = find_state(n)) {
    // Time, weight and the playing flag carry over while the wrap mode follows the new clip. A
    // time of 2 in a new clip of 1.5 s needs no reset here, as sample_time clamps it for once and
    // wraps it to 0.5 for loop.
    s->clip_ = std::move(clip);
    s->wrap_ = s->clip_->wrap_mode();
  } else {
    states_.push_back(std::unique_ptr<animation_state>(new animation_state(std::move(n), std::move(clip))));
  }
  rebuild_bindings();
}

void animation::add_clip(anim_clip clip, std::string_view name) {
  add_clip(std::make_shared<const anim_clip>(std::move(clip)), name);
}

bool animation::remove_clip(std::string_view name) {
  for (auto it = states_.begin(); it != states_.end(); ++it)
    if ((*it)->name_ == name) {
      states_.erase(it);
      rebuild_bindings();
      return true;
    }
  return false;
}

const anim_clip* animation::get_clip(std::string_view name) const {
  const animation_state* s = find_state(name);
  return s ? &s->clip() : nullptr;
}

animation_state* animation::state(std::string_view name) { return find_state(name); }
const animation_state* animation::state(std::string_view name) const { return find_state(name); }

// ---- playing ----

bool animation::play(std::string_view name) {
  if (name.empty()) name = default_clip;
  animation_state* s = find_state(name);
  if (!s) {
    warn_unknown("play", name);
    return false;
  }
  for (auto& o : states_)
    if (o.get() != s && o->enabled_) o->halt();
  if (!s->enabled_) {
    s->enabled_ = true;
    // Keeps advance from moving the clock in this frame, so the start pose is seen before any dt
    // is added.
    s->time_frame_ = time::frame_count();
    // Backwards from the end: a rewound state starts at its length.
    if (s->speed_ < 0 && s->time_ <= 0) s->time_ = s->length();
  }
  // A hook may replay a state that advance has just marked as ended; without this, finish_ended
  // would halt it again.
  s->ended_ = false;
  s->weight_ = 1;
  s->fading_ = false;
  s->stop_when_faded_ = false;
  if (live()) apply_pose();
  return true;
}

bool animation::cross_fade(std::string_view name, float fade_length) {
  animation_state* s = find_state(name);
  if (!s) {
    warn_unknown("cross_fade", name);
    return false;
  }
  if (!(fade_length > 0)) return play(name);
  // Weights are normalised, so a lone state would show at full strength even at weight 0.1; a fade
  // needs a second one to mix with.
  bool others_show = false;
  for (auto& o : states_)
    if (o.get() != s && o->enabled_ && o->weight_ > 0) others_show = true;
  if (!others_show) return play(name);

  const std::int64_t frame = time::frame_count();
  if (!s->enabled_) {
    s->enabled_ = true;
    s->weight_ = 0;
    s->fading_ = false;
    s->time_frame_ = frame;
    if (s->speed_ < 0 && s->time_ <= 0) s->time_ = s->length();
  }
  s->ended_ = false;
  s->stop_when_faded_ = false;
  if (s->weight_ != 1) {
    // A fade already heading for 1 keeps its rate. Recomputed on each call it would slow down:
    // over 0.3 s the rate from weight 0 is 3.33 per second, but from 0.5 only 1.67.
    if (!(s->fading_ && s->fade_target_ == 1)) {
      s->fading_ = true;
      s->fade_target_ = 1;
      s->fade_rate_ = std::fabs(1 - s->weight_) / fade_length;
      s->fade_frame_ = frame;
    }
  } else {
    s->fading_ = false;
  }
  for (auto& o : states_) {
    if (o.get() == s || !o->enabled_) continue;
    if (o->weight_ <= 0) {
      o->halt();
      continue;
    }
    if (!(o->fading_ && o->fade_target_ == 0)) {
      o->fading_ = true;
      o->fade_target_ = 0;
      // The rate comes from the state's own weight, so fades starting now reach 0 together: over
      // 0.5 s, weights 1 and 0.4 fall by 2 and 0.8 per second.
      o->fade_rate_ = o->weight_ / fade_length;
      o->fade_frame_ = frame;
    }
    o->stop_when_faded_ = true;
  }
  return true;
}

void animation::stop() {
  for (auto& s : states_) s->halt();
}

void animation::stop(std::string_view name) {
  if (animation_state* s = find_state(name))
    s->halt();
  else
    warn_unknown("stop", name);
}

bool animation::is_playing(std::string_view name) const {
  const animation_state* s = find_state(name);
  return s && s->enabled_;
}

bool animation::is_playing() const {
  for (const auto& s : states_)
    if (s->enabled_) return true;
  return false;
}

void animation::sample() { apply_pose(); }

// ---- binding targets ----

namespace {

bool same_key(const std::string& path, anim_target target, const std::string& property,
              const anim_clip::track& t) {
  return t.target == target && t.path == path &&
         (target != anim_target::float_property || t.property == property);
}

std::string describe(anim_target t, const std::string& property) {
  switch (t) {
    case anim_target::position:
      return "position";
    case anim_target::rotation:
      return "rotation";
    case anim_target::scale:
      return "scale";
    case anim_target::active:
      return "active flag";
    case anim_target::float_property:
      return "float property '" + property + "'";
  }
  return "?";
}

}  // namespace

// Maps each track to an index into bindings_. Tracks of different clips with the same key get the
// same index, which is what lets their values blend.
void animation::rebuild_bindings() {
  // Keep what was already found for values that stay animated.
  std::vector<binding> old = std::move(bindings_);
  std::vector<bool> taken(old.size(), false);
  bindings_.clear();
  for (auto& s : states_) {
    const auto& tracks = s->clip_->tracks();
    s->binding_of_track_.assign(tracks.size(), -1);
    s->bound_revision_ = s->clip_->structure_revision();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const anim_clip::track& t = tracks[i];
      int idx = -1;
      for (std::size_t b = 0; b < bindings_.size() && idx < 0; ++b)
        if (same_key(bindings_[b].path, bindings_[b].target, bindings_[b].property, t))
          idx = static_cast<int>(b);
      if (idx < 0) {
        idx = static_cast<int>(bindings_.size());
        std::size_t j = 0;
        while (j < old.size() && (taken[j] || !same_key(old[j].path, old[j].target, old[j].property, t))) ++j;
        if (j < old.size()) {
          // A moved-from entry has unspecified strings, so the flag keeps a later track from
          // matching it.
          taken[j] = true;
          bindings_.push_back(std::move(old[j]));
        } else {
          binding& b = bindings_.emplace_back();
          b.path = t.path;
          b.target = t.target;
          b.property = t.property;
        }
        // apply_pose raises pass_ before use, so 0 never matches and the next accumulate clears
        // the sums and resolves again.
        bindings_.back().pass = 0;
      }
      s->binding_of_track_[i] = idx;
    }
  }
  ++generation_;
}

// Returns false to leave the binding out of this pass. The path is searched only while no valid
// target is held, so a target renamed in place stays bound.
bool animation::resolve(binding& b) {
  object& self = game_object();
  object* o = b.object_ref.try_get();
  if (!o || !o->transform.is_child_of(&self.transform)) {
    eng::transform* t = self.transform.find(b.path);
    if (!t) {
      if (!b.warned) {
        b.warned = true;
        log::warning("animation on '" + self.name + "': nothing at '" + b.path + "' for its " +
                     describe(b.target, b.property) + "; skipped");
      }
      b.object_ref = nullptr;
      return false;
    }
    o = &t->game_object();
    b.object_ref = o;
    b.property_owner = nullptr;
    b.property_entry = -1;
    // Taken when the target is found, not in each pass, where it would read back angles this
    // animation had already changed.
    b.rest_euler = mathf::to_euler(o->transform.local_rotation());
  }
  if (b.target == anim_target::float_property && !b.property_owner) {
    const auto& reg = property_registry();
    for (std::size_t i = 0; i < reg.size() && !b.property_owner; ++i)
      if (reg[i].name == b.property && reg[i].find)
        if (component* c = reg[i].find(*o)) {
          b.property_owner = c;
          b.property_entry = static_cast<int>(i);
        }
    if (!b.property_owner) {
      if (!b.warned) {
        b.warned = true;
        log::warning("animation on '" + self.name + "': no component on '" + o->name + "' has the " +
                     describe(b.target, b.property) + " (see animation::register_float_property); skipped");
      }
      return false;
    }
  }
  // Rearms the warning, so a target that is found and later lost is reported once more.
  b.warned = false;
  return true;
}

// ---- the pass ----

void animation::advance(float dt, std::int64_t frame) {
  for (auto& sp : states_) {
    animation_state& s = *sp;
    if (!s.enabled_) continue;
    const bool moves = s.time_frame_ != frame && dt > 0 && s.speed_ != 0;
    if (moves) s.time_ += static_cast<double>(s.speed_) * dt;
    // The fade has its own frame stamp: cross_fade to a state already playing delays only its
    // weight, while its clock runs on.
    if (s.fading_ && s.fade_frame_ != frame && dt > 0) {
      s.weight_ = mathf::move_towards(s.weight_, s.fade_target_, s.fade_rate_ * dt);
      if (s.weight_ == s.fade_target_) {
        s.fading_ = false;
        if (s.stop_when_faded_ && s.weight_ <= 0) s.ended_ = true;
      }
    }
    if (moves && s.wrap_ == anim_wrap::once) {
      const double len = s.length();
      if (s.speed_ > 0 && s.time_ >= len) {
        s.time_ = len;
        s.ended_ = true;
      } else if (s.speed_ < 0 && s.time_ <= 0) {
        s.time_ = 0;
        s.ended_ = true;
      }
    }
  }
}

void animation::finish_ended() {
  for (auto& s : states_)
    if (s->ended_) s->halt();
}

// Adds one state's weighted samples; apply_pose divides by the summed weights. An x of 2 at weight
// 1 and 6 at weight 0.5 give a sum of 5 over 1.5, so 3.33.
void animation::accumulate(const animation_state& s) {
  const float t = s.sample_time();
  const float w = s.weight_;
  const auto& tracks = s.clip_->tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const anim_clip::track& tr = tracks[i];
    binding& b = bindings_[static_cast<std::size_t>(s.binding_of_track_[i])];
    // The first state to reach a binding in this pass clears it and looks up its target; later
    // states only add.
    if (b.pass != pass_) {
      b.pass = pass_;
      b.sum = b.weights = vec3(0);
      b.rotation_sum = quat(0, 0, 0, 0);
      b.rotation_weight = b.value_sum = b.value_weight = b.active_weight = 0;
      b.ok = resolve(b);
    }
    if (!b.ok) continue;
    switch (tr.target) {
      case anim_target::position:
      case anim_target::scale:
        // Weights are kept per axis, so a clip that keys only x takes no part in averaging y and
        // z.
        for (int a = 0; a < 3; ++a)
          if (!tr.curves[a].empty()) {
            b.sum[a] += w * tr.curves[a].evaluate(t);
            b.weights[a] += w;
          }
        break;
      case anim_target::rotation: {
        quat q;
        if (tr.uses_quaternions()) {
          q = tr.rotation_at(t);
        } else {
          if (tr.curves[0].empty() && tr.curves[1].empty() && tr.curves[2].empty()) break;
          // Axes without a curve keep the rest angle: rest (0, 90, 0) with x keyed at 30 gives
          // (30, 90, 0).
          vec3 e = b.rest_euler;
          for (int a = 0; a < 3; ++a)
            if (!tr.curves[a].empty()) e[a] = tr.curves[a].evaluate(t);
          q = mathf::euler(e);
        }
        // Blend on one hemisphere, so that q and -q (the same turn) add up instead of cancelling.
        if (b.rotation_weight > 0 && glm::dot(b.rotation_sum, q) < 0) q = -q;
        b.rotation_sum = b.rotation_sum + q * w;
        b.rotation_weight += w;
        break;
      }
      case anim_target::active:
        // Not blendable: the heaviest state decides.
        if (!tr.curves[0].empty() && w > b.active_weight) {
          b.active_weight = w;
          b.active_value = tr.curves[0].evaluate(t) > 0.5f;
        }
        break;
      case anim_target::float_property:
        if (!tr.curves[0].empty()) {
          b.value_sum += w * tr.curves[0].evaluate(t);
          b.value_weight += w;
        }
        break;
    }
  }
}

void animation::apply_pose() {
  // A hook run by this pass (an object switched on, a property setter) that plays a clip here gets
  // its pose at the next pass instead of nesting into this one.
  if (applying_) return;
  // Clips are shared, so their tracks may have changed since they were mapped. One stale state is
  // enough, because the rebuild remaps them all.
  for (const auto& s : states_)
    if (s->bound_revision_ != s->clip_->structure_revision() ||
        s->binding_of_track_.size() != s->clip_->tracks().size()) {
      rebuild_bindings();
      break;
    }
  applying_ = true;
  ++pass_;
  bool any = false;
  // Samples are gathered before the first write, so hooks run by the writes can't change what is
  // being summed.
  for (const auto& s : states_)
    if (s->enabled_ && s->weight_ > 0) {
      accumulate(*s);
      any = true;
    }
  // Hooks may add or remove clips, which rebuilds the bindings: stop this pass then.
  const std::uint64_t gen = generation_;
  for (std::size_t i = 0; any && i < bindings_.size() && generation_ == gen; ++i) {
    // A hook may rebuild bindings_ and leave this reference dangling, so no case may read b after
    // its write.
    binding& b = bindings_[i];
    if (b.pass != pass_ || !b.ok) continue;
    // An earlier write in this loop may have destroyed a target found during accumulate.
    object* o = b.object_ref.try_get();
    if (!o) continue;
    eng::transform& tr = o->transform;
    switch (b.target) {
      case anim_target::position:
      case anim_target::scale: {
        if (b.weights == vec3(0)) break;
        const bool pos = b.target == anim_target::position;
        const vec3 cur = pos ? tr.local_position() : tr.local_scale();
        vec3 v = cur;
        for (int a = 0; a < 3; ++a)
          if (b.weights[a] > 0) v[a] = b.sum[a] / b.weights[a];
        // An unchanged value is not written, so a still pose does not count as movement.
        if (v == cur) break;
        if (pos)
          tr.set_local_position(v);
        else
          tr.set_local_scale(v);
        break;
      }
      case anim_target::rotation: {
        if (b.rotation_weight <= 0) break;
        const float len = glm::length(b.rotation_sum);
        // A sum close to zero has no direction, and a NaN fails the test as well; the current
        // rotation then stays.
        if (!(len > 1e-12f)) break;
        // Divided by length, not by weight: a mix of unit quaternions is generally shorter than 1.
        const quat q = b.rotation_sum / len;
        if (q != tr.local_rotation()) tr.set_local_rotation(q);
        break;
      }
      case anim_target::active:
        if (b.active_weight > 0) o->set_active(b.active_value);
        break;
      case anim_target::float_property: {
        if (b.value_weight <= 0) break;
        component* c = b.property_owner.try_get();
        if (!c) break;
        const auto& entry = property_registry()[static_cast<std::size_t>(b.property_entry)];
        entry.set(*c, b.value_sum / b.value_weight);
        break;
      }
    }
  }
  applying_ = false;
}

}  // namespace eng
