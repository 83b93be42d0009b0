#pragma once
// The giant general and everything it carries: legs of two bones from its hips to its feet, the feet with
// their heels, hit boxes, river parts and stomps, the body drawn as a shadow laid on the road ahead of it
// (pelvis, spine, hands, head, a small crown), the sword, its shock waves, the red marker where a foot
// lands and the big crown it drops.
namespace game {
class pool;
}
namespace eng {
class object;
}

namespace content {

// Builds the pooled general under root and sets the pool's `general`.
void build_general(game::pool& p, eng::object* root);

}  // namespace content
