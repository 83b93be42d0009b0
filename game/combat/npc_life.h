#pragma once
// The enemy-life record and the one rule by which every weapon writes it. The record sits on the parent of
// an enemy's child tagged "ene_target"; weapons find victims by that tag, measure to the tagged child and
// write the parent's record; every enemy reads it and plays its own death. An enemy that must not be hit
// switches its tagged child off or changes its tag.
#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {
class object;
}

namespace game {

class npc_life : public eng::component {
 public:
  static constexpr const char* target_tag = "ene_target";

  float life = 1;             // alive above 0
  eng::vec3 death_vel{0.0f};  // direction of the killing blow, read by the dying enemy

  // How a weapon throws its victim (death_vel from d = target minus weapon):
  //   away     2 * unit(d.x, 0.25 d.y, d.z): explosions and kills at a point, mostly level
  //   contact  unit(d): a riding vehicle's touch
  //   shot     2 * unit(d): the rider's gun
  enum class blow { away, contact, shot };

  // The record a tagged target's hits go to: its parent's. A tagged object without one is a scene fault:
  // the weapon then does nothing, and the first such target of a run is logged once.
  static npc_life* of(eng::object* target);
  // Every active target strictly closer than range to p gets life 0 and the blow's death_vel, the dead
  // ones included (nothing tests the life first). Returns how many records were written.
  // With nearest_ahead it also gives the smallest x distance from p to a target ahead of it (its x
  // greater), left as it was when none is ahead.
  static int kill_near(eng::vec3 p, float range, blow kind, float* nearest_ahead = nullptr);
  // One shot of the gun at a target: life lowered by 1 and the blow written. False when it has no record.
  static bool shoot(eng::object* target, eng::vec3 from);
  // The blow a weapon at `from` gives a target at `at`.
  static eng::vec3 blow_vel(eng::vec3 at, eng::vec3 from, blow kind);

  // Whether the missing-record warning has been logged (tests reset it).
  static inline bool missing_logged = false;
};

}  // namespace game
