#pragma once
// The main scene: one object per central component, the registry that publishes them, and the player's
// progression data. The road, the missions and the screens hang their own objects under these.
namespace content {

void build_main_game_scene();
void register_main_game_scene();

}  // namespace content
