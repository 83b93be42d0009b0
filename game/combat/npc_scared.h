#pragma once
// The fugitive of the rescue mission: a sprite figure that runs along the way line, away from the hero
// (run_top) or toward it (run_bottom), with its five skeleton pursuers kept lined up close to it. Killing
// all five saves it: each kill raises a score event (five in one frame raise "strike" instead), and the
// saved fugitive jumps for joy three times and then stands. Pooled; the mission places it and writes its
// fields; it steps after all of a frame's updates and switches off 15 behind the camera root.
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class renderer;
class transform;
}  // namespace eng

namespace game {

class npc_skeleton;

class npc_scared : public eng::component {
 public:
  enum class _npc_do { stay = 0, run_top = 1, run_bottom = 2, gladness = 3 };

  static constexpr float stand_height = 0.52f;  // the sprite's local height while running and standing

  eng::ref<eng::object> mesh;  // the sprite (a child)
  eng::ref<eng::object> shadow;
  _npc_do npc_do = _npc_do::stay;
  // The pursuers; entries 0 to 4 are read every frame while it runs. Only the mission empties it.
  std::vector<eng::ref<npc_skeleton>> persecutors;
  float gladness_timer = 0;  // degrees: the phase of the joy jumps
  int uvAnimationTileX = 6;
  int uvAnimationTileY = 5;
  float frame = 1;
  float walk_phase = 0;  // sheet column: 0 to 4 running, 4 standing, 4 or 5 jumping
  eng::vec3 walk_point{0.0f};
  eng::vec3 start_scale{1.0f};
  bool near_hero = true;  // close enough to the camera root to move
  eng::ref<eng::renderer> RenderM;
  int old_skeleton_count = 5;

  void set_frame();

  void awake() override;
  void start() override;
  void late_update() override;

 private:
  void move_step();
  void run_step();
  void rescue();
  void sprite_step();
  // Pursuers alive among entries 0 to 4.
  int alive_count() const;
};

}  // namespace game
