#pragma once
// Named analytics events. Every event is named by the application version followed by a fixed suffix,
// and carries at most one string parameter. Nothing is stored or retried.
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class analytic : public eng::component {
 public:
  void ad_rewarded(std::string_view reason);
  void dont_miss(std::string_view object);
  void fin_race(std::string_view result);
  void wheel_of_fortune(std::string_view result);
  void press_skin_promo(std::string_view result);
  void privacy_start();
  void privacy_accept();
  void privacy_read_more();

 private:
  static void send(std::string_view suffix, std::string_view param, std::string_view value);
  static void send(std::string_view suffix);
};

}  // namespace game
