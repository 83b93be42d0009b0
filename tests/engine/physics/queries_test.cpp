// Ray casts, sphere casts and sphere overlaps: hit point, normal, distance and object; layer masks;
// starts inside; triggers; colliders moved by code seen at once.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/physics/shape_math.h"
#include "physics_fixture.h"

namespace eng::testing {
namespace {

class physics_queries : public ::testing::Test {
 protected:
  test_runner run;
};

TEST_F(physics_queries, ray_down_onto_box_and_ramp_reports_point_normal_and_object) {
  object* box = make_box("crate", vec3(10, 0.5f, 0), vec3(2, 1, 2));
  box->tag = "crash";
  object* ramp = make_ramp("ramp");
  ramp->tag = "road";

  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(10.3f, 5, 0.2f), vec3(0, -1, 0), hit));
  expect_vec(hit.point, vec3(10.3f, 1, 0.2f));
  expect_vec(hit.normal, vec3(0, 1, 0));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  ASSERT_TRUE(hit.object);
  EXPECT_EQ(hit.object->name, "crate");
  EXPECT_EQ(hit.object->tag, "crash");
  EXPECT_EQ(hit.collider.get(), box->get_component<collider>());

  ASSERT_TRUE(physics::raycast(vec3(1, 10, 0.5f), vec3(0, -2, 0), hit));  // length of the direction ignored
  expect_vec(hit.point, vec3(1, 0.5f, 0.5f));
  expect_vec(hit.normal, glm::normalize(vec3(-1, 2, 0)));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_EQ(hit.object->name, "ramp");
  EXPECT_EQ(hit.object->tag, "road");

  // From below the ramp the ray meets its back and passes.
  EXPECT_FALSE(physics::raycast(vec3(1, -1, 0), vec3(0, 1, 0), hit));
  // Too short.
  EXPECT_FALSE(physics::raycast(vec3(10, 5, 0), vec3(0, -1, 0), hit, 3.9f));
}

TEST_F(physics_queries, rotated_and_scaled_box_is_hit_on_its_true_surface) {
  object* o = make_box("tilted", vec3(0, 0, 0), vec3(1, 1, 1));
  o->transform.set_local_scale(vec3(2, 2, 2));
  o->transform.set_euler_angles(vec3(0, 0, 45));
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit));
  // A unit cube scaled to 2 and rolled by 45: its top edge is at sqrt(2).
  EXPECT_NEAR(hit.point.y, std::sqrt(2.0f), 1e-4f);
}

TEST_F(physics_queries, masks_exclude_layers_and_triggers_are_hit_unless_masked) {
  object* floor = make_box("floor", vec3(0, -0.5f, 0), vec3(10, 1, 10));
  object* trig = make_box("zone", vec3(0, 2, 0), vec3(2, 2, 2), true);
  raycast_hit hit;

  struct row {
    int trigger_layer;
    std::uint32_t mask;
    const char* expect;
  } rows[] = {
      {0, physics::default_raycast_layers, "zone"},   // a trigger is hit like a solid
      {2, physics::default_raycast_layers, "floor"},  // layer 2 is skipped by default
      {2, physics::all_layers, "zone"},
      {5, ~(1u << 5), "floor"},
      {5, 1u << 5, "zone"},
      {0, 1u << 7, nullptr},  // nothing on layer 7
  };
  for (const row& r : rows) {
    trig->layer = r.trigger_layer;
    SCOPED_TRACE(r.trigger_layer);
    const bool got = physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0), hit, physics::infinity, r.mask);
    if (!r.expect) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.object->name, r.expect);
  }
  (void)floor;
}

