#pragma once
// The on-screen log of a developer start: each log line goes in front of the text, newest first, and the
// text is cut to max_length characters once a frame. It listens only while enabled.
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class ui_text;
}

namespace game {

class debug_log_receiver : public eng::component {
 public:
  eng::ref<eng::ui_text> TXT;
  std::string output;
  std::string stack;
  int max_length = 100;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void on_destroy() override;

  // One log line arriving, with its trace (the engine's lines carry none).
  void handle_log(std::string_view message, std::string_view trace);

 private:
  int subscription_ = -1;
  std::string text_;
};

}  // namespace game
