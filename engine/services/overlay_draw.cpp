#include "engine/services/overlay_draw.h"

#include "engine/core/log.h"
#include "engine/platform/runtime.h"

namespace eng {
namespace {

struct painter_slot {
  overlay_painter* painter = nullptr;
  bool pulls = false;
};

painter_slot& slot() {
  static painter_slot s;
  return s;
}

// A windowed run without a painter: say so once per process, where a player would otherwise wonder why
// the game stopped answering during an advert.
void note_not_drawn() {
  static bool said = false;
  if (said || !runtime::has_drawing_system()) return;
  said = true;
  log::info(
      "services: no overlay painter installed; adverts and the board run without a picture (Escape "
      "closes them)");
}

}  // namespace

void overlay_draw::set_painter(overlay_painter* p, bool pulls) {
  slot().painter = p;
  slot().pulls = p && pulls;
}

overlay_painter* overlay_draw::painter() { return slot().painter; }
bool overlay_draw::painter_pulls() { return slot().pulls; }
bool overlay_draw::available() { return slot().painter != nullptr; }

void overlay_draw::panel_background(vec2 screen) {
  if (auto* p = slot().painter)
    p->backdrop(screen);
  else
    note_not_drawn();
}

void overlay_draw::box(const overlay_rect& r, float shade) {
  if (auto* p = slot().painter) p->box(r, shade);
}

void overlay_draw::label(const overlay_rect& r, std::string_view text) {
  if (auto* p = slot().painter) p->label(r, text);
}

}  // namespace eng
