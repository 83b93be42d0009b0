/*
 * Gives each shot a short life: switching it on refills life_timer, and update drains it and then
 * switches the object off, moving a plane shot meanwhile but only sliding the texture of a tracer.
 */
#include "game/combat/bullet.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"

namespace game {

namespace {

void slide(const eng::ref<eng::renderer>& r, float life) {
  // The offset runs from 0.25 at the full timer of 0.75 down to -1.25 at zero.
  if (eng::renderer* mr = r.try_get())
    mr->material().set_texture_offset("_MainTex", eng::vec2(0, 2 * life - 1.25f));
}

}  // namespace

void bullet::start() {
  // Tracers fade at their own pace, so a burst does not vanish in one frame.
  if (!plane) life_speed = eng::random::range(0.5f * life_speed, 2 * life_speed);
}

void bullet::on_enable() {
  if (plane)
    if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.plane_shot);
  life_timer = 0.75f;
  if (!plane) slide(trail1, life_timer);
}

void bullet::update() {
  const float dt = eng::time::delta_time();
  if (plane)
    transform().set_position(transform().position() + transform().right() * (plane_speed * dt));
  else
    slide(trail1, life_timer);
  // At speed 10 the timer of 0.75 lasts 0.075 s.
  life_timer -= life_speed * dt;
  if (life_timer < 0) game_object().set_active(false);
}

}  // namespace game
