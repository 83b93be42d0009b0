#pragma once
// The main menu's promotion icon: each time it is switched on it draws one of its entries and one of that
// entry's pictures, and a press opens the entry's store page.
//
// An entry without a picture shows no picture, an empty entry list shows nothing at all, and an entry
// without any link opens nothing (the press is still counted).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class texture;
class ui_image;
}  // namespace eng

namespace game {

class menu_promo : public eng::component {
 public:
  struct _promo_ico {
    std::string name;
    std::vector<std::shared_ptr<eng::texture>> icos;
    std::string ios_link;
    std::string android_link;
  };

  std::vector<_promo_ico> promo_ico;
  eng::ref<eng::ui_image> IMG;
  std::string link;
  std::string name;

  void on_enable() override;

  void set_promo(const _promo_ico& entry);
  void open_link();
  void ping();
};

}  // namespace game
