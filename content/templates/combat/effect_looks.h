#pragma once
// The pooled effects of hits and blasts that are not explosions of their own: the small decoration blast
// (bang_decor), the skeletons' flying bones and the ring of bullet holes. Bursts only: the pool moves a
// system to the point and asks it to emit.
namespace game {
class pool;
}

namespace content {

void build_hit_effects(game::pool& p, int bullet_holes = 6);

}  // namespace content
