#pragma once
// The game's interface to rewarded adverts: named offers, readiness, the showing state and the result
// dispatch. The offers' events are bound to rewarded_events in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/scene/component.h"

namespace game {

class ads_conrtoller : public eng::component {
 public:
  struct _other_events {
    eng::event_list<> if_not_ready, if_skipped, if_failed, if_ready, if_pc;
  };
  struct _rewardeds {
    std::string name;
    eng::event_list<> if_finished;
    _other_events other_events;
  };

  std::vector<_rewardeds> rewardeds;
  eng::event_list<> RewardedStartEvent;
  eng::event_list<> RewardedEndEvent;
  bool fin_reward = false;
  bool result = false;
  // The service's placement and the game's identifier there (configuration).
  std::string placementReward = "rewardedVideo";
  std::string game_id;

  void start() override;

  bool RewardedIsReady() const;
  bool RewardedIsPlaying() const;
  // Shows the named offer when an advert is ready; a name with no offer does nothing.
  void ShowRewarded(const std::string& name);
  // Shows the rewarded placement, or answers "Failed" at once when it is not ready.
  void Show_rewardedVideo();
  // The offer being shown (the last one after its advert), or nullptr.
  const _rewardeds* cur_rewarded() const {
    return cur_rewarded_ >= 0 && cur_rewarded_ < static_cast<int>(rewardeds.size())
               ? &rewardeds[cur_rewarded_]
               : nullptr;
  }
  // The result word: "Finished", "Skipped" or "Failed".
  void ad_fin(const std::string& word);

 private:
  int cur_rewarded_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
