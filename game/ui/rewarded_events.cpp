/*
 * Result words from the adverts are sorted into kinds, and each offer turns its kind into a
 * reward, a refusal or nothing. Rewards are queued on the player as small closures that look up
 * their target again when they run, so they hold no pointer to an object that may disappear in
 * between.
 */
#include "game/ui/rewarded_events.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/progress_bar.h"

namespace game {

namespace {

enum class word_kind { finished, skipped, failed, other };

// The match is exact and case-sensitive, and an unknown word is not logged.
word_kind read_word(std::string_view word) {
  if (word == "Finished") {
    eng::log::info("Video completed. User rewarded.");
    return word_kind::finished;
  }
  if (word == "Skipped") {
    eng::log::warning("Video was skipped.");
    return word_kind::skipped;
  }
  if (word == "Failed") {
    eng::log::error("Video failed to show.");
    return word_kind::failed;
  }
  return word_kind::other;
}

void set_blocker(bool on) {
  pool* po = S::POOL.try_get();
  if (!po) return;
  if (eng::object* b = po->temp_block_screen.try_get()) b->set_active(on);
}

// The reward runs from the player's deferred slot, on the frame after the advert answered, and finds the
// player again then: it may have gone with a scene change meanwhile.
void request_on_player(player& pl, void (player::*what)()) {
  pl.set_requested_event([what] {
    if (player* p = S::PL.try_get()) (p->*what)();
  });
}

}  // namespace

void rewarded_events::RewardedStartEvent() { set_blocker(true); }
void rewarded_events::RewardedEndEvent() { set_blocker(false); }

void rewarded_events::get_extralife_result(std::string_view word) {
  const word_kind k = read_word(word);
  if (k == word_kind::other) return;
  // Skipped and failed adverts share the refusal, which is queued just like the reward.
  if (player* pl = S::PL.try_get())
    request_on_player(*pl, k == word_kind::finished ? &player::add_extra_life : &player::no_extra_life);
}

void rewarded_events::restart_race4ad_result(std::string_view word) {
  const word_kind k = read_word(word);
  if (k == word_kind::other) return;
  player* pl = S::PL.try_get();
  if (!pl) return;
  // Only the finished advert goes through the deferred slot; a refusal presses the player's own
  // control right away.
  if (k == word_kind::finished)
    request_on_player(*pl, &player::restart_race4ad);
  else
    pl->press_this();
}

void rewarded_events::get_progress_result(std::string_view word) {
  const word_kind k = read_word(word);
  if (k == word_kind::other) return;
  if (k == word_kind::finished) {
    // The blocker is lifted before the player is looked up, so touches return even when there is
    // nobody to reward.
    set_blocker(false);
    player* pl = S::PL.try_get();
    if (!pl) return;
    // The closure takes a copy of the reference rather than this component, and a bar that is gone
    // by then simply gets no reward.
    eng::ref<progress_bar> bar = PB;
    pl->set_requested_event([bar] {
      if (progress_bar* b = bar.try_get()) b->progress_reward();
    });
    return;
  }
  if (NUI_menu* nui = S::NUI.try_get())
    nui->call_plane_girl_str(k == word_kind::skipped ? "kiwi_ads_skipped" : "kiwi_ads_faild",
                             NUI_menu::_plane_girl_mode::online_hold, NUI_kiwi::_Atype::ooy);
}

}  // namespace game
