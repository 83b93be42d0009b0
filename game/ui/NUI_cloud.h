#pragma once
// A puff (or the trail arrow) of a cloud-mode interface element. The element is on this object's
// grandparent; the puffs sit in a container between them, whose scale sets the cloud's size (puff
// positions are within half a unit of its centre). A puff takes a new random place each time its element
// is fully hidden, so every opening shows another cloud; it swells while the element shows and wobbles
// slowly on the scaled clock. The arrow keeps its place, grows in width while the cloud flies out and
// turns along the fly-out.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class NUI_elements;

class NUI_cloud : public eng::component {
 public:
  float scl = 1;       // base scale
  bool offset = true;  // scene: place the puff at random
  bool arrow = false;  // scene: this is the cloud's arrow, not a puff
  float scoffset = 0;  // phase of the idle wobble

  void start() override;
  void update() override;

 private:
  NUI_elements* element() const;
  void reroll();
};

}  // namespace game
