#pragma once
// "test_ground": the main scene with the test mission at the head of the run director's queue, so the
// hero rides road pieces for ever without the tavern (--scene test_ground).
namespace content {

void build_test_ground_scene();
void register_test_ground_scene();

}  // namespace content
