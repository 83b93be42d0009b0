#pragma once
// Named analytics events. Every event is named by the application version followed by a fixed suffix,
// and carries at most one string parameter. Nothing is stored or retried.
//
// No event leaves the game before the player has accepted the privacy notice (the stored key
// "privacy_police"): until then events are held in memory, in order, and the acceptance sends them ahead
// of its own. Held events are not stored, so a player who quits without accepting sends nothing.
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class analytic : public eng::component {
 public:
  static void ad_rewarded(std::string_view reason);
  static void dont_miss(std::string_view object);
  static void fin_race(std::string_view result);
  static void wheel_of_fortune(std::string_view result);
  static void press_skin_promo(std::string_view result);
  static void privacy_start();
  // Sends what was held, then the acceptance itself; the caller stores the acceptance.
  static void privacy_accept();
  static void privacy_read_more();

  // The store's key that records the accepted privacy notice.
  static constexpr std::string_view privacy_key = "privacy_police";
  static bool privacy_accepted();
  // Events waiting for the acceptance (what a test reads).
  static std::size_t held_count();
  // Drops the held events (a fresh session in tests).
  static void clear_held();

 private:
  static void send(std::string_view suffix, std::string_view param, std::string_view value);
  static void send(std::string_view suffix);
  static void flush_held();
};

}  // namespace game
