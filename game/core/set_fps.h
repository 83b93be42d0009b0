#pragma once
// Frame rate: asks the engine for 60 frames a second with a 0.05 s frame-time cap at creation, and, when
// it has a text to write to, counts frames and shows the measured rate several times a second (the
// developer counter and a line on the credits screen).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class get_string;

class set_fps : public eng::component {
 public:
  int fps = 60;
  // Optional: without it nothing is counted.
  eng::ref<get_string> T;
  float nextUpdate = 0;  // scaled clock of the next refresh
  int frameCount = 0;
  float updateRate = 4;  // refreshes a second

  // The last value shown (frames a second), -1 before the first refresh.
  int shown() const { return shown_; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace game
