#pragma once
// The in-run banner. What stands here is the text it is given and hiding it; the sweep of its bars and
// the other announcements are completed with the banner.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class get_string;

class zone_lable : public eng::component {
 public:
  eng::ref<eng::object> top;
  eng::ref<eng::object> middle;
  eng::ref<eng::object> bottom;
  // Rich-text size tag put before a banner's first piece.
  std::string _size = "$<size=45>";
  // Every text of the banner; all receive the same key list.
  std::vector<eng::ref<get_string>> GS;
  // -0.1 at a new message, growing to 1; visible only while 0 < phase < 1.
  float phase = 1;

  void hide_panel();
  // "zone_lable" and the decoded current zone and part as "zone-part".
  void print_zone_number();
  void print_check_point();

 private:
  void set_string(std::vector<std::string> keys);
  void parts(bool on);
};

}  // namespace game
