#pragma once
// A label built from a list of localization keys and literal pieces; it writes the text to the interface
// text and the 3D text of its own object, and registers with localization (before its first frame) so a
// language switch rebuilds it.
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
  // Builds the text from ID and writes it to the object's texts.
  void GET();
  void set_ID(std::vector<std::string> id);
  void update_text() { GET(); }

 private:
  bool registered_ = false;
};

}  // namespace game
