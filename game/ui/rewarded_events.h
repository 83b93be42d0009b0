#pragma once
// What the advert offers' result events are bound to. None of the rewards acts at once: each is handed to
// the player's deferred slot (player::set_requested_event), which runs it at the player's next update, so
// a result that arrives mid-frame lands inside the normal frame order. Only the race restart's refusal
// (a tap), the progress offer's guide lines and the input blocker act at once.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class progress_bar;

class rewarded_events : public eng::component {
 public:
  eng::ref<progress_bar> PB;  // scene: the run-end screen's heroism bar

  // The input blocker of the pool, on while an advert plays.
  void RewardedStartEvent();
  void RewardedEndEvent();

  // Each takes the result word bound with it in the scene: "Finished", "Skipped" or "Failed"; any other
  // word does nothing.
  void get_extralife_result(std::string_view word);
  void restart_race4ad_result(std::string_view word);
  void get_progress_result(std::string_view word);
};

}  // namespace game
