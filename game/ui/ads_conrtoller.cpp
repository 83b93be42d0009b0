/*
 * Runs a rewarded advert for a named offer and hands its outcome to that offer's events. A request
 * turns the name into an index kept in cur_rewarded_, goes on to the advert service, and comes
 * back through ad_fin, which uses that index to find the event to fire. A request made while no
 * advert is ready ends in a message from the menu and fires none of the events.
 */
#include "game/ui/ads_conrtoller.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/services.h"
#include "game/core/S.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"

namespace game {

void ads_conrtoller::start() {
  eng::advert_service& ads = eng::services::adverts();
  ads.clear_cache();
  eng::log::info("clear cache");
  eng::log::info(ads.is_supported() ? "adverts supported" : "adverts not supported");
  if (!ads.is_initialized()) ads.initialize(game_id, eng::application::is_development_build());
}

bool ads_conrtoller::RewardedIsReady() const { return eng::services::adverts().is_ready(placementReward); }

bool ads_conrtoller::RewardedIsPlaying() const { return eng::services::adverts().is_showing(); }

void ads_conrtoller::ShowRewarded(const std::string& name) {
  // Cleared before the early returns, so a refused request does not leave the last advert's reward
  // standing.
  fin_reward = false;
  if (!RewardedIsReady()) {
    if (NUI_menu* nui = S::NUI.try_get())
      nui->call_plane_girl_str("kiwi_ads_not_ready", NUI_menu::_plane_girl_mode::online_hold,
                               NUI_kiwi::_Atype::ooy);
    return;
  }
  for (std::size_t i = 0; i < rewardeds.size(); ++i) {
    if (rewardeds[i].name != name) continue;
    RewardedStartEvent.invoke();
    // Set before the advert is shown, because ad_fin can run inside the next call when readiness
    // has been lost.
    cur_rewarded_ = static_cast<int>(i);
    Show_rewardedVideo();
    return;
  }
}

void ads_conrtoller::Show_rewardedVideo() {
  eng::advert_service& ads = eng::services::adverts();
  eng::log::info(std::string("adverts supported: ") + (ads.is_supported() ? "yes" : "no") +
                 ", initialized: " + (ads.is_initialized() ? "yes" : "no") +
                 ", ready: " + (ads.is_ready(placementReward) ? "yes" : "no"));
  // Ready at the press but gone by now: the offer is answered as failed at once, without an advert.
  if (!ads.is_ready(placementReward)) {
    ad_fin("Failed");
    return;
  }
  {
    // The result may arrive after this component is gone. alive_ holds the flag's only lasting
    // shared owner, so the weak pointer expires with the component and the callback leaves without
    // touching `this`.
    std::weak_ptr<bool> alive = alive_;
    ads.show(placementReward, [this, alive](eng::ad_result r) {
      if (alive.expired()) return;
      switch (r) {
        case eng::ad_result::failed:
          eng::log::error("Video failed to show");
          ad_fin("Failed");
          break;
        case eng::ad_result::skipped:
          eng::log::warning("The player skipped the video - DO NOT REWARD!");
          ad_fin("Skipped");
          break;
        case eng::ad_result::finished:
          eng::log::info("REWARD!");
          ad_fin("Finished");
          break;
      }
      eng::services::adverts().clear_cache();
    });
  }
}

void ads_conrtoller::ad_fin(const std::string& word) {
  // Both flags are written before the events fire, so their handlers can read them. Any word but
  // "Finished" counts as no reward.
  result = word == "Finished";
  fin_reward = result;
  _rewardeds* offer = cur_rewarded_ >= 0 && cur_rewarded_ < static_cast<int>(rewardeds.size())
                          ? &rewardeds[cur_rewarded_]
                          : nullptr;
  if (offer) {
    // A failed advert is answered like a skipped one: the offers bind only these two.
    if (result)
      offer->if_finished.invoke();
    else
      offer->other_events.if_skipped.invoke();
  }
  // Fires last, after the offer's own event, and also when no offer is selected.
  RewardedEndEvent.invoke();
}

}  // namespace game
