#pragma once
// The full-screen promotion of another of the studio's games, shown instead of the main menu at the first
// menu opening of an application run while its stored countdown lasts (NUI_menu::auto_open_menu). Its four
// picture layers settle in from larger scales and move against each other as the phone tilts; the link
// control opens the promoted game's store page and goes on to the main menu.
#include <string>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}  // namespace eng

namespace game {

class NUI_elements;

class promo : public eng::component {
 public:
  // The layers, back to front; img2 stays put.
  eng::ref<eng::object> img1, img_mid, img2, img_top;
  eng::ref<NUI_elements> BTN;
  std::string android_link;  // the promoted game's store page (configuration)
  std::string ios_link;      // another store's page; not used
  // The tilt the layers are drawn against; dragged along once the phone tilts more than 0.2 away from it.
  eng::vec3 offset{0};

  void start() override;
  void on_enable() override;
  void update() override;

  // The layers back at their entry scales.
  void reset();
  void open_link();

  // Farthest a layer's tilt reads away from the reference, per axis.
  static constexpr float max_tilt = 0.2f;
  // Interface pixels per unit of tilt, for the back layer.
  static constexpr float tilt_pixels = 300;
};

}  // namespace game
