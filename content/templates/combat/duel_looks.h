#pragma once
// The duel's looks: the gun sight the gun-shot place swings across the rival, and the place's own
// dressing (the sight's sign over its ring and the sight's size over the aim).

namespace eng {
class object;
}
namespace game {
class shot_place;
}

namespace content {

// The sight (player::shot_target) under parent, switched off: a red ring with its cross hairs lying flat
// over the road (the camera looks down on it).
eng::object* build_shot_sight(eng::object* parent);
// The sight's sign lying over the place's ring, and the sight's size curve shot_line.
void dress_shot_place(game::shot_place& s);

}  // namespace content
