#pragma once
// The rescue mission: a fugitive flees along the road with five skeletons after it; the hero saves it by
// killing them. Grounds are laid while a fugitive is still to come or still tracked; the fugitive and its
// pursuers spawn through the loader's per-piece hook once the camera has entered the mission; the mission
// gives the fugitive up (rescued or not) once the camera has passed it, and ends then. A fugitive that runs
// ahead has a bomb-drop place six units behind it.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/ref.h"
#include "game/missions/mission.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class npc_scared;

class mt02_save_the_fugitives : public mission {
 public:
  static constexpr int skeletons_per_fugitive = 5;

  int fugitive_count = 3;  // fugitives still to spawn; one for every mission (set before the first frame)
  int saved = 0;           // fugitives saved
  std::vector<const eng::prefab*> GR_land;  // each ground laid is drawn from these (empty: next_ground)
  float start_x = 0;                        // road x of the mission's first ground; below 1 until known
  eng::ref<eng::object> fugitive;           // the tracked fugitive, or none
  eng::ref<npc_scared> fugitive_S;

  // The camera root's x beyond the fugitive's at which it is given up: 10, or for one running back toward
  // the hero 10 plus its pursuer list (normally 15).
  float give_up_leeway() const;
  // Spends one fugitive and brings it, its pursuers and (when it runs ahead) a bomb-drop place out.
  void add_fugitive();

  void start() override;
  void update() override;
  // Per piece: the fugitive comes out once the camera root is past start_x.
  void on_piece_loaded() override;
  void on_fugitive_saved() override { ++saved; }
  bool bonus_may_replace() const override { return true; }
  float road_speed(float) const override { return 7; }
  const eng::prefab* next_ground() override;
};

}  // namespace game
