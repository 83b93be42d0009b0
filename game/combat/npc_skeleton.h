#pragma once
// A skeleton pursuer of the fugitive: a sprite figure running along the way line in the fugitive's
// direction, killed under the enemy-life rule by whatever reaches its "ene_target" child. The rescue
// mission arms the first five of the pool's skeletons at each spawn; the fugitive, stepping after all
// updates, pulls the first living-count of them into a line close to it. A dead skeleton shows its death
// effect for one second, then switches off; the fugitive raises the score for it, not the skeleton.
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
}  // namespace eng

namespace game {

class npc_life;

class npc_skeleton : public eng::component {
 public:
  enum class _behavior { patrol = 0, overtake = 1 };  // every skeleton overtakes; nothing reads it
  enum class _move { forward = 0, backward = 1 };     // toward +x, toward -x

  eng::ref<eng::object> skelet;      // the sprite, shown while alive
  eng::ref<eng::object> death;       // the death effect, shown for a second after the kill
  eng::ref<eng::object> ene_target;  // the child weapons find it by, shown while alive
  eng::ref<eng::object> shadow;
  float dead_timer = 1;
  _behavior behavior = _behavior::overtake;
  _move move = _move::forward;
  int uvAnimationTileX = 6;
  int uvAnimationTileY = 5;
  float frame = 1;
  float walk_phase = 0;  // the sheet column: 0 to 4 while running
  eng::vec3 walk_point{0.0f};
  eng::vec3 start_scale{1.0f};
  eng::ref<eng::renderer> renderM;  // the sprite's renderer
  eng::ref<npc_life> lifeC;

  // The death: skull count, the shared kill combo, the death effect along the blow; acts once per death.
  void kill();
  // The overtaking run along the way line.
  void beh_overtake();
  void control_mesh();

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game
