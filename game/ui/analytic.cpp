#include "game/ui/analytic.h"

#include <string>

#include "engine/platform/application.h"
#include "engine/services/services.h"

namespace game {

void analytic::send(std::string_view suffix, std::string_view param, std::string_view value) {
  eng::services::analytics().custom_event(eng::application::version() + std::string(suffix),
                                          {{std::string(param), std::string(value)}});
}

void analytic::send(std::string_view suffix) {
  eng::services::analytics().custom_event(eng::application::version() + std::string(suffix));
}

void analytic::ad_rewarded(std::string_view reason) { send("_ad_rewarded", "reason", reason); }
void analytic::dont_miss(std::string_view object) { send("_dont_miss", "object", object); }
void analytic::fin_race(std::string_view result) { send("_fin_race", "result", result); }
void analytic::wheel_of_fortune(std::string_view result) { send("_wheel_of_fortune", "result", result); }
void analytic::press_skin_promo(std::string_view result) { send("_press_skin_promo", "result", result); }
void analytic::privacy_start() { send("_privacy_start"); }
void analytic::privacy_accept() { send("_privacy_accept"); }
void analytic::privacy_read_more() { send("_privacy_read_more"); }

}  // namespace game
