/*
 * Drives the life of objects and components from one shared state: creation, activation,
 * destruction and the per-frame hooks. Components that are added or switched on gather in a batch;
 * closing it runs the awakes, then the on_enables, which queue the starts. run_pending_starts
 * moves newcomers into the update list and runs those starts, run_updates walks the list, and
 * run_late_updates must follow in the same frame because it serves just the components updated in
 * it. destroy() only queues, and flush_destroyed does the teardown. Hooks may destroy anything, so
 * work lists hold refs and long-lived lists get nullptr holes that are compacted later.
 */
#include "engine/scene/scene.h"

// Index: state / creation and activation batches / hierarchy changes / destruction / frame phases / finds

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_impl.h"

namespace eng {
namespace {

// One of obj and comp is set, the other stays empty. The due time is absolute, on the time::now()
// clock.
struct delayed_destroy {
  ref<object> obj;
  ref<component> comp;
  double due;
};

// Working lists of the hierarchy walks, one set per nesting level (an on_enable or on_disable may switch
// objects again while a walk runs), reused so that switching and reparenting objects allocates nothing
// once the levels in use have grown.
template <class T>
class scratch {
 public:
  // Borrows the list of the next nesting level and gives it back at scope end. Levels are handed
  // out by a plain counter, so leases must end in reverse order of creation, which local variables
  // ensure.
  class lease {
   public:
    explicit lease(scratch& s) : s_(s), v_(s.take()) {}
    lease(const lease&) = delete;
    lease& operator=(const lease&) = delete;
    ~lease() {
      v_.clear();  // let go of the refs' tokens now
      --s_.depth_;
    }
    std::vector<T>& get() { return v_; }

   private:
    scratch& s_;
    std::vector<T>& v_;
  };

