#pragma once
// The bot of --autoplay: it plays through the same input a player would. On the road it presses and
// releases the finger on the play area: it starts the vehicle, taps to turn away from walls ahead and back
// toward the racing line before it leaves the road, now and then holds the finger through a turn to drift,
// and taps on the life screen to spend a heart. A bomb-drop or gun-shot place just ahead draws it over the
// mark; during a bomb's aim it taps when the arrow points at the enemy targets (the duel's rival), during a
// shot's when the sight swings over the rival. It taps through a mission that holds the hero until a tap
// (the tavern's first-run intro, the general's crown, a finished race); it spins the wheel of fortune and
// stops it, and now and then visits the shop from the main menu, looks at a second rider and leaves. On a
// screen it presses the shown controls by pointer events at their place on screen, as a finger would:
// start, continue, close and an offer's refusal, in that order of preference, once the control is fully
// shown and has stood for a moment.
//
// It watches the run and prints one line at exit, which whole-run tests and reviewers read:
//   autoplay: summary frames=F runs=R screens=S missions=M zones=Z errors=E warnings=W
// S the element lists it saw opened, M the mission components started, Z the zone types ridden (each a
// comma list in first-seen order, "-" when empty), R runs begun, E and W log lines at error and warning
// level while it ran.
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/frame_order.h"

namespace eng {
class object;
class ui_button;
}  // namespace eng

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
  float drift_hold = 0.45f;  // seconds
  float min_gap = 0.22f;     // seconds between two taps
  // A bomb-drop place this far ahead draws the bot over it, keeping within place_band of it across.
  float place_look_ahead = 9;
  float place_band = 0.3f;
  // How far ahead a landing's hangar draws a flying bot onto its line, and the guns' reach it aims within.
  static constexpr float hangar_look_ahead = 30;
  static constexpr float gun_reach = 12;
  // Air bombs this far ahead and this close across make a flying bot steer away.
  static constexpr float bomb_look_ahead = 7;
  static constexpr float bomb_band = 1.6f;
  // A lobbed bomb coming down this far ahead on the road and this close across makes a riding bot steer
  // away from where it lands (the train's towers, the duel's volleys).
  static constexpr float landing_look_ahead = 4.5f;
  static constexpr float landing_band = 1.8f;
  // How near the aim arrow must point to the targets' middle for the bot to throw (degrees).
  float aim_tolerance = 4;
  // How near the gun sight must be to the duel's rival for the bot to shoot (degrees).
  float shot_tolerance = 2.5f;
  // Where the finger lands, as a fraction of the screen (low on the screen, away from the heads-up).
  eng::vec2 press_point{0.5f, 0.25f};
  // How long a control stands fully shown before the bot presses it (unscaled seconds).
  float read_time = 0.6f;
  float tavern_tap_every = 0.5f;  // seconds between the taps through a mission that waits for one
  // The names of the controls the bot presses, most wanted first.
  std::vector<std::string> controls{"start", "continue", "close", "refuse", "take"};
  // The main menu's shop control, pressed at the first main menu and then at every n-th; in the shop the
  // bot taps the next rider's label once before it leaves.
  std::string shop_control = "shop";
  int shop_every = 3;
  // A developer start: once a run is under way the bot pauses, opens the developer panel, closes it and
  // goes on (its screens then list "developer_panel").
  bool visit_developer_panel = false;

  // Whether the bot would turn this vehicle now (a wall ahead, or leaving the racing line or the road).
  bool wants_turn(const bike& v) const;
  // The control the bot would press now, or nullptr.
  eng::ui_button* wanted_control() const;

  // The summary line as it stands.
  std::string summary() const;
  const std::vector<std::string>& screens() const { return screens_; }
  const std::vector<std::string>& missions() const { return missions_; }
  const std::vector<std::string>& zones() const { return zones_; }
  int runs() const { return runs_; }

  // Early: its presses apply at the next frame start, as a player's would.
  int execution_order() const override { return order_of(frame_order::bot); }
  void awake() override;
  void update() override;
  void on_destroy() override;

 private:
  void press_at(eng::vec2 at, float hold);
  void press(float hold);
  void release();
  void report() const;
  void watch();
  bool press_control();
  // The nearest usable bomb-drop place ahead of p, or nullptr.
  const eng::object* drop_place_ahead(eng::vec3 p) const;
  // In a flight: the z a player would steer to, the hangar's line on the approach to a landing or else the
  // nearest target ahead within the guns' reach (the bomber's propellers); false when there is none.
  static bool flight_aim(const bike& v, eng::vec3 p, float& z);
  // During a bomb's aim: waits for the arrow's head, then taps when it points at the targets; false when
  // no aim runs.
  bool aim();
  // A tap for a mission that holds the hero until one (the tavern's first-run intro, the general's fallen
  // crown, a finished race); false when the mission wants none.
  bool tap_wanted();
  // During a gun-shot place's aim: taps when the swinging sight is on the rival; false when no aim runs.
  bool aim_shot();
  // A screen's explanation panel waiting for a touch anywhere (the crown screen's first visit).
  bool explanation();
  // Puts the pause and developer controls first for one visit of the developer panel.
  void developer_visit();
  // The wheel of fortune: a tap to spin it, and one to stop it once its prompt has stood a moment.
  bool wheel();
  // In the shop: one tap on the label below the selected rider, once the shop has come in.
  bool browse_shop();

  bool held_ = false;
  eng::vec2 held_at_{0};
  float hold_left_ = 0;
  float gap_left_ = 0;
  int turns_ = 0;
  float clock_ = 0;
  int seconds_ = 0;

  int frames_ = 0;
  int runs_ = 0;
  int errors0_ = 0, warnings0_ = 0;
  std::vector<std::string> screens_, missions_, zones_;
  std::vector<bool> list_was_shown_;
  eng::ref<eng::object> seen_mission_;
  bool in_run_ = false;
  eng::ref<eng::ui_button> candidate_;
  float candidate_time_ = 0;
  float wheel_prompt_time_ = 0;
  int menus_seen_ = 0;
  bool want_shop_ = false;
  bool browsed_ = false;
  bool printed_ = false;
  float run_time_ = 0;
  bool visiting_ = false, visited_ = false, panel_seen_ = false;
};

}  // namespace game
