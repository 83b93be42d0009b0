#include "game/core/set_fps.h"

#include <string>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/get_string.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"

namespace game {
namespace {

// The credits screen carries the rate as well, as its fourteenth element's second child.
get_string* credits_counter() {
  NUI_menu* nui = S::NUI.try_get();
  if (!nui || nui->elements.credits.size() < 14) return nullptr;
  NUI_elements* e = nui->elements.credits[13].try_get();
  if (!e || e->game_object().child_count() < 2) return nullptr;
  eng::object& line = e->game_object().child(1)->game_object();
  return line.active_self() ? line.get_component<get_string>() : nullptr;
}

}  // namespace

void set_fps::awake() {
  eng::time::set_target_frame_rate(fps);
  eng::time::set_maximum_delta_time(0.05f);
}

void set_fps::start() { nextUpdate = eng::time::now(); }

void set_fps::update() {
  get_string* text = T.try_get();
  if (!text) return;
  ++frameCount;
  if (eng::time::now() <= nextUpdate) return;
  nextUpdate += 1.0f / updateRate;
  shown_ = static_cast<int>(updateRate * static_cast<float>(frameCount));
  // A refresh builds its texts (a few times a second, never every frame).
  text->set_ID({"$fps " + std::to_string(shown_)});
  if (get_string* credits = credits_counter())
    credits->set_ID({"$" + std::to_string(shown_), "$\n<size=15>fps</size>"});
  frameCount = 0;
}

}  // namespace game
