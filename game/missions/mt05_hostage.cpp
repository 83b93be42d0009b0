/*
 * Runs one hostage on a single clock, jump: she hops in the cage, stands ready, flies toward a
 * moving landing point, then tumbles away. late_update picks the stage from the clock, writes
 * position and frame, and ends in set_frame, which shows the cell; a hostage who is caught or has
 * finished falling is destroyed and returns before that. mt05_train shares the clock: its car_hit
 * sets jump past 2 to make her fall, and its line_aim reads jump and jump_to. She stays a child of
 * the prison car's content in flight, and the train counts those children to learn that she is
 * gone.
 */
#include "game/missions/mt05_hostage.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/sprite_sheet.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt05_train.h"
#include "game/road/levels.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

eng::object* sprite(const eng::object& o) {
  return o.child_count() > 0 ? &o.child(0)->game_object() : nullptr;
}

float coin() { return eng::random::range(0, 2) == 0 ? 1.0f : -1.0f; }

}  // namespace

void mt05_hostage::set_frame() {
  eng::object* s = sprite(game_object());
  sprite_sheet::set_frame(s ? s->get_component<eng::renderer>() : nullptr, frame, uvAnimationTileX,
                          uvAnimationTileY);
}

void mt05_hostage::start() {
  if (eng::object* s = sprite(game_object())) s->transform.set_local_scale(vec3(coin(), 1.2f, 1.2f));
  women_type = eng::random::range(0, 3);
  // A phase shift for the hop's sine, so that hostages started together do not hop in step.
  off = eng::random::range(0.0f, 10.0f);
  transform().set_local_position(transform().local_position() +
                                 vec3(eng::random::range(-0.5f, 0.5f), 0, eng::random::range(-0.5f, 0.5f)));
}

