// Trigger contacts: one enter per overlap that begins, delivered after the fixed steps to the
// colliders' and bodies' objects; nothing from a side that was destroyed or disabled, nothing without
// a rigidbody.
#include "physics_fixture.h"

namespace eng::testing {
namespace {

// A kinematic "vehicle" (body at the root, trigger box two levels down) and a static trigger wall.
struct contact_scene {
  object* vehicle = nullptr;
  object* probe = nullptr;  // the collider's object
  object* wall = nullptr;
  contact_recorder* at_vehicle = nullptr;
  contact_recorder* at_probe = nullptr;
  contact_recorder* at_wall = nullptr;
  rigidbody* body = nullptr;

  void build(bool with_body = true, bool wall_trigger = true) {
    vehicle = create_object("bike");
    vehicle->transform.set_position(vec3(-5, 0.5f, 0));
    if (with_body) body = add_body(vehicle, true);
    object* mid = create_object("mid", vehicle);
    probe = create_object("probe", mid);
    probe->add_component<box_collider>()->set_is_trigger(true);
    at_vehicle = vehicle->add_component<contact_recorder>();
    at_probe = probe->add_component<contact_recorder>();
    wall = make_box("wall", vec3(0, 0.5f, 0), vec3(1, 1, 4), wall_trigger);
    wall->tag = "crash";
    at_wall = wall->add_component<contact_recorder>();
  }
  void move_to(float x) { vehicle->transform.set_position(vec3(x, 0.5f, 0)); }
};

class physics_contacts : public ::testing::Test {
 protected:
  test_runner run;
  contact_scene s;
};

TEST_F(physics_contacts, kinematic_body_into_static_trigger_raises_one_enter_until_it_leaves) {
  run.build([&] { s.build(); });
  run.step(3);
  EXPECT_TRUE(s.at_wall->others.empty());
  s.move_to(0);
  run.step(2);  // at 1/60 s a frame, two frames hold at least one fixed step
  ASSERT_EQ(s.at_wall->others.size(), 1u);
  EXPECT_EQ(s.at_wall->others[0], "probe");
  // Both the collider's object and the body's object hear it, with the wall as the other side.
  ASSERT_EQ(s.at_probe->others.size(), 1u);
  EXPECT_EQ(s.at_probe->others[0], "wall");
  ASSERT_EQ(s.at_vehicle->others.size(), 1u);
  EXPECT_EQ(s.at_vehicle->others[0], "wall");
  // Staying inside, and moving within, raise nothing more.
  run.step(5);
  s.move_to(0.2f);
  run.step(5);
  EXPECT_EQ(s.at_wall->others.size(), 1u);
  // Out and back in: a second enter.
  s.move_to(5);
  run.step(2);
  EXPECT_EQ(s.at_wall->others.size(), 1u);
  s.move_to(0);
  run.step(2);
  EXPECT_EQ(s.at_wall->others.size(), 2u);
  EXPECT_EQ(s.at_vehicle->others.size(), 2u);
}

TEST_F(physics_contacts, solid_static_wall_and_trigger_on_the_body_side_also_contact) {
  run.build([&] { s.build(true, false); });
  s.move_to(0);
  run.step(2);
  EXPECT_EQ(s.at_wall->others.size(), 1u);
  EXPECT_EQ(s.at_vehicle->others.size(), 1u);
}

TEST_F(physics_contacts, trigger_on_a_kinematic_body_meets_a_static_mesh_wall) {
  run.build([&] {
    s.build();
    // Swap the box wall for a mesh one: a vertical quad across the road at x = 0, facing -x.
    destroy(s.wall->get_component<collider>());
    s.wall->transform.set_position(vec3(0, 0, 0));
    s.wall->add_component<mesh_collider>()->set_mesh({{0, 0, -2}, {0, 2, -2}, {0, 2, 2}, {0, 0, 2}},
                                                     {0, 2, 1, 0, 3, 2});
  });
  run.step(2);
  EXPECT_TRUE(s.at_wall->others.empty());
  s.move_to(0.1f);
  run.step(2);
  ASSERT_EQ(s.at_vehicle->others.size(), 1u);
  EXPECT_EQ(s.at_vehicle->others[0], "wall");
  EXPECT_EQ(s.at_wall->others.size(), 1u);
}

TEST_F(physics_contacts, no_event_without_a_rigidbody_on_either_side) {
  run.build([&] { s.build(false); });
  s.move_to(0);
  run.step(3);
  EXPECT_TRUE(s.at_wall->others.empty());
  EXPECT_TRUE(s.at_probe->others.empty());
  // A rigidbody added later makes the same overlap count.
  add_body(s.vehicle, true);
  run.step(2);
  EXPECT_EQ(s.at_wall->others.size(), 1u);
}

TEST(physics_contacts_gone, destroyed_or_disabled_side_raises_nothing_afterwards) {
  struct how {
    const char* name;
    std::function<void(contact_scene&)> act;
  } rows[] = {
      {"probe disabled", [](contact_scene& c) { c.probe->get_component<collider>()->set_enabled(false); }},
      {"probe object off", [](contact_scene& c) { c.probe->set_active(false); }},
      {"vehicle destroyed", [](contact_scene& c) { destroy(c.vehicle); }},
      {"probe collider destroyed", [](contact_scene& c) { destroy(c.probe->get_component<collider>()); }},
      {"wall collider destroyed", [](contact_scene& c) { destroy(c.wall->get_component<collider>()); }},
  };
  for (const how& h : rows) {
    SCOPED_TRACE(h.name);
    test_runner run;
    run.set_frame_time(0.02f);  // one fixed step in every frame, so the act's frame finds the overlap
    contact_scene c;
    run.build([&] { c.build(); });
    run.step(2);
    ref<contact_recorder> wall_rec(c.at_wall);
    // Gone in the frame it would have entered: destroy takes effect only at the frame's end, so the
    // step still finds the overlap, and the delivery must drop it.
    c.move_to(0);
    h.act(c);
    run.step(3);
    ASSERT_TRUE(wall_rec);
    EXPECT_TRUE(wall_rec->others.empty());
  }
}

TEST(physics_contacts_gone, a_callback_that_removes_the_other_side_ends_that_contact) {
  struct how {
    const char* name;
    std::function<void(contact_scene&)> act;
  } rows[] = {
      {"wall destroyed", [](contact_scene& c) { destroy(c.wall); }},
      {"wall collider disabled",
       [](contact_scene& c) { c.wall->get_component<collider>()->set_enabled(false); }},
  };
  for (const how& h : rows) {
    SCOPED_TRACE(h.name);
    test_runner run;
    contact_scene c;
    // A solid wall: the probe is the trigger side, so its object hears first, then the vehicle's.
    run.build([&] { c.build(true, false); });
    run.step(2);
    c.at_probe->on_contact = [&](collider&) { h.act(c); };
    ref<contact_recorder> wall_rec(c.at_wall);  // the wall may be gone after the step
    c.move_to(0);
    run.step(2);
    EXPECT_EQ(c.at_probe->others.size(), 1u);
    EXPECT_TRUE(c.at_vehicle->others.empty());
    if (wall_rec) {
      EXPECT_TRUE(wall_rec->others.empty());
    }
  }
}

TEST_F(physics_contacts, re_enabled_collider_inside_a_trigger_enters_again) {
  run.build([&] { s.build(); });
  s.move_to(0);
  run.step(2);
  ASSERT_EQ(s.at_wall->others.size(), 1u);
  auto* col = s.probe->get_component<collider>();
  col->set_enabled(false);
  run.step(2);
  col->set_enabled(true);
  run.step(2);
  EXPECT_EQ(s.at_wall->others.size(), 2u);
}

}  // namespace
}  // namespace eng::testing
