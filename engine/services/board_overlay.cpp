/*
 * Shows one line of standing for one board until the player dismisses it. open builds the text
 * once, so a score that changes later is not seen until the next open. update tests the pointer
 * against the same close_rect that draw paints, and both derive from table_rect, so changing the
 * table moves the control too.
 */
#include "engine/services/board_overlay.h"

#include <algorithm>

#include "engine/services/overlay_draw.h"

namespace eng {

void board_overlay::open(std::string_view board_id, std::string_view player, bool has_score, long long best) {
  open_ = true;
  board_id_.assign(board_id);
  if (has_score)
    line_ = "1. " + std::string(player) + "  " + std::to_string(best);
  else
    line_ = "No score yet";
  close_.reset();
}

void board_overlay::close() {
  open_ = false;
  close_.reset();
}

bool board_overlay::update(const overlay_pointer& pointer) {
  if (!open_) return false;
  if (pointer.back || close_.update(pointer, close_rect(pointer.screen))) {
    close();
    return true;
  }
  return false;
}

overlay_rect board_overlay::table_rect(vec2 screen) {
  const float unit = std::min(screen.x, screen.y);
  // The width cap matters in portrait: 1920 x 1080 gives 1296 wide, while 1080 x 1920 is held to
  // 972, 90% of the width. The height is 756 in both.
  const float w = std::min(screen.x * 0.9f, unit * 1.2f), h = unit * 0.7f;
  return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

overlay_rect board_overlay::close_rect(vec2 screen) {
  // Under the table, centred: far from the spots the game's own buttons usually take in the corners.
  const overlay_rect t = table_rect(screen);
  const float unit = std::min(screen.x, screen.y);
  const float w = std::max(96.0f, unit * 0.3f), h = std::max(40.0f, unit * 0.1f);
  // At 1920 x 1080 the table starts at y = 162, so the control sits at 162 - 108 - 32.4 = 21.6.
  // The clamp keeps it from leaving the bottom edge when its minimum height is too tall for the
  // gap.
  return {screen.x * 0.5f - w * 0.5f, std::max(0.0f, t.y - h - unit * 0.03f), w, h};
}

void board_overlay::draw(vec2 screen) const {
  if (!open_) return;
  overlay_draw::panel_background(screen);
  const overlay_rect t = table_rect(screen);
  overlay_draw::box(t, 0.25f);
  overlay_draw::label({t.x, t.y + t.h * 0.75f, t.w, t.h * 0.25f}, board_id_);
  overlay_draw::label({t.x, t.y + t.h * 0.4f, t.w, t.h * 0.25f}, line_);
  const overlay_rect c = close_rect(screen);
  overlay_draw::box(c, 0.55f);
  overlay_draw::label(c, "Close");
}

}  // namespace eng