TEST_F(physics_queries, a_start_inside_a_collider_skips_it) {
  make_box("outer", vec3(0, 0, 0), vec3(8, 8, 8));
  make_box("below", vec3(0, -5, 0), vec3(2, 2, 2));
  make_sphere("ball", vec3(0, -10, 0), 1.0f);
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(0, 0, 0), vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->name, "below");
  ASSERT_TRUE(physics::raycast(vec3(0, -10.5f, 0), vec3(0, 1, 0), hit));
  EXPECT_EQ(hit.object->name, "below");
  // A sphere cast starting inside a box skips it too, but reports at 0 what it already overlaps.
  ASSERT_TRUE(physics::sphere_cast(vec3(0, -3.5f, 0), 0.6f, vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->name, "below");
  EXPECT_FLOAT_EQ(hit.distance, 0.0f);
  expect_vec(hit.point, vec3(0, -4, 0));
}

TEST_F(physics_queries, sphere_casts_meet_faces_edges_and_spheres) {
  make_box("box", vec3(0, 0, 0), vec3(2, 2, 2));
  make_sphere("ball", vec3(10, 0, 0), 1.0f);
  make_ramp("ramp")->transform.set_position(vec3(20, 0, 0));
  raycast_hit hit;
  struct row {
    vec3 origin, dir;
    float radius;
    const char* name;
    float distance;
    vec3 point, normal;
  } rows[] = {
      // Face: the sphere's bottom reaches y = 1 after 5 - 0.5 - 1.
      {{0.2f, 5, 0}, {0, -1, 0}, 0.5f, "box", 3.5f, {0.2f, 1, 0}, {0, 1, 0}},
      // Edge: passing beside the top edge at x = 1, the sphere touches it off-centre.
      {{1.3f, 5, 0},
       {0, -1, 0},
       0.5f,
       "box",
       4.0f - std::sqrt(0.25f - 0.09f),
       {1, 1, 0},
       glm::normalize(vec3(0.3f, std::sqrt(0.25f - 0.09f), 0))},
      // Sphere on sphere along the line of centres.
      {{10, 5, 0}, {0, -1, 0}, 0.5f, "ball", 3.5f, {10, 1, 0}, {0, 1, 0}},
      // The ramp's face at x = 21 (y = 0.5), approached from straight above.
      {{21, 5, 0},
       {0, -1, 0},
       0.25f,
       "ramp",
       4.5f - 0.25f * std::sqrt(5.0f) / 2.0f,
       {21 + 0.25f / std::sqrt(5.0f), (1 + 0.25f / std::sqrt(5.0f)) / 2, 0},
       glm::normalize(vec3(-1, 2, 0))},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(physics::sphere_cast(r.origin, r.radius, r.dir, hit));
    EXPECT_EQ(hit.object->name, r.name);
    EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
    expect_vec(hit.point, r.point);
    expect_vec(hit.normal, r.normal);
  }
  // Just missing the box corner.
  EXPECT_FALSE(physics::sphere_cast(vec3(1.36f, 5, 1.36f), 0.5f, vec3(0, -1, 0), hit, 10.0f));
}

TEST_F(physics_queries, box_moved_in_an_update_is_hit_later_in_the_same_frame) {
  struct mover : component {
    int frame = 0;
    void update() override {
      if (++frame == 2) transform().set_position(vec3(50, 0, 0));
    }
  };
  struct caster : component {
    bool saw_new_place = false, saw_old_place = false;
    void late_update() override {
      saw_new_place = physics::raycast(vec3(50, 5, 0), vec3(0, -1, 0));
      saw_old_place = physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0));
    }
  };
  object* box = nullptr;
  caster* c = nullptr;
  run.build([&] {
    box = make_box("road", vec3(0, 0, 0), vec3(2, 1, 2));
    box->add_component<mover>();
    c = create_object("caster")->add_component<caster>();
  });
  run.step();
  EXPECT_FALSE(c->saw_new_place);
  EXPECT_TRUE(c->saw_old_place);
  run.step();
  EXPECT_TRUE(c->saw_new_place);
  EXPECT_FALSE(c->saw_old_place);
}

