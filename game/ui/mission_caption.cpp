/*
 * Rewrites a label's keys when the current mission object changes, using default_ID for no mission
 * or an unlisted one.
 */
#include "game/ui/mission_caption.h"

#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/road/levels.h"

namespace game {

const std::vector<std::string>& mission_caption::keys_for(const std::string& mission_name) const {
  // The first matching name wins.
  for (const auto& [name, keys] : by_mission)
    if (name == mission_name) return keys;
  return default_ID;
}

void mission_caption::update() {
  const levels* lv = S::LVLS.try_get();
  eng::object* m = lv ? lv->current_mission.try_get() : nullptr;
  // set_ forces the first write: with no mission, shown_for_ already equals null and the default
  // keys would be skipped.
  if (set_ && shown_for_ == m) return;
  get_string* g = label.try_get();
  // Leaves before recording the mission, so a missing label is tried again next frame.
  if (!g) return;
  shown_for_ = m;
  set_ = true;
  g->set_ID(keys_for(m ? std::string(eng::template_name(m->name)) : std::string()));
}

}  // namespace game
