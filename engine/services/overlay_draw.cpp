#include "engine/services/overlay_draw.h"

#include "engine/core/log.h"
#include "engine/platform/runtime.h"

namespace eng {
namespace {

// The renderer has no overlay layer yet: say so once per process in windowed runs, where a player would
// otherwise wonder why the game stopped answering during an advert.
void note_not_drawn() {
  static bool said = false;
  if (said || !runtime::has_drawing_system()) return;
  said = true;
  log::info(
      "services: panels are not drawn yet (no overlay layer in the renderer); adverts and the board run "
      "without a picture");
}

}  // namespace

void overlay_draw::panel_background(vec2 screen) {
  (void)screen;
  note_not_drawn();
}

void overlay_draw::box(const overlay_rect& r, float shade) {
  (void)r;
  (void)shade;
}

void overlay_draw::label(const overlay_rect& r, std::string_view text) {
  (void)r;
  (void)text;
}

bool overlay_draw::available() { return false; }

}  // namespace eng
