#pragma once
// The pause overlay of a developer start: while paused with the developer keys on, keys 1 and 2 switch god
// and gun mode and key 3 grants the megabomb upgrade, and the overlay shows the zone and those flags.
// Outside that its text is empty and the keys do nothing.
#include <string>

#include "engine/scene/component.h"

namespace game {

class temp_progress_stat : public eng::component {
 public:
  void update() override;

  // The overlay's text for the current state.
  static std::string text_now();

 private:
  std::string shown_;
};

}  // namespace game
