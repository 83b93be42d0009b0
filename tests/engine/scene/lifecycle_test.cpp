// The component lifecycle, as exact call sequences.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

// Shared by every rec in this file, and a runner's teardown can still append to it. A test
// therefore clears it before the part it wants to compare.
std::vector<std::string> g_calls;

// Logs a callback as "id:what" and then runs the matching hook, if one is set. The note comes
// first, so whatever the hook sets off appears behind it: a hook that switches its object off
// gives "a:update", "a:disable".
class rec : public component {
 public:
  explicit rec(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
  // The hooks receive the component itself, so a lambda can act on its object without capturing a
  // pointer to it. An empty hook is skipped.
  std::function<void(rec&)> on_awake, on_update, on_late, on_disabled;

  // Lower values run first: -5 goes before 0.
  int execution_order() const override { return order_; }
  void awake() override {
    note("awake");
    if (on_awake) on_awake(*this);
  }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (on_update) on_update(*this);
  }
  void late_update() override {
    note("late");
    if (on_late) on_late(*this);
  }
  void on_disable() override {
    note("disable");
    if (on_disabled) on_disabled(*this);
  }
  void on_destroy() override { note("destroy"); }
  void note(const std::string& what) { g_calls.push_back(id_ + ":" + what); }

 private:
  std::string id_;
  int order_;
};

using calls = std::vector<std::string>;

// One row of the table: play drives a fresh runner, and expected is the whole log it leaves. The
// "--" entries are pushed by play itself, to show which calls fall between two steps of the
// script.
struct scenario {
  const char* name;
  std::function<void(test_runner&)> play;
  calls expected;
};

// Makes an object with one rec on it. The rec's address is written to out when the caller asks for
// it, usually to set hooks before the first callback.
object* with_rec(const char* obj, const char* id, int order = 0, object* parent = nullptr,
                 rec** out = nullptr) {
  object* o = scene::create_object(obj, parent);
  rec* r = o->add_component<rec>(id, order);
  if (out) *out = r;
  return o;
}

