/*
 * Turns contacts of a vehicle's wall trigger into a wreck, a broken wall, a fireball or a
 * slowdown. The callback finds its vehicle two parents up and handles "crash_fall" first; a
 * "crash" obstacle then passes the breakable wall, the fireball and last the player's hit rule.
 * The boost in speed_UP and the red channel of culldown_color choose between these.
 */
#include "game/vehicles/bike_collider.h"

#include "engine/core/mathf.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"
#include "game/vehicles/bike.h"

namespace game {

// Null when either parent level is absent or the upper one has no bike; the contact is then
// ignored.
bike* bike_collider::vehicle() const {
  const eng::object* holder = game_object().parent_object();
  const eng::object* v = holder ? holder->parent_object() : nullptr;
  return v ? v->get_component<bike>() : nullptr;
}

void bike_collider::on_trigger_enter(eng::collider& other) {
  bike* b = vehicle();
  if (!b) return;
  eng::object& o = other.game_object();
  const eng::vec3 at = game_object().transform.position();
  pool* po = S::POOL.try_get();
  auto hit_effect = [&] {
    if (po) po->add_hit_obstacle(at);
  };
  if (o.compare_tag("crash_fall") && !b->crashed()) {
    hit_effect();
    b->crash(b->bike_velocity);
  }
  if (!o.compare_tag("crash") || b->crashed()) return;

  player* pl = S::PL.try_get();
  const bool hearts = pl && !pl->hero_lifes.empty();
  const float red = b->culldown_color.r;
  if (walls_crash* wc = o.get_component<walls_crash>()) {
    wc->set_enabled(true);
    // A boosted vehicle out of protection breaks the wall half-sunk; the hit rule still applies below.
    if (b->speed_UP > 0 && red >= 3) wc->crash_this(0.5f);
    if (hearts && b->god_culldown > 0 && b->speed_UP <= 0) hit_effect();
  }

  // Red at exactly 3, the default, can break a wall above but makes no fireball.
  const bool fireball = b->speed_UP > 0 && red > 3;
  if (fireball) {
    if (po) po->add_fire_sphere(at);
    b->cur_speed_UP = 0;
    // A boost of 0.4 becomes 1.4, while 1.5 stops at 2.
    b->speed_UP = eng::mathf::clamp(b->speed_UP + 1, 0.0f, 2.0f);
    const eng::object* rider = tovik::bbiker(&b->game_object());
    if (pl && rider && rider == pl->Hero.try_get()) {
      const levels* lv = S::LVLS.try_get();
      if (mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr) m->on_fire_wall();
      tovik::add_cur_score("break_wall");
    }
  }
  if (b->god || red > 3) return;

  // The one hit rule; a vehicle spared by it (a heart spent, or invulnerable) is slowed down.
  if (!pl) {
    hit_effect();
    b->crash(b->bike_velocity);
    return;
  }
  const player::hit_result r = pl->hit_rule(*b, player::hit_variant::wall_contact(at));
  if (r == player::hit_result::protected_hit || r == player::hit_result::heart_lost) {
    // While speed_UP stays negative, another wall contact fails both boost tests above.
    b->speed_UP = -0.5f;
    b->cur_speed_UP = -0.5f;
  }
}

}  // namespace game
