#pragma once
// The bonus mission: the fireball boost and walls to break.
#include <vector>

#include "game/missions/mission.h"

namespace game {

class mt06_bonus : public mission {
 public:
  float start_x = 0;   // below 1 until its first piece is built
  float cur_wall = 0;  // walls broken during the fire boost
  float need_wall = 15;
  float win_timer = 0;                      // seconds still to wait after a win before the mission may end
  std::vector<const eng::prefab*> GR_land;  // each ground laid is drawn from these

  // The challenge while a fireball burns (its ring, the win), the wait after a win and the end once the
  // hero is past the start with no fireball left; the road is fed one drawn ground at a time.
  void update() override;

  // The first piece opens the mission: the walls start at once and three bonus boxes wait on the road.
  void on_walls_window(levels& lv) override;
  int wall_count(int) const override { return 7; }
  float road_speed(float) const override { return 7; }
  void road_width(levels& lv) const override;
  // Each wall broken on the fire boost sounds higher, bounces the first indicator and, until the last
  // few, asks for a photo.
  float fire_wall_pitch() const override { return 1 + 0.1f * cur_wall; }
  void on_fire_wall() override;

 private:
  void ind_set_time();
  float fill = 0;  // the ring's fill when its material is missing
};

}  // namespace game
