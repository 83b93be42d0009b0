#pragma once
// What every mission shares: the first mission of a sequence resets the level and sets the camera
// heading; while it runs it feeds the road one piece template at a time whenever the camera nears the
// build end; it hands over with next_mission. Each mission class adds its own goal and rules.
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class prefab;
}

namespace game {

class mission : public eng::component {
 public:
  // Road-piece templates this mission lays, in turn; empty uses the registry's plain piece.
  std::vector<const eng::prefab*> grounds;
  int cur_ground = 0;
  // Camera heading set when this mission starts a sequence; negative leaves the heading alone.
  float start_camera_angle = -1;
  // Whether the road is fed by update(); a mission that lays its pieces itself clears it.
  bool feed_road = true;

  void start() override;
  void update() override;

  // The next template to queue (cycles through grounds).
  virtual const eng::prefab* next_ground();
  // Hands over to the next mission.
  void finish();

 protected:
  // Puts one piece template on the loader's list when the camera is within reach of the build end and
  // nothing is queued; returns whether it queued one.
  bool feed();
};

}  // namespace game
