/*
 * Feeds scripted finger, key and touch events to the runner and checks what game code reads back.
 * Scripted events show in the input state from the next step on. One test samples that state from
 * inside a component's update, frame by frame; the other reads it between steps.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

// Records what a component sees in its update, the way gameplay code reads input.
class probe : public component {
 public:
  std::vector<std::string> seen;
  // Adds one string per frame, a fixed place for each query and a dash for false: "DH-dh--" means
  // finger and space both went down and are held.
  void update() override {
    std::string s;
    s += input::finger_down() ? "D" : "-";
    s += input::finger_held() ? "H" : "-";
    s += input::finger_up() ? "U" : "-";
    s += input::get_key_down(key_code::space) ? "d" : "-";
    s += input::get_key(key_code::space) ? "h" : "-";
    s += input::get_key_up(key_code::space) ? "u" : "-";
    s += input::back_key_down() ? "B" : "-";
    seen.push_back(s);
  }
};

TEST(Input, ScriptedInputShowsAsHeldPressedAndReleasedForExactlyOneFrame) {
  test_runner t;
  probe* p = nullptr;
  t.build([&] { p = scene::create_object("probe")->add_component<probe>(); });
  t.step();
  t.input.finger_down({100, 200});
  t.input.key_down(key_code::space);
  t.step();
  // No new events, so the pressed flags drop while held stays: "-H--h--".
  t.step();
  t.input.finger_up({100, 200});
  t.input.key_up(key_code::space);
  t.step();
  t.step();
  t.input.key_down(key_code::escape);
  t.step();
  t.input.key_up(key_code::escape);
  t.step();
  EXPECT_EQ(p->seen, (std::vector<std::string>{"-------", "DH-dh--", "-H--h--", "--U--u-", "-------",
                                               "------B", "-------"}));
  EXPECT_EQ(input::finger_position(), vec2(100, 200));
}

TEST(Input, TouchesAndTheMultiTouchSwitch) {
  test_runner t;
  t.input.touch_down(1, {10, 10});
  t.input.touch_down(2, {50, 50});
  t.step();
  EXPECT_EQ(input::touch_count(), 2);
  EXPECT_TRUE(input::finger_down());
  EXPECT_EQ(input::get_touch(0).phase, touch_phase::began);
  // Acts at once, without a step, and the second finger is back when it is switched on again.
  input::set_multi_touch_enabled(false);
  EXPECT_EQ(input::touch_count(), 1);
  input::set_multi_touch_enabled(true);
  t.input.touch_move(1, {20, 10});
  t.step();
  EXPECT_EQ(input::get_touch(0).phase, touch_phase::moved);
  // From x = 10 to 20; the finger without an event counts as stationary.
  EXPECT_EQ(input::get_touch(0).delta_position, vec2(10, 0));
  EXPECT_EQ(input::get_touch(1).phase, touch_phase::stationary);
  EXPECT_TRUE(input::finger_held());
  t.input.touch_up(1, {20, 10});
  t.step();
  EXPECT_TRUE(input::finger_up());
  t.step();
  EXPECT_EQ(input::touch_count(), 1);
  EXPECT_EQ(input::acceleration(), vec3(0, 0, -1));
}

}  // namespace
}  // namespace eng
