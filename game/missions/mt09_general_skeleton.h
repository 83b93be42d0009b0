#pragma once
// The general's mission: the giant general's fight. The mission picks the giant's strength from the
// crowns owned, lays its arena piece by piece, wakes the one pooled giant (mt09_general) once the hero
// reaches the arena, shows the giant's lives as pips and holds the meteors back once it is down. It never
// ends by itself: the giant's first-run exit, the giant left 25 behind with every crown owned, or the
// crown screen's close (after the crown it drops) hands over.
#include "game/missions/mission.h"

namespace eng {
class prefab;
}

namespace game {

class mt09_general_skeleton : public mission {
 public:
  const eng::prefab* GR_land_start = nullptr;    // declared, never laid
  const eng::prefab* GR_land_walls = nullptr;    // from level 5
  const eng::prefab* GR_land_nowalls = nullptr;  // below level 5
  const eng::prefab* GR_land = nullptr;          // the piece this mission feeds
  int gen_lifes = 3;
  int steps2attak = 2;  // steps near the hero before each attack; the giant takes its own copy
  bool using_sword = true;
  bool using_crown = true;  // a crown falls when the giant is beaten
  int gen_cur_lifes = 3;    // bombs and the developer key lower it; never below 0 after this update
  bool first_loc = false;   // the giant has been woken
  float first_loc_x = 0;    // the vehicle's x that wakes the giant; set with the first arena feed

  // One row of the level table (level 0, the first run, shares the first).
  struct level_row {
    bool using_sword;
    int gen_lifes, steps2attak;
    bool walls;
  };
  static level_row level_table(int level);

  void start() override;
  void update() override;
  const eng::prefab* next_ground() override { return GR_land ? GR_land : mission::next_ground(); }

  void road_width(levels& lv) const override;
  // The general is met at heading 180.
  void turns_before(float camera_ang, const turn_picks& t,
                    std::vector<const eng::prefab*>& out) const override;
  // Respawned clear of the giant, beside its sword.
  void respawn(respawn_stage stage, respawn_ctx& ctx) const override;
  bool extra_life_worth() const override { return true; }
  // A bomb striking either of the giant's feet takes a life (two for a megabomb while lives remain).
  void bomb_flying(bomb& b) override;
  bool camera_backs_off_in_aim() const override { return true; }
  bool rides_on_after_crown() const override { return true; }
  // The bot keeps off the giant's feet and the struck sword's line, and throws at the nearest foot.
  steer hazard_steer(const bike& v, const eng::vec3& dir) const override;
  bool aim_point(const eng::vec3& from, eng::vec3& at) const override;
  // In the sword's reach from late in its raise, the bot drifts straight on rather than zig-zag across its
  // line.
  bool drift_every_turn() const override { return beside_struck_sword(); }
  float drift_hold_wanted(float plain) const override { return beside_struck_sword() ? 3.0f : plain; }
  bool beside_struck_sword() const;
  // The fallen crown waits for the tap that takes it (its photo card is up).
  bool waits_for_tap() const override;

 private:
  void life_pips();
  void wake_general();
};

}  // namespace game
