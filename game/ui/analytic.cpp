/*
 * Names each event by version and suffix, then sends or queues it depending on whether the
 * acceptance key is stored. The reporting methods go through send to emit, which makes that
 * choice, while privacy_accept empties the queue and then sends its own event. The queue is one
 * list shared by the whole process.
 */
#include "game/ui/analytic.h"

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/services/services.h"
#include "engine/settings/settings.h"

namespace game {

namespace {
struct held_event {
  std::string name;
  eng::analytics_service::params parameters;
};
// Built on first use, so the queue does not depend on the order of static initialization.
std::vector<held_event>& held() {
  static std::vector<held_event> h;
  return h;
}
void emit(std::string name, eng::analytics_service::params parameters) {
  if (!analytic::privacy_accepted()) {
    held().push_back({std::move(name), std::move(parameters)});
    return;
  }
  eng::services::analytics().custom_event(name, parameters);
}
}  // namespace

// Only the key's presence counts; its value is not read.
bool analytic::privacy_accepted() { return eng::settings::has_key(privacy_key); }
std::size_t analytic::held_count() { return held().size(); }
void analytic::clear_held() { held().clear(); }

void analytic::flush_held() {
  std::vector<held_event> h;
  // Swapping first empties the shared queue before sending starts, so a later flush cannot send
  // the same events again.
  h.swap(held());
  for (const held_event& e : h) eng::services::analytics().custom_event(e.name, e.parameters);
}

void analytic::send(std::string_view suffix, std::string_view param, std::string_view value) {
  emit(eng::application::version() + std::string(suffix), {{std::string(param), std::string(value)}});
}

void analytic::send(std::string_view suffix) { emit(eng::application::version() + std::string(suffix), {}); }

void analytic::ad_rewarded(std::string_view reason) { send("_ad_rewarded", "reason", reason); }
void analytic::dont_miss(std::string_view object) { send("_dont_miss", "object", object); }
void analytic::fin_race(std::string_view result) { send("_fin_race", "result", result); }
void analytic::wheel_of_fortune(std::string_view result) { send("_wheel_of_fortune", "result", result); }
void analytic::press_skin_promo(std::string_view result) { send("_press_skin_promo", "result", result); }
void analytic::privacy_start() { send("_privacy_start"); }
void analytic::privacy_read_more() { send("_privacy_read_more"); }
void analytic::privacy_accept() {
  flush_held();
  // Goes straight to the service rather than through emit, so it is not queued even if the key is
  // not stored yet.
  eng::services::analytics().custom_event(eng::application::version() + "_privacy_accept");
}

}  // namespace game