void mt05_hostage::late_update() {
  const float dt = eng::time::delta_time();
  const float s = eng::time::now();
  const levels* lv = S::LVLS.try_get();
  const mt05_train* tr = lv ? levels::kind_of<mt05_train>(lv->current_mission) : nullptr;
  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  const eng::object* prison = game_object().parent_object();
  const eng::object* base = prison ? prison->parent_object() : nullptr;
  // The train's current car is a car base, and she sits two levels below it, under the content, so
  // the comparison is with her grandparent.
  const bool current = tr && base && tr->cur_train_prt.try_get() == base;
  eng::object* spr = sprite(game_object());
  // Cells are counted from 1 with five to a look: women_type 2 gives look 10 and frames 11 to 15.
  const float look = 5.0f * static_cast<float>(women_type);
  if (const eng::object* root = S::cam_root.try_get())
    transform().set_euler_angles(vec3(0, root->transform.euler_angles().y, 0));

  if (jump == 0 && hero) {
    const float hx = hero->transform.position().x;
    vec3 lp = transform().local_position();
    if (hx > transform().position().x - 10) {
      // The sine's positive half is the hop and the other half is standing. The standing frame
      // still being set marks the take-off, so the sprite is mirrored at random once a hop rather
      // than on every frame of it.
      if (std::sin(10 * s + off) > 0) {
        if (frame == look + 1 && spr) spr->transform.set_local_scale(vec3(coin(), 1.2f, 1.2f));
        frame = look + 2;
        lp += vec3(std::sin(Rangle * mathf::deg2rad), 0, std::cos(Rangle * mathf::deg2rad)) * (1.5f * dt);
        lp.x = mathf::clamp(lp.x, -0.5f, 0.5f);
        lp.z = mathf::clamp(lp.z, -0.5f, 0.5f);
      } else {
        frame = look + 1;
        // Drawn anew on each standing frame; the last draw before take-off steers the whole next
        // hop.
        Rangle = static_cast<float>(eng::random::range(0, 360));
      }
      lp.y = 1.6f + mathf::clamp(0.35f * std::sin(10 * s + off), 0.0f, 1.0f);
    } else {
      frame = look + 1;
      lp.y = 1.6f;
    }
    transform().set_local_position(lp);
    // Being ready needs the hero within 3 behind the car, the leap itself within 0.75, so at least
    // one frame passes between the two.
    if (prison && hx > prison->transform.position().x - 3 && current) jump = 0.1f;
  } else if (jump > 0 && jump < 1 && hero) {
    const vec3 hp = hero->transform.position();
    if (prison && hp.x > prison->transform.position().x - 0.75f && current) {
      jump = 1;
      if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.throwing);
      if (pl && !pl->help.mt05_take_she) {
        if (NUI_menu* n = S::NUI.try_get()) {
          n->call_plane_girl_str("kiwi_mt10_take_them", NUI_menu::_plane_girl_mode::online_midle,
                                 NUI_kiwi::_Atype::shock);
          n->slomo_timer = 1;
        }
        pl->help.mt05_take_she = true;
        if (_save_load* sl = S::SL.try_get()) sl->save_help();
      }
    }
    vec3 lp = transform().local_position();
    lp.y = 1.75f;
    transform().set_local_position(lp);
    frame = look + 1;
    jump_from = transform().position();
    const float k = static_cast<float>(eng::random::range_inclusive(-1, 1));
    // She lands across the road from the train: from z 2.5 the clamp gives -2, and k of -1, 0 or 1
    // makes it -3.5, -2 or -0.5.
    jump_to = vec3(hp.x + 11, 0.25f, 1.5f * k - mathf::clamp(10 * jump_from.z, -2.0f, 2.0f));
  } else if (jump >= 1 && jump < 1.5f) {
    jump += dt;
    transform().set_position(mathf::lerp(jump_from, jump_to, jump - 1) +
                             vec3(0, 2 * std::sin(180 * (jump - 1) * mathf::deg2rad), 0));
    frame = look + 3;
  } else if (jump >= 1.5f && jump < 2) {
    // Past the top of the arc the clock slows to a fifth of its speed by 1.7, so the last 0.3
    // takes about 1.5 seconds and leaves time for the catch.
    jump += dt * (1 - 0.8f * mathf::clamp01(5 * (jump - 1.5f)));
    if (hero) {
      const float h = lv && lv->cur_zone_type == levels::zones_types::river ? 0.0f : 0.4f;
      // The landing point drifts toward the hero: 6 ahead at jump 1.5, closing to 1 ahead at 2.
      // Her own z is kept, so the hero has to steer to her line.
      const vec3 want(hero->transform.position().x + 1 + 5 * std::sin(180 * (jump - 1) * mathf::deg2rad), h,
                      transform().position().z);
      jump_to = mathf::lerp(jump_to, want, dt);
    }
    transform().set_position(mathf::lerp(jump_from, jump_to, jump - 1) +
                             vec3(0, 2 * std::sin(180 * (jump - 1) * mathf::deg2rad), 0));
    frame = look + (jump >= 1.6f ? 5.0f : 4.0f);
    if (spr)
      spr->transform.set_local_euler_angles(
          vec3(0, -90, 15 * std::sin(700 * (jump - 1.5f) * mathf::deg2rad)));
    // Tested before the clock's end, so a catch on the very frame that reaches 2 still counts.
    if (hero && mathf::distance(hero->transform.position() + vec3(0, 0.35f, 0), transform().position()) < 1) {
      if (NUI_menu* n = S::NUI.try_get())
        n->call_plane_girl({"kiwi_mt05_take_girl"}, NUI_menu::_plane_girl_mode::online_short,
                           NUI_kiwi::_Atype::smile);
      tovik::add_cur_score("saved_hostage");
      if (bike* v = pl ? pl->Hero_bike.try_get() : nullptr) {
        v->god_culldown = 1;
        v->culldown_color = eng::color::white();
      }
      if (pl) pl->hero_get_woman = 1;
      if (_audio* au = S::AU.try_get()) au->take_princess();
      eng::destroy(&game_object());
      return;
    }
    if (jump >= 2) {
      if (_audio* au = S::AU.try_get()) au->play(au->FX.hero_crash);
      // The fall is measured from here, so it has to start at her present place and not at the
      // cage.
      jump_from = transform().position();
      if (NUI_menu* n = S::NUI.try_get())
        n->call_plane_girl({"kiwi_mt05_kill_girl"}, NUI_menu::_plane_girl_mode::online_short,
                           NUI_kiwi::_Atype::shock);
    }
  } else if (jump >= 2) {
    jump += dt;
    if (spr) {
      spr->transform.set_local_euler_angles(vec3(0, -90, 90 * (jump - 2)));
      if (eng::renderer* r = spr->get_component<eng::renderer>())
        r->material().set_color("_TintColor", eng::color(0.5f, 0.5f, 0.5f, mathf::repeat(7 * jump, 1)));
    }
    transform().set_position(jump_from + vec3(jump - 2, std::sin(180 * (jump - 2) * mathf::deg2rad), 0));
    if (jump >= 3) {
      eng::destroy(&game_object());
      return;
    }
  }
  set_frame();
}

}  // namespace game
