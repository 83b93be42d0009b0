#pragma once
// The bot of --autoplay: it plays through the same input a player would, pressing and releasing the
// finger on the play area. It starts the vehicle, taps to turn away from walls ahead and back toward the
// racing line before it leaves the road, now and then holds the finger through a turn to drift, and taps
// on the life screen to spend a heart, so a headless run rides on its own. In the tavern it taps through
// the first-run intro and presses the main menu's start control where it is shown.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "game/core/frame_order.h"

namespace game {

class bike;

class autoplay_bot : public eng::component {
 public:
  // How far ahead along the heading a wall makes the bot turn.
  float wall_look_ahead = 2.6f;
  // Distance from the racing line at which the bot heads back to it.
  float line_band = 0.9f;
  // Every n-th turn is held through as a drift.
  int drift_every = 4;
  float drift_hold = 0.45f;       // seconds
  float min_gap = 0.22f;          // seconds between two taps
  float tavern_tap_every = 0.5f;  // seconds between the taps through the first-run intro
  // Where the finger lands, as a fraction of the screen (low on the screen, away from the heads-up).
  eng::vec2 press_point{0.5f, 0.25f};

  // The screen point of the first shown start control of the main menu; false when none is shown.
  static bool start_control_point(eng::vec2& out);

  // Whether the bot would turn this vehicle now (a wall ahead, or leaving the racing line or the road).
  bool wants_turn(const bike& v) const;

  // Early: its presses apply at the next frame start, as a player's would.
  int execution_order() const override { return order_of(frame_order::bot); }
  void update() override;

 private:
  void press(float hold);
  void press_at(eng::vec2 screen_point, float hold);
  // A tap on the tavern's intro or its start control; false when the tavern wants nothing.
  bool tavern();
  void release();
  void report() const;

  bool held_ = false;
  eng::vec2 held_at_{0.0f};
  float hold_left_ = 0;
  float gap_left_ = 0;
  int turns_ = 0;
  float clock_ = 0;
  int seconds_ = 0;
};

}  // namespace game
