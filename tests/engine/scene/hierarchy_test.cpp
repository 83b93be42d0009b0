// Finds, templates and transforms.
#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

// Counts its own callbacks, so a test can tell an object that has run from a prototype that has
// not.
class counter : public component {
 public:
  int updates = 0;
  int awakes = 0;
  void awake() override { ++awakes; }
  void update() override { ++updates; }
};

// Empty on purpose: it gives the lookups a derived type to find when they ask for counter.
class marker : public counter {};

// The tolerance is absolute and applies to each axis on its own, not to the distance between the
// points.
void expect_vec(vec3 a, vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Finds, SeeOnlyActiveObjectsButPathFindSeesInactiveOnes) {
  test_runner t;
  object *root, *hidden, *deep;
  t.build([&] {
    root = scene::create_object("root");
    hidden = scene::create_object("hidden", root);
    hidden->tag = "crash";
    deep = scene::create_object("deep", hidden);
    deep->add_component<marker>();
    // This takes deep out of the active hierarchy as well, although deep itself is not switched
    // off.
    hidden->set_active(false);
    object* shown = scene::create_object("shown", root);
    shown->tag = "crash";
  });
  EXPECT_EQ(scene::find("hidden"), nullptr);
  EXPECT_EQ(scene::find("deep"), nullptr);
  // Two objects carry the tag, but hidden is inactive, so shown is the one left.
  EXPECT_EQ(scene::find_all_with_tag("crash").size(), 1u);
  EXPECT_EQ(scene::find_with_tag("crash")->name, "shown");
  EXPECT_TRUE(scene::find_objects_of_type<marker>().empty());
  // The path starts below root, so root's own name is not part of it. A step that matches no child
  // gives null.
  EXPECT_EQ(root->transform.find("hidden/deep"), &deep->transform);
  EXPECT_EQ(root->transform.find("hidden/nope"), nullptr);
  // Without the argument the search passes over inactive objects, and deep is inactive through its
  // parent; true includes them.
  EXPECT_EQ(root->get_component_in_children<marker>(), nullptr);
  EXPECT_NE(root->get_component_in_children<marker>(true), nullptr);
  hidden->set_active(true);
  EXPECT_EQ(scene::find("deep"), deep);
  // get_component finds derived types; finds ignore a component's own enabled flag.
  deep->get_component<marker>()->set_enabled(false);
  EXPECT_NE(deep->get_component<counter>(), nullptr);
  EXPECT_EQ(scene::find_objects_of_type<counter>().size(), 1u);
  // hidden, deep and shown hang under root, so they do not count as roots.
  EXPECT_EQ(scene::root_objects().size(), 1u);
}

TEST(Prefabs, ClonesAreNamedAndPosedAndThePrototypeNeverRuns) {
  test_runner t;
  // Static so that the builder, which captures nothing, can still reach it.
  static int built = 0;
  // The builder runs again for a clone, so it has to attach everything to the root it is handed
  // and not to an object it remembers.
  prefab wheel("wheel", [](object& root) {
    ++built;
    root.add_component<counter>();
    object* rim = scene::create_object("rim", &root);
    rim->transform.set_local_position({0, 1, 0});
    rim->add_component<counter>();
  });
  object& proto = wheel.prototype();
  EXPECT_EQ(proto.name, "wheel");
  EXPECT_FALSE(proto.active_in_hierarchy());
  EXPECT_EQ(scene::find("wheel"), nullptr);
  EXPECT_EQ(scene::find("rim"), nullptr);

  object* parent = scene::create_object("holder");
  parent->transform.set_position({10, 0, 0});
  // The position is in world space even with a parent: under a holder at x = 10 the clone still
  // stands at x = 5. The yaw turns about the y axis, so the rim's local (0, 1, 0) stays upright
  // and lands at (5, 1, 0).
  object* a = instantiate(wheel, vec3(5, 0, 0), mathf::euler(0, 90, 0), parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "wheel(Clone)");
  EXPECT_EQ(template_name(a->name), "wheel");
  EXPECT_EQ(template_name("wheel"), "wheel");                  // not a copy: as it is
  EXPECT_EQ(template_name("(Clone)"), "");                     // a template with no name
  EXPECT_EQ(template_name("wheel(Clone)x"), "wheel(Clone)x");  // the suffix only counts at the end
  EXPECT_EQ(a->transform.parent(), &parent->transform);
  expect_vec(a->transform.position(), {5, 0, 0});
  expect_vec(a->transform.find("rim")->position(), {5, 1, 0});
  // No frame has run yet: awake has to be done by the time instantiate returns.
  EXPECT_EQ(a->get_component<counter>()->awakes, 1);
  t.step(3);
  EXPECT_EQ(a->get_component<counter>()->updates, 3);
  EXPECT_EQ(proto.get_component<counter>()->awakes, 0);
  EXPECT_EQ(proto.get_component<counter>()->updates, 0);
  EXPECT_EQ(built, 2);  // once for the prototype, once for the clone
  // The prototype survives a scene reload.
  scene_manager::register_scene("empty", [] {});
  scene_manager::load_scene_now("empty");
  EXPECT_EQ(&wheel.prototype(), &proto);
}

