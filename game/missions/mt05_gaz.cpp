/*
 * Runs the tank on a train car, which has two separate clocks. switch_off reaching 1 throws the
 * valve off and scores; to_bang, once above 0, climbs to 1 and blows the tank. The explosion
 * searches the mission's Train for near cars and can start the same clock on another tank, so
 * blasts pass along the train.
 */
#include "game/missions/mt05_gaz.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/tovik.h"
#include "game/missions/mt05_base.h"
#include "game/missions/mt05_train.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

}  // namespace

// Prepares the valve's flight, which begins only when switch_off reaches 1.
void mt05_gaz::start() {
  veloc = vec3(0, eng::random::range(8.0f, 10.0f), 0);
  ang_veloc = vec3(static_cast<float>(eng::random::range(-180, 180)),
                   static_cast<float>(eng::random::range(-180, 180)),
                   static_cast<float>(eng::random::range(-180, 180)));
}

void mt05_gaz::update() {
  const float dt = eng::time::delta_time();
  // child_of returns null for a null parent, so a missing tank simply gives no valve.
  eng::object* tank = child_of(&game_object(), 1);
  eng::object* valve = child_of(child_of(tank, 5), 0);
  if (switch_off < 1) {
    // The valve springs back unless the hero keeps working it.
    switch_off = mathf::clamp01(switch_off - 3 * dt);
    if (valve) {
      valve->transform.set_local_euler_angles(vec3(0, 0, 500 * (switch_off - 0.5f)));
      valve->transform.set_local_position(vec3(0, 0, 0.65f * switch_off));
    }
  } else {
    // life equals 1 only until it is lowered below, so the sound, obstacle and score come once.
    // The flight then lasts about 0.57 seconds.
    if (life == 1) {
      if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.take_airbox);
      if (pool* po = S::POOL.try_get())
        po->add_hit_obstacle(valve ? valve->transform.position() : transform().position());
      tovik::add_cur_score("train_gaz_switch_off");
    }
    life = mathf::clamp01(life - 1.75f * dt);
    if (life > 0 && valve) {
      valve->transform.set_position(valve->transform.position() + veloc * dt);
      valve->transform.set_local_euler_angles(valve->transform.local_euler_angles() + ang_veloc * dt);
      veloc -= vec3(0, 25, 0) * dt;
      // Full size is kept until life falls to 0.2, then the valve shrinks to nothing.
      valve->transform.set_local_scale(vec3(mathf::clamp01(5 * life)));
    }
  }
  if (to_bang > 0) {
    // At 0.5 a second, a tank started at 0.5 blows after one second, with its first two stages lit
    // at once.
    to_bang = mathf::clamp01(to_bang + 0.5f * dt);
    const float stages[4] = {0.1f, 0.3f, 0.6f, 0.8f};
    for (int k = 0; k < 4; ++k)
      if (to_bang > stages[k])
        if (eng::object* f = child_of(tank, k + 1)) f->set_active(true);
    if (to_bang >= 1) explode();
  }
}

void mt05_gaz::explode() {
  const levels* lv = S::LVLS.try_get();
  mt05_train* mt = lv ? levels::kind_of<mt05_train>(lv->current_mission) : nullptr;
  pool* po = S::POOL.try_get();
  const vec3 me = transform().position();
  const eng::object* own_base = game_object().parent_object();
  if (mt)
    for (const eng::ref<eng::object>& r : mt->Train) {
      eng::object* car = r.try_get();
      if (!car || car == own_base) continue;
      const mt05_base* b = car->get_component<mt05_base>();
      eng::object* c = b ? b->content.try_get() : nullptr;
      if (!c || std::fabs(c->transform.position().x - me.x) >= 5) continue;
      eng::object* live = child_of(c, 1);
      const std::string_view k = mt05_train::kind_of_car(car);
      if (k == "part_gaz") {
        mt05_gaz* g = c->get_component<mt05_gaz>();
        // A tank already counting is left alone, so a neighbour's blast never changes its clock.
        if (g && live && live->active_self() && g->to_bang == 0) g->to_bang = 0.5f;
      } else if (k == "part_tower" && live && live->active_self()) {
        tovik::add_cur_score("bang_train_tower");
        live->set_active(false);
        if (po) {
          po->add_bang(c->transform.position() + vec3(0, 2.5f, 0), false, false);
          po->add_skeleton_bones(c->transform.position() + vec3(0, 2.5f, 0), 10);
        }
      }
    }
  tovik::add_cur_score("bang_train_gaz");
  if (po)
    for (const vec3& d : {vec3(-1, 1.5f, -1), vec3(1, 1.5f, -1), vec3(-1, 1.5f, 1), vec3(1, 1.5f, 1)})
      po->add_bang(me + d, true, false);
  // A tank switched off is passed over by later blasts, which look for an active one. Disabling
  // the component then stops update, so this blast is not repeated while to_bang stays at 1.
  if (eng::object* tank = child_of(&game_object(), 1)) tank->set_active(false);
  set_enabled(false);
}

}  // namespace game
