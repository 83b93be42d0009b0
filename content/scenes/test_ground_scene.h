#pragma once
// "test_ground": the main scene with the test mission at the head of the run director's queue, so the
// hero rides road pieces for ever without the tavern (--scene test_ground). "test_river" and "test_air"
// are the same in the river (the hero on a boat) and in the air (on a plane), "test_ice", "test_desert" and
// "test_hell" in those zones. "test_meteors" rides the desert as a returning player at zone 4, under meteor
// attacks.
#include "game/road/levels.h"

namespace eng {
class prefab;
}

namespace content {

void build_test_ground_scene();
void build_test_ground_scene_in(game::levels::zones_types zone);
// The same with another test mission at the head of the queue.
void build_test_ground_with(game::levels::zones_types zone, const eng::prefab& mission);
void register_test_ground_scene();

}  // namespace content
