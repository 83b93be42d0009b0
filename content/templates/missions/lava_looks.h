#pragma once
// The lava of the lava mission: one pooled object whose children are the pieces of its front, side by
// side across the road, a glowing flow that reaches 40 back from its front. Embers rise from it and its
// loop sound plays at a volume the mission sets.
namespace game {
class pool;
}

namespace content {

void build_lava(game::pool& p);

}  // namespace content
