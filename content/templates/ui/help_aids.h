#pragma once
// The help aids that stand in the world, made as a level designer would place them under the pool: the
// spinning arrow that marks a spot on the road, and the steering help laid on the road at the tavern (tap
// marks that pulse with their clip, the "tap" and "hold" lines). Both are made switched off.
namespace game {
class pool;
}

namespace content {

void build_world_help_aids(game::pool& p);

}  // namespace content
