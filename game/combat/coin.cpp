/*
 * Shows a target as a picture from a sprite sheet, bobbing if gold and hopping otherwise, and pays
 * out when its npc_life runs out. While the target object is active, update animates the picture
 * and ends by checking for death; kill gives the reward and switches the target off, which leaves
 * later frames a plain wait until the whole object goes off. jump_timer serves both phases, first
 * as the pause between hops, then as the delay before switching off.
 */
#include "game/combat/coin.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"

namespace game {
namespace {

// Resting pictures sit in odd cells; the jumping one is the next cell, reached as cur_frame + 1.
float resting_plain_cell() { return static_cast<float>(1 + 2 * eng::random::range(0, 4)); }
float hop_wait() { return eng::random::range(2.0f, 5.0f); }

}  // namespace

void coin::sheet_cell(float f, int columns, int rows, eng::vec2& scale, eng::vec2& offset) {
  const int c = columns > 0 ? columns : 1;
  const int r = rows > 0 ? rows : 1;
  // Cells count from 1, row by row from the top, while texture offsets start at the bottom. Frame
  // 6 on a 4 by 4 sheet gives i 5, row 1, column 1: scale 0.25, offset (0.25, 0.5).
  int i = static_cast<int>(std::trunc(f - 1)) % (c * r);
  if (i < 0) i += c * r;  // a frame below 1 wraps instead of leaving the sheet
  const int row = i / c, column = i % c;
  scale = eng::vec2(1.0f / static_cast<float>(c), 1.0f / static_cast<float>(r));
  offset = eng::vec2(static_cast<float>(column) / static_cast<float>(c),
                     1.0f - static_cast<float>(row) / static_cast<float>(r) - 1.0f / static_cast<float>(r));
}

eng::object* coin::sprite() const {
  eng::renderer* r = MeshR.try_get();
  return r ? &r->game_object() : nullptr;
}

void coin::set_frame() {
  eng::renderer* r = MeshR.try_get();
  if (!r) return;
  eng::vec2 scale, offset;
  sheet_cell(frame, uvAnimationTileX, uvAnimationTileY, scale, offset);
  eng::material& m = r->material();
  m.set_main_texture_scale(scale);
  m.set_main_texture_offset(offset);
}

void coin::on_enable() {
  if (S::LVLS.try_get()) {
    if (gold) {
      transform().set_local_scale(eng::vec3(1.25f));
      frame = cur_frame = 9;
    } else {
      transform().set_local_scale(eng::vec3(1.0f));
      frame = cur_frame = resting_plain_cell();
    }
    set_frame();
  }
  // A coin resting low hops on its first frame.
  jump_timer = 0;
  jump = 0;
}

void coin::start() {
  if (eng::object* p = parts.try_get()) p->set_active(false);
  jump_timer = hop_wait();
  transform().set_euler_angles(eng::vec3(0, static_cast<float>(eng::random::range(0, 360)), 0));
  if (eng::random::range(0, 2) == 0)
    if (!transform().children().empty())
      transform().children().front()->set_local_scale(eng::vec3(-0.8f, 0.8f, 0.8f));
}

void coin::update() {
  const float dt = eng::time::delta_time();
  const eng::object* root = S::cam_root.try_get();
  // Left behind: off, though the rest of this frame's step still runs.
  if (root && transform().position().x + 15 < root->transform.position().x) game_object().set_active(false);

  eng::object* t = target.try_get();
  if (!t || !t->active_self()) {
    jump_timer -= dt;
    if (jump_timer < 0) {
      cur_frame = resting_plain_cell();
      jump_timer = hop_wait();
      game_object().set_active(false);
    }
    return;
  }

  eng::object* sp = sprite();
  if (gold) {
    // For a gold coin jump is the phase of a bob between 0 and 0.3, not a speed.
    jump += 3.5f * dt;
    if (sp) sp->transform.set_local_position(eng::vec3(0, 0.15f + 0.15f * std::sin(jump), 0));
  } else if (sp) {
    frame = cur_frame + 1;
    eng::vec3 lp = sp->transform.local_position();
    // The jumping cell shows only high up and moving fast; the hop clock runs only while resting low.
    if (lp.y < 0.3f) {
      jump_timer -= dt;
      frame = cur_frame;
    } else if (eng::mathf::abs(jump) < 1) {
      frame = cur_frame;
    }
    if (jump_timer < 0) {
      jump_timer = hop_wait();
      jump = hop_speed;
    }
    lp.y += jump * dt;
    jump -= fall * dt;
    if (lp.y < rest_height) {
      lp = eng::vec3(0, rest_height, 0);
      // A landing at speed 6 bounces up at 2.4; one at 4 would give 1.6, under the limit of 2, and
      // comes to rest.
      jump = -0.4f * jump;
      if (eng::mathf::abs(jump) < 2) jump = 0;
    }
    sp->transform.set_local_position(lp);
  }

  if (root) transform().set_euler_angles(eng::vec3(0, root->transform.euler_angles().y + 90, 0));
  set_frame();
  if (const npc_life* l = game_object().get_component<npc_life>(); l && l->life <= 0) kill();
}

void coin::kill() {
  // The count is stored encoded, so it must be decoded before adding and encoded again after.
  if (player* pl = S::PL.try_get()) pl->cur_stat.skulls = tovik::cod(tovik::decod(pl->cur_stat.skulls) + 1);
  if (_audio* au = S::AU.try_get()) au->kill_skeleton();
  tovik::add_cur_score(gold ? "skull_gold_coin" : "skull_coin");
  const npc_life* l = game_object().get_component<npc_life>();
  if (eng::object* p = parts.try_get()) {
    const eng::vec3 v = l ? l->death_vel : eng::vec3(0.0f);
    // Turns the parts to the heading of death_vel: (1, 0, 0) gives 90 degrees, a zero vector 0.
    p->transform.set_euler_angles(eng::vec3(0, eng::mathf::rad2deg * std::atan2(v.x, v.z), 0));
    p->set_active(true);
  }
  // With the target off, update takes its waiting branch, so the reward is not paid again; the 1
  // set below keeps the object on for about a second more.
  if (eng::object* t = target.try_get()) t->set_active(false);
  jump_timer = 1;
}

}  // namespace game