 private:
  std::vector<T>& take() {
    if (depth_ == levels_.size()) levels_.push_back(std::make_unique<std::vector<T>>());
    std::vector<T>& v = *levels_[depth_++];
    v.clear();
    return v;
  }
  // Each vector sits behind its own pointer, so growing this list for a deeper level does not move
  // the vectors that outer leases still refer to.
  std::vector<std::unique_ptr<std::vector<T>>> levels_;
  std::size_t depth_ = 0;
};

scratch<object*>& object_scratch() {
  static scratch<object*> s;
  return s;
}
scratch<ref<component>>& component_scratch() {
  static scratch<ref<component>> s;
  return s;
}
scratch<component*>& raw_scratch() {
  static scratch<component*> s;
  return s;
}

// Each object's scene_slot_ and each component's update_slot_ index into objects and updates.
// Destruction clears the entry at that slot and sets the hole flag; whoever moves entries has to
// renumber the slots.
struct scene_state {
  std::vector<object*> objects;  // creation order; nullptr where one was destroyed
  bool object_holes = false;
  std::vector<component*> updates;  // by (order, serial); nullptr where one was destroyed
  bool update_holes = false;
  std::vector<component*> added;  // join `updates` at the next frame start; nullptr if destroyed first
  std::vector<ref<component>> pending_starts;
  std::vector<ref<component>> batch;
  // Above zero, activations only gather in batch; the batch is closed when the depth falls back to
  // zero.
  int batch_depth = 0;
  std::vector<ref<object>> doomed_objects;
  std::vector<ref<component>> doomed_components;
  std::vector<delayed_destroy> delayed;
  std::uint64_t next_object_serial = 1;
  std::uint64_t next_component_serial = 1;
  int prototype_depth = 0;
  // Whose callback is running in the update phases: a destroy of oneself stops one's updates at once.
  component* running = nullptr;
  // Reused per frame so the phases allocate nothing in steady state.
  std::vector<ref<component>> start_work;
  std::vector<component*> sort_work;
};

scene_state& st() {
  static scene_state s;
  return s;
}

// Serials are unique, so two entries that tie are the same component. close_batch relies on this
// to find duplicates next to each other after sorting.
bool by_order(const component* a, const component* b) {
  if (a->execution_order() != b->execution_order()) return a->execution_order() < b->execution_order();
  return a->creation_serial() < b->creation_serial();
}

}  // namespace

// ---- creation and activation batches ----

object* scene::create_object(std::string_view name, object* parent) {
  auto& s = st();
  object* o = new object();
  o->name = std::string(name);
  o->serial_ = s.next_object_serial++;
  // A child of a prototype is one too, even when created outside begin_prototype and
  // end_prototype.
  o->prototype_ = s.prototype_depth > 0 || (parent && parent->prototype_);
  if (o->prototype_) o->active_in_hierarchy_ = false;
  if (!o->prototype_) {
    o->scene_slot_ = static_cast<int>(s.objects.size());
    s.objects.push_back(o);
  }
  // Linked by hand, with no hierarchy_changed call: the new object has no components yet, so there
  // are no hooks to run.
  if (parent) {
    o->transform.parent_ = &parent->transform;
    parent->transform.children_.push_back(&o->transform);
    o->active_in_hierarchy_ = parent->active_in_hierarchy_ && !o->prototype_;
    o->transform.mark_dirty();
  }
  return o;
}

void scene::begin_prototype() { ++st().prototype_depth; }
void scene::end_prototype() { --st().prototype_depth; }

void object::attach(std::unique_ptr<component> c) {
  component* raw = c.get();
  // The back pointer and the ownership must be in place before added(), because awake may run
  // inside it and look up this object or its components.
  raw->object_ = this;
  components_.push_back(std::move(c));
  scene_impl::added(raw);
}

void scene_impl::added(component* c) {
  auto& s = st();
  c->serial_ = s.next_component_serial++;
  c->order_ = c->execution_order();
  if (c->object_->prototype_) return;
  // Joins even while disabled or inactive; the update phases filter by state flags. Its slot stays
  // -1 until run_pending_starts takes it in.
  s.added.push_back(c);
  // enabled_ is not checked: a disabled component on an active object still gets awake, and
  // deliver() then withholds on_enable.
  if (c->object_->active_in_hierarchy_) activate(c);
}

void scene_impl::activate(component* c) {
  auto& s = st();
  s.batch.emplace_back(c);
  if (s.batch_depth == 0) close_batch();
}

void scene_impl::close_batch() {
  auto& s = st();
  // Held above zero while hooks run, so whatever they activate lands in the batch and is taken up
  // by the next round of the loop instead of closing a nested batch.
  ++s.batch_depth;
  scratch<ref<component>>::lease list_lease(component_scratch());
  std::vector<ref<component>>& list = list_lease.get();
  while (!s.batch.empty()) {
    // Copied out rather than swapped, so the batch keeps its room for the next one.
    list.assign(s.batch.begin(), s.batch.end());
    s.batch.clear();
    scratch<component*>::lease raw_lease(raw_scratch());
    std::vector<component*>& raw = raw_lease.get();
    for (auto& r : list)
      if (auto* c = r.try_get()) raw.push_back(c);
    // Sorted as raw pointers, which stay valid because no hook runs until the refs are rebuilt
    // below.
    std::sort(raw.begin(), raw.end(), by_order);
    // A component can be queued twice, for instance when its object is switched off and on again
    // inside one build scope.
    raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
    list.assign(raw.begin(), raw.end());
    for (auto& r : list) {
      component* c = r.try_get();
      if (!c || c->awoken_) continue;
      object& o = *c->object_;
      // Checked for each component, since an earlier awake may have switched the object off. One
      // skipped here gets its awake at a later activation.
      if (!o.active_in_hierarchy_ || o.destroyed_ || o.prototype_) continue;
      c->awoken_ = true;
      c->awake();
    }
    // A second pass, so that when an on_enable runs, the eligible components of this round have
    // already had their awake.
    for (auto& r : list)
      if (auto* c = r.try_get()) deliver(c);
    list.clear();
  }
  --s.batch_depth;
}

// Compares the wanted state with delivered_ and calls a hook only when they differ, so repeated
// calls do nothing more.
void scene_impl::deliver(component* c) {
  if (!c->awoken_) return;
  const object& o = *c->object_;
  bool live = c->enabled_ && o.active_in_hierarchy_ && !o.destroyed_;
  if (live && !c->delivered_) {
    // Set before the hook, so a component that disables itself inside on_enable gets its
    // on_disable at once. delivered_ is then false again below and no start is queued.
    c->delivered_ = true;
    c->on_enable();
    if (c->delivered_ && !c->started_ && !c->start_pending_) {
      // Keeps a single queue entry when the component is switched off and on several times before
      // its start.
      c->start_pending_ = true;
      st().pending_starts.emplace_back(c);
    }
  } else if (!live && c->delivered_) {
    c->delivered_ = false;
    c->on_disable();
  }
}

scene::build_scope::build_scope() { ++st().batch_depth; }
scene::build_scope::~build_scope() {
  if (--st().batch_depth == 0 && !st().batch.empty()) scene_impl::close_batch();
}

void component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_->prototype_) return;
  // Switching on goes through the batch because awake may still be due. Switching off is delivered
  // directly, so on_disable runs before this returns even inside a build scope.
  if (on)
    scene_impl::activate(this);
  else
    scene_impl::deliver(this);
}