TEST(Transforms, ReparentingKeepsTheWorldPoseUnlessTold) {
  test_runner t;
  object* p = scene::create_object("p");
  p->transform.set_position({1, 2, 3});
  p->transform.set_euler_angles({0, 90, 0});
  p->transform.set_local_scale({2, 2, 2});
  object* c = scene::create_object("c");
  c->transform.set_position({4, 0, 0});
  // The world pose is kept, so under a parent scaled by 2 the local scale has to become 0.5 for
  // the world scale to stay 1.
  c->transform.set_parent(&p->transform);
  expect_vec(c->transform.position(), {4, 0, 0});
  expect_vec(c->transform.lossy_scale(), {1, 1, 1});
  object* d = scene::create_object("d");
  d->transform.set_position({1, 0, 0});
  // With false the local values are kept and the world pose moves: (1, 2, 3) plus the turned and
  // scaled offset (0, 0, -2) is (1, 2, 1).
  d->transform.set_parent(&p->transform, false);
  expect_vec(d->transform.local_position(), {1, 0, 0});
  expect_vec(d->transform.position(), {1, 2, 1});  // p's yaw 90 turns local +x to world -z, scaled by 2
  EXPECT_EQ(p->transform.child(1), &d->transform);
  EXPECT_EQ(d->transform.sibling_index(), 1);
  c->transform.set_parent(&p->transform);  // already its child: becomes the last
  EXPECT_EQ(c->transform.sibling_index(), 1);
  // Detaching also keeps the world pose. c is still under p, which leaves p and d as the two
  // roots.
  d->transform.set_parent(nullptr);
  expect_vec(d->transform.position(), {1, 2, 1});
  EXPECT_EQ(scene::root_objects().size(), 2u);
}

TEST(Transforms, ZeroScaleInversesGiveZeroNotNaN) {
  test_runner t;
  object* o = scene::create_object("flat");
  o->transform.set_local_scale({0, 1, 2});
  // The inverse divides by the scale on each axis: 3 / 1 = 3 and 3 / 2 = 1.5. For the zero axis
  // the result is defined as 0, where a plain division would give infinity.
  vec3 l = o->transform.inverse_transform_point({3, 3, 3});
  expect_vec(l, {0, 3, 1.5f});
  object* c = scene::create_object("child", o);
  // Setting a world position under a flattened parent needs the same inverse, with a zero scale on
  // x.
  c->transform.set_position({5, 5, 5});
  EXPECT_FALSE(std::isnan(c->transform.local_position().x));
}

TEST(Transforms, DirectionsLookAtAndMirroring) {
  test_runner t;
  object* o = scene::create_object("o");
  // Yaw 90 turns +z to +x and +x to -z.
  o->transform.set_euler_angles({0, 90, 0});
  expect_vec(o->transform.forward(), {1, 0, 0});
  expect_vec(o->transform.right(), {0, 0, -1});
  // o stands at the origin, so the target's direction is simply -z.
  o->transform.look_at({0, 0, -10});
  expect_vec(o->transform.forward(), {0, 0, -1});
  o->transform.set_up({1, 0, 0});
  expect_vec(o->transform.up(), {1, 0, 0});
  // One negative axis is enough to flip the handedness.
  o->transform.set_local_scale({-1, 1, 1});
  EXPECT_TRUE(o->transform.is_mirrored());
  std::uint64_t before = o->transform.change_stamp();
  object* c = scene::create_object("c", o);
  std::uint64_t child_before = c->transform.change_stamp();
  // c's local values do not change here, but its world pose follows o, so its stamp has to rise
  // too. Whoever keeps something derived from a world pose can then compare the child's stamp
  // alone.
  o->transform.translate({1, 0, 0}, space::world);
  EXPECT_GT(o->transform.change_stamp(), before);
  EXPECT_GT(c->transform.change_stamp(), child_before);
}

}  // namespace
}  // namespace eng
