/*
 * Mirrors the engine log into a UI text through a subscription whose callback runs handle_log.
 * Each message is shown at once at full length, and update trims the oldest end afterwards, so the
 * text can exceed max_length until then.
 */
#include "game/core/debug_log_receiver.h"

#include "engine/core/log.h"
#include "engine/ui/ui_text.h"

namespace game {

void debug_log_receiver::awake() {
  text_.clear();
  if (eng::ui_text* t = TXT.try_get()) t->set_text("");
}

void debug_log_receiver::on_enable() {
  if (subscription_ < 0)
    subscription_ = eng::log::subscribe(
        [this](std::string_view text, std::string_view trace, eng::log_level) { handle_log(text, trace); });
}

void debug_log_receiver::on_disable() {
  // The callback captures this, so it must not outlive the component. Resetting to -1 makes the
  // second call from on_destroy harmless.
  if (subscription_ >= 0) eng::log::unsubscribe(subscription_);
  subscription_ = -1;
}

void debug_log_receiver::on_destroy() { on_disable(); }

void debug_log_receiver::handle_log(std::string_view message, std::string_view trace) {
  output.assign(message);
  stack.assign(trace);
  text_.insert(0, "\n\n");
  text_.insert(0, message);
  if (eng::ui_text* t = TXT.try_get()) t->set_text(text_);
}

void debug_log_receiver::update() {
  // A negative max_length means no limit; it is tested before the cast, which would turn -1 into a
  // huge size.
  if (max_length < 0 || text_.size() <= static_cast<std::size_t>(max_length)) return;
  text_.resize(static_cast<std::size_t>(max_length));
  if (eng::ui_text* t = TXT.try_get()) t->set_text(text_);
}

}  // namespace game
