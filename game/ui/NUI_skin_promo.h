#pragma once
// The shop's promotion panel: an owned rider may carry a link to another product, shown here with its
// picture and name; a press opens the link.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/player.h"

namespace eng {
class ui_image;
}

namespace game {

class NUI_elements;
class get_string;

class NUI_skin_promo : public eng::component {
 public:
  eng::ref<eng::ui_image> IM;
  eng::ref<get_string> GS;  // scene: at least four keys; the fourth becomes the product's name
  eng::ref<NUI_elements> EL;
  std::string link;

  // Shown for an owned rider with a link, hidden otherwise.
  void set_skin(const player::_skin& skin);
  void press_this();
};

}  // namespace game