bool component::is_active_and_enabled() const { return enabled_ && object_->active_in_hierarchy_; }

eng::transform& component::transform() const { return object_->transform; }

// ---- hierarchy changes ----

void scene_impl::recompute(object* o, bool parent_active, std::vector<object*>& changed) {
  // No hook runs during this walk, so the whole subtree has its new flags before anyone sees them.
  // A child switched off itself stays inactive when its parent comes on, and is not reported as
  // changed.
  bool now = o->active_self_ && parent_active && !o->prototype_;
  if (now != o->active_in_hierarchy_) changed.push_back(o);
  o->active_in_hierarchy_ = now;
  for (auto* ch : o->transform.children_) recompute(ch->owner_, now, changed);
}

void scene_impl::hierarchy_changed(object* root) {
  if (root->prototype_) return;
  auto& s = st();
  transform* p = root->transform.parent_;
  scratch<object*>::lease changed_lease(object_scratch());
  std::vector<object*>& changed = changed_lease.get();
  // A root without a parent counts as having an active one.
  recompute(root, p ? p->owner_->active_in_hierarchy_ : true, changed);
  if (changed.empty()) return;
  scratch<ref<component>>::lease comps_lease(component_scratch());
  std::vector<ref<component>>& comps = comps_lease.get();
  // The refs are collected before any hook runs, because the hooks below may delete objects that
  // changed still points to.
  for (object* o : changed)
    for (auto& c : o->components_) comps.emplace_back(c.get());
  ++s.batch_depth;
  for (auto& r : comps) {
    component* c = r.try_get();
    if (!c) continue;
    // Read again here rather than remembered, since an on_disable earlier in this loop may have
    // switched the object once more.
    if (c->object_->active_in_hierarchy_)
      s.batch.emplace_back(c);
    else
      deliver(c);  // switching off is synchronous, parent first
  }
  if (--s.batch_depth == 0 && !s.batch.empty()) close_batch();
}

void object::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  scene_impl::hierarchy_changed(this);
}

void scene_impl::parent_changed(object* o) {
  // Effects of the move on the active state come first, so on_transform_parent_changed already
  // sees the final state.
  hierarchy_changed(o);
  if (o->prototype_) return;
  scratch<ref<component>>::lease comps_lease(component_scratch());
  std::vector<ref<component>>& comps = comps_lease.get();
  scratch<object*>::lease stack_lease(object_scratch());
  std::vector<object*>& stack = stack_lease.get();
  stack.push_back(o);
  while (!stack.empty()) {
    object* x = stack.back();
    stack.pop_back();
    for (auto& c : x->components_)
      if (c->awoken_) comps.emplace_back(c.get());
    // Pushed in reverse so the stack gives them back in sibling order: children A, B, C go in as
    // C, B, A and A is visited first.
    for (auto it = x->transform.children_.rbegin(); it != x->transform.children_.rend(); ++it)
      stack.push_back((*it)->owner_);
  }
  for (auto& r : comps)
    if (auto* c = r.try_get()) c->on_transform_parent_changed();
}

// ---- destruction ----

