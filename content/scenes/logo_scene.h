#pragma once
// The "logo" splash scene: the studio mark grows in over two seconds among two sparks bursts, then the
// main scene loads.
namespace content {

void build_logo_scene();
void register_logo_scene();

}  // namespace content
