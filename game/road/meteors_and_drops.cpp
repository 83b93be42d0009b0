// The run director's pacing of meteor attacks and supply drops.
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/combat/air_box_2.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/biker.h"

namespace game {

// Runs two countdowns in turn, first the wait and then the attack; once the attack is over, or the
// rate is zero, both are drawn anew. A missing hero, vehicle or finished tutorial returns before
// the timers move, so they pause rather than reset.
void levels::meteor_controller() {
  const player* pl = S::PL.try_get();
  if (!pl || !pl->HeroBikeT.try_get() || !pl->help.main_game) return;
  const float dt = eng::time::delta_time();
  if (meteor_wait_timer > 0) {
    meteor_wait_timer -= dt;
    return;
  }
  const float rate = meteor_speed * meteor_global;
  if (meteor_attak_timer > 0 && rate > 0) {
    meteor_attak_timer -= dt;
    // The phase drains at the rate, so a higher rate brings meteors closer together: a phase of 1
    // at rate 2 is spent in half a second.
    meteor_phase -= dt * rate;
    if (meteor_phase < 0) {
      if (pool* po = S::POOL.try_get()) {
        // The drop point lies 1.8 seconds of travel ahead at the current speed: 9.9 units at 5.5.
        const float x = pl->HeroBikeT.try_get()->transform.position().x + cur_lvl_speed * 1.8f;
        po->add_meteor(tovik::way_offroad_V3_by_X(x));
      }
      meteor_phase = 0.5f + 0.1f * static_cast<float>(eng::random::range_inclusive(0, 10));
    }
    return;
  }
  meteor_attak_timer = eng::random::range(10.0f, 20.0f);
  meteor_wait_timer = eng::random::range(5.0f, 35.0f);
}

void levels::add_airbox() {
  pool* po = S::POOL.try_get();
  player* pl = S::PL.try_get();
  if (!po) return;
  air_box_2* box = nullptr;
  // A family whose counter has run out gets a one in three chance, and a later family overwrites
  // an earlier pick, so one call throws one box at most.
  if (shield_per_zone <= 0 && eng::random::range_inclusive(0, 2) == 0) box = po->airbox.shield.try_get();
  const int life_draw = eng::random::range_inclusive(0, 2);
  if (life_per_zone <= 0 && life_draw == 0 && pl &&
      static_cast<int>(pl->hero_lifes.size()) < pl->hero_max_life)
    box = po->airbox.life.try_get();
  const int special_draw = eng::random::range_inclusive(0, 2);
  if (special_per_zone <= 0 && special_draw == 0) {
    special_airbox = nullptr;
    std::vector<air_box_2*> candidates;
    const biker* rider = pl ? pl->Hero_biker.try_get() : nullptr;
    if (pl && rider && !rider->enable_gun && pl->upgrades.gun)
      if (air_box_2* w = po->airbox.weapon.try_get()) candidates.push_back(w);
    if (pl && pl->upgrades.megabomb && !pl->upgrades.cur_megabomb)
      if (air_box_2* m = po->airbox.megabomb.try_get()) candidates.push_back(m);
    // This candidate needs no upgrade, just an even chance to join the list.
    if (eng::random::range_inclusive(0, 1) == 0)
      if (air_box_2* x = po->airbox.xxl.try_get()) candidates.push_back(x);
    if (!candidates.empty()) {
      special_airbox = candidates[static_cast<std::size_t>(
          eng::random::range_inclusive(0, static_cast<int>(candidates.size()) - 1))];
      box = special_airbox.try_get();
    }
  }
  // Nothing is spent when no family won its draw or the scene lacks the box: the counters stay as
  // they are for the next call.
  if (!box) return;

  if (box == po->airbox.shield.try_get()) airbox("shield_per_zone");
  if (box == po->airbox.life.try_get()) airbox("life_per_zone");
  if (special_airbox.try_get() && box == special_airbox.try_get()) {
    airbox("set_special");
    special_airbox = nullptr;
  }
  const eng::vec3 at = tovik::way_V3_airbox_by_X(ground_build_x - 3);
  if (NUI_menu* nui = S::NUI.try_get()) nui->say_airbox_thrown();
  po->get_airbox(box, at, false);
  airbox_ground_culldown = 3;
  walls_to = -7.5f;
}

}  // namespace game