TEST(Lifecycle, CallSequences) {
  const scenario rows[] = {
      {"scene build: all awakes, then all enables; start before the first update",
       [](test_runner& t) {
         // Callbacks wait until the build function has returned. If they ran as the objects were
         // made, A would be enabled before B had its awake.
         t.build([] {
           with_rec("A", "a");
           with_rec("B", "b");
         });
         g_calls.push_back("--");
         t.step();
       },
       {"a:awake", "b:awake", "a:enable", "b:enable", "--", "a:start", "b:start", "a:update", "b:update",
        "a:late", "b:late"}},
      {"created inactive: nothing until switched on",
       [](test_runner& t) {
         object* a = nullptr;
         t.build([&] {
           // Still inside the build, so the object is off before its awake would have been called.
           a = with_rec("A", "a");
           a->set_active(false);
         });
         // Logs nothing, which is why the expected list opens with the marker.
         t.step();
         g_calls.push_back("--");
         // awake and enable run inside this call, in front of the second marker; start waits for
         // the next frame.
         a->set_active(true);
         g_calls.push_back("--");
         t.step();
       },
       {"--", "a:awake", "a:enable", "--", "a:start", "a:update", "a:late"}},
      {"execution order beats creation order in every phase",
       [](test_runner& t) {
         t.build([] {
           with_rec("A", "a", 0);
           // Created second, yet its awake comes first: the order is settled when the build is
           // over, not as components are added.
           with_rec("B", "b", -5);
         });
         t.step();
       },
       {"b:awake", "a:awake", "b:enable", "a:enable", "b:start", "a:start", "b:update", "a:update", "b:late",
        "a:late"}},
      {"switching off inside update: on_disable at once, the rest of the callback still runs, no late update",
       [](test_runner& t) {
         t.build([] {
           rec* r;
           with_rec("A", "a", 0, nullptr, &r);
           r->on_update = [](rec& self) {
             // on_disable runs inside set_active, so "a:disable" is logged before "a:after".
             self.game_object().set_active(false);
             self.note("after");
           };
         });
         // The second frame adds nothing to the log, because the object is still off.
         t.step(2);
       },
       {"a:awake", "a:enable", "a:start", "a:update", "a:disable", "a:after"}},
      {"off and on in one call",
       [](test_runner& t) {
         t.build([] {
           rec* r;
           with_rec("A", "a", 0, nullptr, &r);
           r->on_update = [](rec& self) {
             if (self.on_update) {
               self.game_object().set_active(false);
               self.game_object().set_active(true);
               self.on_update = nullptr;
             }
           };
         });
         // The round trip logs one disable and one enable but does not bring start back, and the
         // late update of the same frame still comes. The hook has cleared itself, so the second
         // frame is an ordinary one.
         t.step(2);
       },
       {"a:awake", "a:enable", "a:start", "a:update", "a:disable", "a:enable", "a:late", "a:update",
        "a:late"}},
      {"component added during update: awake now, start and first update next frame",
       [](test_runner& t) {
         t.build([] {
           rec* r;
           with_rec("A", "a", 0, nullptr, &r);
           r->on_update = [](rec& self) {
             // n is awake and enabled before this call returns, but it joins neither the updates
             // nor the late updates of the running frame. In the next frame its start comes ahead
             // of a's update.
             self.game_object().add_component<rec>("n");
             self.on_update = nullptr;
           };
         });
         t.step();
         g_calls.push_back("--");
         t.step();
       },
       {"a:awake", "a:enable", "a:start", "a:update", "n:awake", "n:enable", "a:late", "--", "n:start",
        "a:update", "n:update", "a:late", "n:late"}},
      {"disabled component: awake yes, enable and start only when enabled",
       [](test_runner& t) {
         rec* r = nullptr;
         t.build([&] {
           with_rec("A", "a", 0, nullptr, &r);
           // Disabling the component, unlike switching off its object, does not hold back awake:
           // the first frame logs "a:awake" and nothing more.
           r->set_enabled(false);
         });
         t.step();
         g_calls.push_back("--");
         r->set_enabled(true);
         t.step();
       },
       {"a:awake", "--", "a:enable", "a:start", "a:update", "a:late"}},
      {"self-destroy in update: valid until the flush, disable then destroy there",
       [](test_runner& t) {
         t.build([] {
           rec* r;
           with_rec("A", "a", 0, nullptr, &r);
           with_rec("B", "b");
           r->on_update = [](rec& self) {
             // Taken before the destroy, to show that the request alone does not kill the
             // reference. The teardown calls come at the end of the frame, behind "b:late".
             ref<object> me(self.game_object());
             scene::destroy(&self.game_object());
             self.note(me ? "still-alive" : "gone");
           };
         });
         t.step();
       },
       {"a:awake", "b:awake", "a:enable", "b:enable", "a:start", "b:start", "a:update", "a:still-alive",
        "b:update", "b:late", "a:disable", "a:destroy"}},
      {"destroying a parent: parent hooks first, then children in order; a child moved out survives",
       [](test_runner& t) {
         t.build([] {
           rec* p;
           object* parent = with_rec("P", "p", 0, nullptr, &p);
           with_rec("C1", "c1", 0, parent);
           object* c2 = with_rec("C2", "c2", 0, parent);
           with_rec("C3", "c3", 0, parent);
           ref<object> keep(c2);
           // Runs while P is being torn down, before its children are reached, so C2 is no longer
           // among them when their turn comes. A child gets its disable and destroy together
           // before the next one starts.
           p->on_disabled = [keep](rec&) {
             if (keep) keep->transform.set_parent(nullptr);
           };
         });
         t.step();
         g_calls.push_back("--");
         // Requested between frames, so P and its children still get one full frame before the
         // flush.
         scene::destroy(scene::find("P"));
         t.step();
         g_calls.push_back(scene::find("C2") ? "C2-survived" : "C2-gone");
       },
       {"p:awake",   "c1:awake",   "c2:awake",   "c3:awake",   "p:enable",   "c1:enable",
        "c2:enable", "c3:enable",  "p:start",    "c1:start",   "c2:start",   "c3:start",
        "p:update",  "c1:update",  "c2:update",  "c3:update",  "p:late",     "c1:late",
        "c2:late",   "c3:late",    "--",         "p:update",   "c1:update",  "c2:update",
        "c3:update", "p:late",     "c1:late",    "c2:late",    "c3:late",    "p:disable",
        "p:destroy", "c1:disable", "c1:destroy", "c3:disable", "c3:destroy", "C2-survived"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    g_calls.clear();
    {
      // A runner per row, so no object outlives its scenario. The log is copied inside this scope,
      // before the runner goes.
      test_runner t;
      row.play(t);
      // Teardown hooks are not part of the scenario.
      auto seen = g_calls;
      EXPECT_EQ(seen, row.expected);
    }
  }
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  test_runner t;
  object* o = nullptr;
  t.build([&] { o = scene::create_object("late"); });
  ref<object> r(o);
  scene::destroy(o, 0.5f);
  // The wait adds up in scaled time: 0.45 s here, nothing during the pause, then 0.1 s, which
  // makes 0.55 s and passes the 0.5 s asked for.
  t.step_seconds(0.45f);
  EXPECT_TRUE(r);
  time::set_time_scale(0.0f);
  t.step(120);  // paused: the clock does not run
  EXPECT_TRUE(r);
  time::set_time_scale(1.0f);
  t.step_seconds(0.1f);
  EXPECT_FALSE(r);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  test_runner t;
  g_calls.clear();
  rec* r = nullptr;
  object* o = nullptr;
  t.build([&] { o = with_rec("A", "a", 0, nullptr, &r); });
  t.step();
  ref<component> rc(r);
  scene::destroy(r);
  // The destroy is only queued at this point; the next step carries it out.
  EXPECT_TRUE(rc);
  t.step();
  EXPECT_FALSE(rc);
  EXPECT_EQ(o->get_component<rec>(), nullptr);
  // The destroy call is the last thing logged: no callback follows it.
  EXPECT_EQ(g_calls.back(), "a:destroy");
}

TEST(Lifecycle, DestroyDuringTheFlushJoinsIt) {
  test_runner t;
  g_calls.clear();
  object* a = nullptr;
  object* b = nullptr;
  t.build([&] {
    rec* ra;
    a = with_rec("A", "a", 0, nullptr, &ra);
    b = with_rec("B", "b");
    ref<object> rb(b);
    // This hook runs inside the flush that removes A, so the request for B arrives while the flush
    // is under way. One step has to remove both; B must not wait for the next frame.
    ra->on_disabled = [rb](rec&) {
      if (rb) scene::destroy(rb.get());
    };
  });
  ref<object> ra(a), rb(b);
  scene::destroy(a);
  t.step();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
}

TEST(Refs, DeadRefsCompareEqualToEmptyAndToEachOther) {
  test_runner t;
  object* a = scene::create_object("a");
  object* b = scene::create_object("b");
  ref<object> ra(a), rb(b), empty;
  // Live references compare by object. Once both objects are gone, ra and rb can no longer be told
  // apart, so a dead reference is of no use for remembering which object it was.
  EXPECT_NE(ra, rb);
  EXPECT_NE(ra, empty);
  EXPECT_EQ(ra, ref<object>(a));
  scene::destroy(a);
  scene::destroy(b);
  t.step();
  EXPECT_FALSE(ra);
  EXPECT_EQ(ra, empty);
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(ra, nullptr);
  EXPECT_EQ(ra.try_get(), nullptr);
}

TEST(Lifecycle, AddingAndRemovingDuringUpdateNeverSkipsOrRepeats) {
  test_runner t;
  g_calls.clear();
  std::vector<object*> objs;
  t.build([&] {
    for (int i = 0; i < 6; ++i)
      objs.push_back(with_rec(("O" + std::to_string(i)).c_str(), std::to_string(i).c_str()));
  });
  // Gets awake, enable and start out of the way, so that the measured frame holds plain updates.
  t.step();
  rec* first = objs[0]->get_component<rec>();
  ref<object> victim(objs[4]);
  // The lower order would put the newcomer ahead of the entry being run. Inserted at once, it
  // would push the others along by one and "0" could run twice.
  first->on_update = [victim](rec& self) {
    // A newcomer with a lower order, and a later object destroyed: the rest still run exactly once.
    self.game_object().add_component<rec>("new", -10);
    if (victim) scene::destroy(victim.get());
    self.on_update = nullptr;
  };
  g_calls.clear();
  t.step();
  calls updates;
  for (auto& c : g_calls)
    if (c.find(":update") != std::string::npos) updates.push_back(c);
  // "4" is in the list because its destroy waits for the flush, and "new" is not because it starts
  // in the next frame.
  EXPECT_EQ(updates, (calls{"0:update", "1:update", "2:update", "3:update", "4:update", "5:update"}));
}

// Destroys spread over frames with no newcomer in between: the update list is compacted, and a later
// destroy must still take out its own entry, not a neighbour's (nor leave a freed one to be updated).
TEST(Lifecycle, DestroysInLaterFramesTakeOutTheRightUpdates) {
  test_runner t;
  std::vector<object*> objs;
  t.build([&] {
    for (int i = 0; i < 4; ++i)
      objs.push_back(with_rec(("O" + std::to_string(i)).c_str(), std::to_string(i).c_str()));
  });
  t.step();
  scene::destroy(objs[0]);
  t.step();
  scene::destroy(objs[1]);
  t.step();
  rec* lone = objs[3]->get_component<rec>();
  // Removes the component and leaves its object, so an entry has to leave the update list this way
  // too.
  scene::destroy(lone);
  t.step();
  g_calls.clear();
  t.step();
  calls updates;
  for (auto& c : g_calls)
    if (c.find(":update") != std::string::npos) updates.push_back(c);
  // 0 and 1 went with their objects and 3 as a component, which leaves 2.
  EXPECT_EQ(updates, (calls{"2:update"}));
}

}  // namespace
}  // namespace eng
