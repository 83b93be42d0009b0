#pragma once
// A label built from a list of localization keys and literal pieces. What stands here builds the text;
// writing it to a text element and the refresh on a language switch are completed with localization.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class get_string : public eng::component {
 public:
  // Pieces: "n>" a line break, "s>" a space, "$..." literal text, anything else a key.
  std::vector<std::string> ID;
  // The text as last built.
  std::string value;

  void start() override;
  void GET();
  void set_ID(std::vector<std::string> id);
};

}  // namespace game
