#pragma once
// The train raid's cars, made from primitive shapes in the game's low-poly style: the car base on land and
// on the river, and the five contents (cabin, prison, gas tank, tower, container) with the names and the
// child order the mission reads. Every car faces +x and is about 3.2 long, so cars 3.4 apart couple.
namespace game {
class instance_content;
}

namespace content {

// Puts the car templates into the registry's train group.
void fill_train_templates(game::instance_content& ic);

}  // namespace content
