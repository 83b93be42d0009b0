#pragma once
// The duel: a rival rider with a few lives rides a little ahead of the hero and lobs bombs back at it in
// volleys. In the middle of a volley an armed hero gets a gun-shot place, after each volley (from the
// second volley ever) a bomb-drop place; the hero's gun and bombs take the rival's lives, the last one
// wrecks it and one second later the duel is won. There is no losing of its own: the run ends through
// the hero's hearts. The rival is an ordinary computer-steered rider in player::bikers, kept within 11 of
// the camera root.
//
// The level L (the running number of the zone part once the main tutorial is done, else 0) sets the
// volley: L / 2 + 1 bombs (8 from L = 16), each held 1 / min(1 + 0.05 L, 1.6) s, walls from L = 4 and a
// megabomb to close each volley from L = 10. The lives are the zone part, at most the zone number.
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng
#include "game/missions/mission.h"

namespace game {

class bike;
class biker;

class mt08_duel : public mission {
 public:
  static constexpr float window = 11;  // the rival is kept within this of the camera root's x

  const eng::prefab* GR_land_walls = nullptr;
  const eng::prefab* GR_land_no_walls = nullptr;
  const eng::prefab* GR_land = nullptr;  // queued for the whole duel, chosen at the start
  const eng::prefab* opponent_skin = nullptr;
  bool random_lifes = false;  // lives and volley size drawn at random instead of by level
  _start_angle start_cam_angle = _start_angle::deg0;

  int max_life = 3;
  int cur_life = 3;               // below 1: the rival is beaten
  float combat_hit_culldown = 0;  // 1 on a hit, counted down to 0; holds the rival's pace control
  eng::ref<eng::object> opponent;
  eng::ref<biker> opp_biker_S;
  eng::ref<bike> opp_bike_S;
  eng::ref<eng::object> opponent_bikeT;
  eng::ref<eng::object> opponent_bomb;  // held or thrown last
  float bomb_drop_phase = 1;            // 1: no bomb held yet; the throw comes at 0
  float bomb_wait_phase = 1;            // the pause before a volley; bombs come only at 0
  float bomb_drop_speed = 1;
  float bomb_wait_speed = 1;
  int max_bomb_count = 3;
  int cur_bomb_count = 1;
  bool last_megabomb = false;
  float next_miss_timer = 0;  // time since the rival was found beaten and wrecked

  // The level's values (lives aside) for level L; what start() applies outside random_lifes.
  struct level_row {
    int bombs;
    float drop_speed;
    bool walls;
    bool megabomb_last;
  };
  static level_row level_values(int L);

  void start() override;
  void update() override;
  const eng::prefab* next_ground() override { return GR_land; }
  // Per-piece hook: creates the rival when there is none.
  void add_opponent();

  void on_piece_loaded() override { add_opponent(); }
  // A bomb that flies past the rival across the road hits it on the way.
  void bomb_flying(bomb& b) override;
  // A bomb exploding near the rival hits it.
  void bomb_banged(bomb& b) override;
  bool crushes_wrecked_rivals() const override { return true; }
  bool rival_beaten() const override { return cur_life < 1; }
  // The hero's gun at the rival: a hit when the shot's direction is within shot_tolerance of the rival's.
  void gun_shot(const eng::vec3& from, eng::vec3& P) override;
  static constexpr float shot_tolerance = 0.1f;  // radians, in the road plane
  static bool shot_hits(const eng::vec3& from, const eng::vec3& P, const eng::vec3& rival);
  // The rival hit by a bomb: a life (two for a megabomb) lost; the last one wrecks it.
  void bomb_hit(bomb& b);
  void road_width(levels& lv) const override;
  // "duel_hit_op": the rival; "duel_gunshot": the rival's vehicle.
  eng::object* photo_subject(std::string_view mode) const override;
  // The bot throws at the rival.
  bool aim_point(const eng::vec3& from, eng::vec3& at) const override;

 private:
  void show_lifes();
  void control_opponent();
  void rubber_band(bike& v, float root_x);
  void pace(bike& v, const bike& hero);
  void hold_bomb(float dt);
  void throw_bomb();
  void after_throw();
  void win_check();
  // The rival's last life gone: the slow motion, the photo, the wreck thrown away from `from`, its
  // steering off, "kill_combat".
  void beat_rival(const eng::vec3& from);
  bool spawned_ = false;
  bool ended_ = false;
};

}  // namespace game
