/*
 * Drives the tower's thrower from one falling number, bomb_drop_phase, whose crossings pick a bomb
 * up, throw it and count it off. Each update first works out who leads: the tower on the train's
 * current car runs its own clock, a second tower copies that clock half a turn apart, and a tower
 * waits while the current car is of another kind. It then turns the sprite to the hero, moves the
 * phase and carries the held bomb overhead.
 */
#include "game/missions/mt05_tower.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/combat/bomb.h"
#include "game/combat/sprite_sheet.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mt05_base.h"
#include "game/missions/mt05_train.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

using eng::mathf;
using eng::vec3;

}  // namespace

void mt05_tower::set_frame() {
  eng::object* s = child_of(skelet.try_get(), 0);
  sprite_sheet::set_frame(s ? s->get_component<eng::renderer>() : nullptr, frame, uvAnimationTileX,
                          uvAnimationTileY);
}

// mt05_train::Build_new_train writes max_bomb after creating the car, so the count is right only
// when start runs later than that.
void mt05_tower::start() { cur_bomb = max_bomb; }

void mt05_tower::drop_held() {
  if (bomb* b = opponent_bomb.try_get()) b->game_object().set_active(false);
  opponent_bomb = nullptr;
}

void mt05_tower::update() {
  const eng::object* tw = tower.try_get();
  if (!tw || !tw->active_self()) {
    drop_held();
    return;
  }
  const float dt = eng::time::delta_time();
  const levels* lv = S::LVLS.try_get();
  const mt05_train* mt = lv ? levels::kind_of<mt05_train>(lv->current_mission) : nullptr;
  const eng::object* own_base = game_object().parent_object();
  bool held_back = false;
  const mt05_tower* partner = nullptr;
  if (const eng::object* cur = mt ? mt->cur_train_prt.try_get() : nullptr; cur && cur != own_base) {
    if (mt05_train::kind_of_car(cur) != "part_tower") {
      held_back = true;
    } else if (const mt05_base* b = cur->get_component<mt05_base>()) {
      const eng::object* c = b->content.try_get();
      const mt05_tower* t = c ? c->get_component<mt05_tower>() : nullptr;
      if (t && t->tower && t->tower.try_get()->active_self()) partner = t;
    }
  }

  eng::object* sk = skelet.try_get();
  const eng::object* root = S::cam_root.try_get();
  const float cam_yaw = root ? root->transform.euler_angles().y : 0.0f;
  float& p = bomb_drop_phase;
  if (sk) {
    sk->transform.set_euler_angles(vec3(0, cam_yaw, 0));
    // Eight directions share five rows: 5, 6 and 7 reuse rows 3, 2 and 1 mirrored. At 270 degrees
    // from the camera, 292.5 / 45 gives 6, hence row 2 mirrored and frames from 13.
    int o = static_cast<int>(mathf::repeat(ang + 22.5f - cam_yaw, 360) / 45);
    bool mirrored = false;
    if (o >= 5) {
      o = 8 - o;
      mirrored = true;
    }
    sk->transform.set_local_scale(vec3(sc, sc, mirrored ? -sc : sc));
    const int pose = p < 0.15f ? 5 : (p > 0.15f && p < 0.75f ? 4 : 0);
    frame = static_cast<float>(6 * o + 1 + pose);
    set_frame();
  }

  player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->Hero.try_get() : nullptr;
  if (!hero || !sk) return;
  const vec3 hp = hero->transform.position();
  const vec3 sp = sk->transform.position();
  if (std::fabs(hp.x - sp.x) < 9) ang = std::atan2(hp.x - sp.x, hp.z - sp.z) * 57.29578f - 90;
  pool* po = S::POOL.try_get();
  if (std::fabs(hp.x - sp.x) < 5) {
    // The phase before this frame's step; pick-up and throw fire on crossing a mark, so a long
    // frame cannot skip them.
    const float q = p;
    bool skip_pick = false;
    if (held_back) {
    } else if (partner) {
      const float pp = partner->bomb_drop_phase;
      // Half a turn apart: a leader at 0.9 puts this one at 0.4. A leader resting above 1 holds it
      // at 1.
      p = pp > 1 ? 1 : mathf::repeat(pp + 0.5f, 1);
      // The leader is on its last bomb, so this tower stops at 1 and takes no new one.
      if (pp < 0.55f && partner->cur_bomb < 2) {
        p = 1;
        skip_pick = true;
      }
    } else {
      p = mathf::clamp(p - 0.5f * dt, 0.0f, 10.0f);
    }
    if (!skip_pick && q >= 0.75f && p < 0.75f && po) {
      drop_held();
      if (eng::object* b = po->add_bomb(sp, false)) {
        b->transform.set_local_scale(vec3(0.01f));
        opponent_bomb = b->get_component<bomb>();
      }
    }
    if (bomb* b = opponent_bomb.try_get(); b && q > 0.15f && p <= 0.15f) {
      b->BOMBtype = bomb::_Btype::deployed;
      const vec3 target = tovik::way_train_tower_bomb(hp.x + 5 + eng::random::range(1.0f, 2.0f));
      if (_audio* au = S::AU.try_get()) au->play_rnd(au->FX.throwing);
      b->direct = target;
      b->droped = true;
      b->life = 2;
      b->droped_from = b->transform().position();
      // mt05_train::bomb_flying skips excluded cars, so the tower's bomb passes over its own
      // train.
      if (mt)
        for (const eng::ref<eng::object>& car : mt->Train) b->excludes.push_back(car);
      // Letting go here keeps the carrying step and drop_held from touching a bomb in flight.
      opponent_bomb = nullptr;
    }
    // The clamp lands exactly on 0, so equality is enough.
    if (p == 0) {
      p = 1;
      cur_bomb -= 1;
      if (cur_bomb <= 0) {
        // After a volley, falling from 2.5 to the pick-up at 0.75 takes 3.5 seconds; meanwhile the
        // hero gets a drop place on the side being ridden, at z 3.15 or -3.15.
        p = 2.5f;
        cur_bomb = max_bomb;
        const float A = hp.z > sp.z ? 90.0f : -90.0f;
        if (po) po->add_bomb_drop_place(vec3(hp.x + 12, 0, 0.035f * A), A);
      }
    }
  }
  if (bomb* b = opponent_bomb.try_get()) {
    const vec3 want = sp + vec3(0, 0.5f * b->transform().local_scale().x + 1, 0);
    b->transform().set_position(mathf::lerp(b->transform().position(), want, 20 * dt));
    const biker* rider = pl->Hero_biker.try_get();
    // A hero off the bike ends the attempt: the bomb is put away and the phase starts over at 1.
    if (!rider || rider->biker_do != biker::_biker_do::ride_bike) {
      drop_held();
      p = 1;
    }
  }
}

}  // namespace game