TEST_F(physics_queries, disabled_and_destroyed_colliders_are_never_hit) {
  object* o = make_box("gate", vec3(0, 0, 0), vec3(2, 2, 2));
  auto* col = o->get_component<box_collider>();
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0)));
  col->set_enabled(false);
  EXPECT_FALSE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0)));
  col->set_enabled(true);
  o->set_active(false);
  EXPECT_FALSE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0)));
  o->set_active(true);
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0)));
  // Changing the size applies before the next cast.
  col->set_size(vec3(2, 6, 2));
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
  destroy(o);
  run.step();
  EXPECT_FALSE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0)));
  EXPECT_FALSE(hit.object);  // the ref kept past the frame tests false
}

TEST_F(physics_queries, overlap_sphere_lists_what_it_touches) {
  make_box("a", vec3(0, 0, 0), vec3(2, 2, 2));
  make_sphere("b", vec3(3, 0, 0), 0.5f);
  make_box("c", vec3(0, 0, 0), vec3(0.5f, 0.5f, 0.5f))->layer = 2;
  make_ramp("d")->transform.set_position(vec3(-10, 0, 0));
  std::vector<collider*> out;
  EXPECT_EQ(physics::overlap_sphere(vec3(1.8f, 0, 0), 0.85f, out), 2);
  EXPECT_EQ(physics::overlap_sphere(vec3(1.8f, 0, 0), 0.65f, out), 0);
  EXPECT_EQ(physics::overlap_sphere(vec3(0, 0, 0), 0.1f, out), 1);  // inside a; c is on layer 2
  EXPECT_EQ(physics::overlap_sphere(vec3(0, 0, 0), 0.1f, out, physics::all_layers), 2);
  ASSERT_EQ(physics::overlap_sphere(vec3(-9, 0.6f, 0), 0.2f, out), 1);
  EXPECT_EQ(out[0]->game_object().name, "d");
}

TEST_F(physics_queries, bad_input_is_reported_once_and_hits_nothing) {
  make_box("a", vec3(0, 0, 0), vec3(2, 2, 2));
  log_capture logs;
  log::set_echo(false);
  raycast_hit hit;
  EXPECT_FALSE(physics::raycast(vec3(0, 5, 0), vec3(0, 0, 0), hit));
  EXPECT_FALSE(physics::raycast(vec3(NAN, 5, 0), vec3(0, -1, 0), hit));
  EXPECT_FALSE(physics::sphere_cast(vec3(0, 5, 0), -1.0f, vec3(0, -1, 0), hit));
  EXPECT_FALSE(physics::raycast(vec3(0, 5, 0), vec3(0, -1, 0), hit, -1.0f));
  log::set_echo(true);
  EXPECT_EQ(logs.count(log_level::warning), 2);  // one for rays, one for sphere casts
  // A mesh with an index past its positions is reported and collides with nothing.
  object* m = create_object("broken");
  m->add_component<mesh_collider>()->set_mesh({vec3(0, 0, 0), vec3(1, 0, 0)}, {0, 1, 5});
  log::set_echo(false);
  EXPECT_FALSE(physics::raycast(vec3(0.2f, 5, 0.2f), vec3(0, -1, 0), hit, 3.0f));
  log::set_echo(true);
  EXPECT_TRUE(logs.contains("index past its positions"));
}

TEST(shape_math, closest_point_on_triangle_regions) {
  const vec3 a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
  struct row {
    vec3 p, want;
  } rows[] = {
      {{0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}},  // face
      {{-1, 0, -1}, a},                    // corner
      {{3, 1, -1}, b},
      {{1, 0, -5}, {1, 0, 0}},  // edge ab
      {{2, 0, 2}, {1, 0, 1}},   // edge bc
  };
  for (const row& r : rows) expect_vec(shape_math::closest_on_triangle(r.p, a, b, c), r.want);
}

}  // namespace
}  // namespace eng::testing
