/*
 * Takes a heart through waking, wobbling and bursting by switching its three parts, with
 * dead_timer choosing the branch in update. Exactly 1 means wobble; any other value counts down
 * until the object goes inactive. Restart puts the timer back to 1.
 */
#include "game/vehicles/heart_life.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"

namespace game {
namespace {

void set_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get()) o->set_active(on);
}

float sind(float deg) { return eng::mathf::sin(deg); }

}  // namespace

void heart_life::face_camera(float wobble) {
  const eng::object* cam = S::cam_root.try_get();
  // Only the camera's yaw is copied, so the heart stays upright.
  transform().set_euler_angles(eng::vec3(0, cam ? cam->transform.euler_angles().y : 0.0f, 0));
  eng::object* r = root.try_get();
  if (r && r->child_count() > 0) r->child(0)->set_local_euler_angles(eng::vec3(0, 30 + wobble, 0));
}

void heart_life::start() {
  // A first frame that comes after Restart would otherwise hide a heart already in use.
  if (restarted_before_start_) return;
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(eng::vec3(0.0f));
  face_camera(0);
  game_object().set_active(false);  // a pooled heart starts hidden
}

void heart_life::Restart() {
  set_on(life_bang, false);
  set_on(life, true);
  set_on(life_glow, true);
  dead_timer = 1;
  face_camera(0);
  if (player* pl = S::PL.try_get()) pl->hero_lifes.push_back(&game_object());
  if (eng::object* r = root.try_get()) r->transform.set_local_scale(eng::vec3(2.0f));
  if (!started()) restarted_before_start_ = true;
}

void heart_life::Kill() {
  dead_timer = 0.99f;
  set_on(life_bang, true);
  set_on(life, false);
  set_on(life_glow, false);
}

void heart_life::update() {
  const eng::object* r = root.try_get();
  // Restart sets the scale to exactly 2, which still counts as game time.
  const bool big = r && r->transform.local_scale().x > 2;
  const float clock = big ? eng::time::unscaled_time() : eng::time::now();
  const float dt = big ? eng::time::unscaled_delta_time() : eng::time::delta_time();
  if (dead_timer != 1) {
    dead_timer -= dt;
    if (dead_timer < 0) game_object().set_active(false);
    return;
  }
  // The x position shifts the phase between hearts; the child swings between 5 and 55 degrees.
  face_camera(25 * sind(40 * clock + 30 * transform().position().x));
}

}  // namespace game
