#pragma once
// Text lookup by key in the selected language. What stands here is what the game core already uses:
// the selected index (stored with the sets group) and the lookup of one key in the loaded table; the
// language switch, the device-language choice and the refresh of registered texts are completed with
// localization.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class get_string;

class localization : public eng::component {
 public:
  // One text resource name per language ("lang/english"); the index is the language's number.
  std::vector<std::string> all;
  int selected_lang = 0;
  // The loaded language's lines ("key;text").
  std::vector<std::string> text;
  // Every registered text component.
  std::vector<eng::ref<get_string>> texts;

  void awake() override;
  // Loads the lines of all[selected_lang].
  void set_lang();
  // The key's text, or "$" and the key when it has none.
  std::string find_string(std::string_view key) const;

 private:
  int old_selected_lang_ = 0;
};

}  // namespace game
