#pragma once
// The duel: a rival rider fought with bombs and the gun.
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
}  // namespace eng
#include "game/missions/mission.h"

namespace game {

class mt08_duel : public mission {
 public:
  eng::ref<eng::object> opponent;
  eng::ref<eng::object> opponent_bikeT;
  const eng::prefab* opponent_skin = nullptr;
  int cur_life = 3;               // below 1: the rival is beaten
  float combat_hit_culldown = 0;  // 1 on a hit, counted down to 0

  void update() override;
  // Per-piece hook: creates the rival when there is none.
  void add_opponent();

  void on_piece_loaded() override { add_opponent(); }
  // A bomb that flies past the rival across the road hits it on the way.
  void bomb_flying(bomb& b) override;
  // A bomb exploding near the rival hits it.
  void bomb_banged(bomb& b) override;
  bool crushes_wrecked_rivals() const override { return true; }
  // The rival hit by a bomb: a life (two for a megabomb) lost; the last one wrecks it.
  void bomb_hit(bomb& b);
  void road_width(levels& lv) const override;
  // "duel_hit_op": the rival; "duel_gunshot": the rival's vehicle.
  eng::object* photo_subject(std::string_view mode) const override;
};

}  // namespace game
