#pragma once
// A label whose keys depend on the mission being played: one prompt element can serve several missions
// (the race's end and the fallen giant's crown both show the same tap prompt) and still say what the tap
// does there.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace game {

class get_string;

class mission_caption : public eng::component {
 public:
  eng::ref<get_string> label;  // scene: the label rewritten
  std::vector<std::string> default_ID;
  // A mission's template name and the keys its label takes while it is the current mission.
  std::vector<std::pair<std::string, std::vector<std::string>>> by_mission;

  // On being shown as well as every frame: a prompt that appears never shows the last mission's words.
  void on_enable() override { update(); }
  void update() override;
  // The keys for a mission named so (its template's name, the copy suffix dropped).
  const std::vector<std::string>& keys_for(const std::string& mission_name) const;

 private:
  // The mission object the label was last written for: the keys are looked up only when it changes (a
  // weak reference, so a new mission built where a gone one stood still counts as a change).
  eng::ref<eng::object> shown_for_;
  bool set_ = false;
};

}  // namespace game