void scene::destroy(object* o, float delay) {
  if (!o || o->destroyed_) return;
  if (o->prototype_) {
    log::error("destroy: '" + o->name + "' is a template prototype; ignored");
    return;
  }
  auto& s = st();
  // A delayed target is not marked until it falls due. Several delayed requests may coexist; the
  // earliest one wins and the rest find a dead ref.
  if (delay > 0) {
    s.delayed.push_back({ref<object>(o), {}, time::now() + static_cast<double>(delay)});
    return;
  }
  // Comes before the mark check, so an object already queued by someone else also stops at once
  // when its own component asks. Objects destroyed by others keep updating until the flush.
  if (s.running && &s.running->game_object() == o) o->self_destroyed_ = true;
  if (o->destroy_marked_) return;
  o->destroy_marked_ = true;
  s.doomed_objects.emplace_back(o);
}

void scene::destroy(component* c, float delay) {
  if (!c || c->object_->prototype_) return;
  auto& s = st();
  if (delay > 0) {
    s.delayed.push_back({{}, ref<component>(c), time::now() + static_cast<double>(delay)});
    return;
  }
  // Stops just this component's updates; the other components of the object carry on.
  if (s.running == c) c->self_destroyed_ = true;
  if (c->destroy_marked_) return;
  c->destroy_marked_ = true;
  s.doomed_components.emplace_back(c);
}

void scene_impl::destroy_tree(object* o) {
  if (o->destroyed_) return;
  auto& s = st();
  ref<object> self(o);
  // Hooks first: on_disable of the live ones, then on_destroy of the awoken ones.
  std::vector<ref<component>> comps;
  for (auto& c : o->components_) comps.emplace_back(c.get());
  // Set before the hooks, so a nested destroy of this object returns at once and components added
  // by a hook are not awoken.
  o->destroyed_ = true;
  for (auto& r : comps)
    if (auto* c = r.try_get())
      if (c->delivered_) {
        // Lowered before the call, so a hook that disables its own component does not trigger
        // on_disable a second time.
        c->delivered_ = false;
        c->on_disable();
      }
  for (auto& r : comps)
    if (auto* c = r.try_get())
      if (c->awoken_) c->on_destroy();
  // The children it has now; one moved out by those hooks survives.
  std::vector<ref<object>> kids;
  for (auto* ch : o->transform.children_) kids.emplace_back(ch->owner_);
  for (auto& k : kids)
    if (object* ch = k.try_get())
      if (ch->transform.parent_ == &o->transform) destroy_tree(ch);
  o->transform.detach_from_parent();
  // Walks the live list rather than the snapshot, so components added by the hooks are unlisted
  // too. Entries are cleared, not erased, because an update phase may be stepping through the list
  // by index.
  for (auto& c : o->components_) {
    if (c->update_slot_ >= 0) {
      s.updates[c->update_slot_] = nullptr;
      s.update_holes = true;
    } else {
      auto it = std::find(s.added.begin(), s.added.end(), c.get());
      if (it != s.added.end()) *it = nullptr;
    }
  }
  if (o->scene_slot_ >= 0) {
    s.objects[o->scene_slot_] = nullptr;
    s.object_holes = true;
  }
  delete o;
}

void scene_impl::destroy_component_now(component* c) {
  auto& s = st();
  object* o = c->object_;
  // The owner is already being torn down, and destroy_tree handles its components.
  if (o->destroyed_) return;
  ref<component> r(c);
  if (c->delivered_) {
    c->delivered_ = false;
    c->on_disable();
  }
  // on_disable may have destroyed the component, so the ref is tested before c is touched, and
  // again after on_destroy.
  if (r && c->awoken_) c->on_destroy();
  if (!r) return;
  if (c->update_slot_ >= 0) {
    s.updates[c->update_slot_] = nullptr;
    s.update_holes = true;
  } else {
    auto it = std::find(s.added.begin(), s.added.end(), c);
    if (it != s.added.end()) *it = nullptr;
  }
  auto& list = o->components_;
  // Searched only now, as the hooks may have added or removed components and shifted positions.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      break;
    }
}

void scene_impl::free_prototype(object* o) {
  // A copy, because each child removes itself from the original list as it is freed. No hooks run:
  // prototype components were never awoken.
  std::vector<transform*> kids = o->transform.children_;
  for (auto* k : kids) free_prototype(k->owner_);
  o->transform.detach_from_parent();
  delete o;
}

object::~object() = default;

