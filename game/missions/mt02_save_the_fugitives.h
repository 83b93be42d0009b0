#pragma once
// The rescue mission: fugitives, each chased by five skeletons, come out of the pool one at a time.
#include "engine/scene/ref.h"

namespace eng {
class object;
}
#include "game/missions/mission.h"

namespace game {

class mt02_save_the_fugitives : public mission {
 public:
  static constexpr int skeletons_per_fugitive = 5;

  eng::ref<eng::object> fugitive;  // the fugitive out now; missing when none is
  float start_x = 0;               // road x of the first piece; 0 until set
  int fugitive_count = 3;          // fugitives still to come
  float ahead = 20;                // how far ahead of the camera root a fugitive appears

  void start() override;
  // Spends one fugitive and brings it and its pursuers onto the way line ahead of the camera root.
  void add_fugitive();

  // Per piece: the first fugitive comes out once the camera root passes start_x.
  void on_piece_loaded() override;
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 7; }
};

}  // namespace game
