#pragma once
// The lava of the lava mission: one pooled object whose children are the pieces of its front, side by
// side across the road, a glowing flow that reaches 40 back from its front. Embers rise from it and its
// loop sound plays at a volume the mission sets; blobs spat up from its front cling together as they fly.
#include <memory>

namespace eng {
class material;
}
namespace game {
class pool;
}

namespace content {

void build_lava(game::pool& p);
// The scene object whose animation drives the global "global_x" (cor_value) that every lava's glowing
// material pulses by.
void build_lava_glow();
// A material of the glowing shader, its hot parts pulsing with that value.
std::shared_ptr<eng::material> lava_glow_material();

}  // namespace content
