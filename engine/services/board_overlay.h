#pragma once
// The desktop board: one board's local standing (the player's best) over the game, with a close control.
// Its rules need no drawing; draw() puts it on the screen above the interface.
#include <string>
#include <string_view>

#include "engine/services/overlay_input.h"

namespace eng {

class board_overlay {
 public:
  // has_score false: the player has no score on this board yet.
  void open(std::string_view board_id, std::string_view player, bool has_score, long long best);
  void close();
  bool is_open() const { return open_; }
  // Closes on a click on the close control or on the back key; true in the frame it closed.
  bool update(const overlay_pointer& pointer);

  const std::string& board_id() const { return board_id_; }
  // The standing as shown: "1. Player  1234", or a line saying there is no score yet.
  const std::string& line() const { return line_; }

  static overlay_rect close_rect(vec2 screen);
  static overlay_rect table_rect(vec2 screen);
  void draw(vec2 screen) const;

 private:
  bool open_ = false;
  std::string board_id_;
  std::string line_;
  overlay_click close_;
};

}  // namespace eng