// Hooks and deletion are finished on return, so raw pointers into the tree are invalid afterwards.
void scene::destroy_immediate(object* o) {
  if (!o) return;
  if (o->prototype_) {
    scene_impl::free_prototype(o);
    return;
  }
  scene_impl::destroy_tree(o);
}

void scene::flush_destroyed() {
  auto& s = st();
  if (!s.delayed.empty()) {
    double now = time::now();
    for (std::size_t i = 0; i < s.delayed.size();) {
      auto& d = s.delayed[i];
      // The target died some other way. After an erase, i stays put because the next entry has
      // moved into its place.
      if (!d.obj && !d.comp) {
        s.delayed.erase(s.delayed.begin() + static_cast<long>(i));
      } else if (d.due <= now) {
        if (object* o = d.obj.try_get()) destroy(o);
        if (component* c = d.comp.try_get()) destroy(c);
        s.delayed.erase(s.delayed.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  std::vector<ref<object>> objs;
  std::vector<ref<component>> comps;
  // Swapping empties the queues, so destroys requested by teardown hooks collect there and are
  // handled in another round of this same flush.
  while (!s.doomed_objects.empty() || !s.doomed_components.empty()) {
    objs.swap(s.doomed_objects);
    comps.swap(s.doomed_components);
    for (auto& r : comps)
      if (component* c = r.try_get()) scene_impl::destroy_component_now(c);
    for (auto& r : objs)
      if (object* o = r.try_get()) scene_impl::destroy_tree(o);
    objs.clear();
    comps.clear();
  }
  if (s.object_holes) {
    // Compacts in place and keeps creation order: from A, nullptr, C the object C moves from slot
    // 2 to slot 1.
    std::size_t n = 0;
    for (object* o : s.objects)
      if (o) {
        o->scene_slot_ = static_cast<int>(n);
        s.objects[n++] = o;
      }
    s.objects.resize(n);
    s.object_holes = false;
  }
}

// ---- frame phases ----

void scene::run_pending_starts() {
  auto& s = st();
  // Newcomers join the update list here, so a phase never sees the list change under it. Every move of
  // an entry renumbers its slot: a destroy clears the entry at its slot.
  bool moved = false;
  if (s.update_holes) {
    std::size_t n = 0;
    for (component* c : s.updates)
      if (c) s.updates[n++] = c;
    moved = n != s.updates.size();
    s.updates.resize(n);
    s.update_holes = false;
  }
  if (!s.added.empty()) {
    auto& add = s.sort_work;
    add.clear();
    for (component* c : s.added)
      if (c) add.push_back(c);
    s.added.clear();
    std::sort(add.begin(), add.end(), by_order);
    // When the newcomers all sort after the last entry, appending is enough. With a last entry of
    // order 0 and serial 40, a first newcomer of order 0 and serial 41 is appended, while one of
    // order -5 needs the merge.
    if (!s.updates.empty() && !add.empty() && by_order(s.updates.back(), add.front())) {
      s.updates.insert(s.updates.end(), add.begin(), add.end());
    } else {
      std::size_t mid = s.updates.size();
      s.updates.insert(s.updates.end(), add.begin(), add.end());
      std::inplace_merge(s.updates.begin(), s.updates.begin() + static_cast<long>(mid), s.updates.end(),
                         by_order);
    }
    moved = true;
  }
  if (moved)
    for (std::size_t i = 0; i < s.updates.size(); ++i) s.updates[i]->update_slot_ = static_cast<int>(i);
  if (s.pending_starts.empty()) return;
  auto& work = s.start_work;
  work.clear();
  // Starts queued by the start hooks go into the emptied list and wait for the next call.
  work.swap(s.pending_starts);
  std::stable_sort(work.begin(), work.end(), [](const ref<component>& a, const ref<component>& b) {
    // Dead refs sort to the end, so by_order is given live components only.
    if (!a || !b) return static_cast<bool>(a) && !b;
    return by_order(a.raw_unchecked(), b.raw_unchecked());
  });
  ++phase_depth_;
  for (auto& r : work) {
    component* c = r.try_get();
    if (!c) continue;
    // Cleared even when the start is skipped, so a component disabled before its start can be
    // queued again by its next on_enable.
    c->start_pending_ = false;
    if (c->started_ || !c->delivered_) continue;
    c->started_ = true;
    c->start();
  }
  --phase_depth_;
  work.clear();
}

void scene::run_updates() {
  auto& s = st();
  const std::int64_t frame = time::frame_count();
  ++phase_depth_;
  for (std::size_t i = 0; i < s.updates.size(); ++i) {
    component* c = s.updates[i];
    // An entry may turn nullptr during the loop. A component first enabled in this phase has no
    // start yet, so it waits for a later frame.
    if (!c || !c->started_ || !c->delivered_ || c->self_destroyed_ || c->object_->self_destroyed_) continue;
    // Stamped so that run_late_updates can tell which components were updated in this frame.
    c->updated_frame_ = frame;
    s.running = c;
    c->update();
  }
  // Without this reset, a later destroy from outside the update phases could be taken for a
  // component destroying itself.
  s.running = nullptr;
  --phase_depth_;
}

void scene::run_late_updates() {
  auto& s = st();
  const std::int64_t frame = time::frame_count();
  ++phase_depth_;
  for (std::size_t i = 0; i < s.updates.size(); ++i) {
    component* c = s.updates[i];
    // A component enabled after its turn in run_updates carries an older frame stamp and gets no
    // late_update this frame.
    if (!c || c->updated_frame_ != frame || !c->delivered_ || c->self_destroyed_ ||
        c->object_->self_destroyed_)
      continue;
    s.running = c;
    c->late_update();
  }
  s.running = nullptr;
  --phase_depth_;
}

void scene::broadcast_focus(bool focused) {
  auto& s = st();
  // A snapshot of refs, since a handler may destroy others. Components still waiting in added are
  // not told.
  std::vector<ref<component>> list;
  for (component* c : s.updates)
    if (c && c->delivered_) list.emplace_back(c);
  for (auto& r : list)
    if (auto* c = r.try_get()) c->on_application_focus(focused);
}

// ---- finds ----

const std::vector<object*>& scene::objects_view() { return st().objects; }

// Linear scan in creation order, so the oldest active match wins. An object merely queued for
// destruction is still found until its teardown starts.
object* scene::find(std::string_view name) {
  for (object* o : st().objects)
    if (o && o->active_in_hierarchy_ && !o->destroyed_ && o->name == name) return o;
  return nullptr;
}

object* scene::find_with_tag(std::string_view tag) {
  for (object* o : st().objects)
    if (o && o->active_in_hierarchy_ && !o->destroyed_ && o->tag == tag) return o;
  return nullptr;
}

std::vector<object*> scene::find_all_with_tag(std::string_view tag) {
  std::vector<object*> out;
  find_all_with_tag(tag, out);
  return out;
}

void scene::find_all_with_tag(std::string_view tag, std::vector<object*>& out) {
  // Reuses the caller's vector, so repeated searches need not allocate once it has grown.
  out.clear();
  for (object* o : st().objects)
    if (o && o->active_in_hierarchy_ && !o->destroyed_ && o->tag == tag) out.push_back(o);
}

std::vector<object*> scene::root_objects() {
  // Inactive roots are included, which clear() depends on to reach them.
  std::vector<object*> out;
  for (object* o : st().objects)
    if (o && !o->destroyed_ && !o->transform.parent_) out.push_back(o);
  return out;
}

int scene::object_count() {
  int n = 0;
  for (object* o : st().objects) n += o != nullptr;
  return n;
}

void scene::clear() {
  auto& s = st();
  for (object* o : root_objects()) scene_impl::destroy_tree(o);
  // Whatever was created by the teardown hooks goes too.
  while (true) {
    auto roots = root_objects();
    if (roots.empty()) break;
    for (object* o : roots) scene_impl::destroy_tree(o);
  }
  // Serial counters carry on, so later objects and components still sort after earlier ones.
  // Prototypes are untouched, as they are not in these lists.
  s.objects.clear();
  s.object_holes = false;
  s.updates.clear();
  s.update_holes = false;
  s.added.clear();
  s.pending_starts.clear();
  s.batch.clear();
  s.doomed_objects.clear();
  s.doomed_components.clear();
  s.delayed.clear();
}

}  // namespace eng
