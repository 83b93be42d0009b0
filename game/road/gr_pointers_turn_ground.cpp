/*
 * Runs a corner piece frame by frame. Before the cut, steer brings the hero's vehicle onto the
 * entry diagonal; take_corner then checks the heading, attaches the vehicle to the piece, turns
 * and shifts both, and lets the vehicle go. blend_camera works on both sides of the cut and picks
 * its formula by turned and newX, which take_corner sets. reset_this has to run before a piece is
 * used again, since these fields keep their values from the last corner.
 */
#include "game/road/gr_pointers_turn_ground.h"

// Index: helpers / operations / the frame (steering, the corner, the arrow, the camera blend) / the hint

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

// Null when there is no player or the player has no vehicle, so callers test the result.
bike* hero_vehicle() {
  player* pl = S::PL.try_get();
  return pl ? pl->Hero_bike.try_get() : nullptr;
}

// The group is named by member pointer and read from the audio object found at the time of the
// call; without one nothing plays.
void play_bike(const _audio::clip _audio::BIKE_group::*which) {
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->BIKE.*which);
}

void set_water_rate(float rate) {
  levels* lv = S::LVLS.try_get();
  if (eng::particle_system* w = lv ? lv->water_prts.try_get() : nullptr) w->emission_rate = rate;
}

// The corner hint spins once a second over the hero's vehicle, drawn in the plane of the score texts.
void place_hint(NUI_elements& hint, const pool& po) {
  eng::transform& ht = hint.game_object().transform;
  // Negative time makes the spin run backwards, and repeat wraps it into one turn: at 0.25 s, -90
  // becomes 270.
  ht.set_local_euler_angles(vec3(0, 0, mathf::repeat(eng::time::now() * -360, 360)));
  const player* pl = S::PL.try_get();
  const eng::object* bt = pl ? pl->HeroBikeT.try_get() : nullptr;
  const eng::camera* cam = eng::camera::main();
  const eng::object* area = po.addscore.try_get();
  const auto* rect = area ? area->get_component<eng::rect_transform>() : nullptr;
  // If one of these is absent, the hint still spins but keeps its last position.
  if (!bt || !cam || !rect) return;
  const vec3 sp = cam->world_to_screen_point(bt->transform.position() + vec3(0, 1.6f, 0));
  vec3 wp;
  if (rect->screen_point_to_world(eng::vec2(sp.x, sp.y), wp)) ht.set_position(wp);
}

// The road the hero came in on is cleared at the re-base; the piece's child "old_road" draws its last
// stretch (two pieces of the zone's road surface) so it does not vanish from under the view. The road
// comes in along the piece's local -x at a left corner and along its local +z at a right one (a right
// corner is laid turned by -90). Off until the corner is taken: before that it would lie on the real road.
void show_old_road(eng::object& piece, float angle, bool on) {
  eng::transform* t = piece.transform.find("old_road");
  if (!t) return;
  eng::object& o = t->game_object();
  if (on) {
    const levels* lv = S::LVLS.try_get();
    // A negative index would become a huge unsigned value, so the size test below rejects it as
    // well.
    const auto i = lv ? static_cast<std::size_t>(lv->cur_zone_Ground_Mat) : 0;
    if (lv && i < lv->zone_theme.size() && lv->zone_theme[i].road_mesh)
      for (eng::transform* c : t->children())
        if (auto* r = c->game_object().get_component<eng::mesh_renderer>())
          r->set_mesh(lv->zone_theme[i].road_mesh);
    // A border of 6 gives scale 1, so a border of 4.5 gives 0.75.
    const float w = lv ? lv->water_border / 6 : 1;
    t->set_local_scale(vec3(1, 1, w));
    t->set_local_euler_angles(vec3(0, angle > 0 ? 0.0f : 90.0f, 0));
  }
  // In a river zone the stretch stays hidden even when it is asked for.
  o.set_active(on && (!S::LVLS || S::LVLS->cur_zone_type != levels::zones_types::river));
}

}  // namespace

// ---- operations ----

void gr_pointers_turn_ground::reset_this() {
  if (bike* hb = hero_vehicle()) hb->speed_UP = 0;
  const levels* lv = S::LVLS.try_get();
  // Where the zone's theme has no turn surface, the piece keeps the material it already has.
  if (eng::renderer* r = MR_turn_ground.try_get(); r && lv) {
    const auto i = static_cast<std::size_t>(lv->cur_zone_Ground_Mat);
    if (i < lv->zone_theme.size() && lv->zone_theme[i].TurnRoad)
      r->set_shared_material(lv->zone_theme[i].TurnRoad);
  }
  // The piece may have been used before: a turned left true would stop update from taking the
  // corner, and an arrowF above 0 would start the arrow at once.
  show_old_road(game_object(), angle, false);
  turned = false;
  newX = 0;
  arrowF = 0;
  LERP = 0;
}

void gr_pointers_turn_ground::reset_global_pos() {
  pool* po = S::POOL.try_get();
  levels* lv = S::LVLS.try_get();
  if (po) po->clear_pool("turn");
  // With the piece at 5 and the build end at 15, building goes on 10 ahead of the corner.
  const vec3 origin(5, 0, 0);
  if (eng::object* root = S::cam_root.try_get()) root->transform.set_position(origin);
  if (lv) lv->ground_build_x = 15;
  if (my_camera* cam = S::cam_root_s.try_get()) {
    // Both stored points follow the root to the new origin, so neither keeps an x from before the
    // shift.
    cam->CamPos2 = origin;
    cam->CamPos = origin;
  }
  // During a corner the vehicle, shield and hearts are children of the piece, so this one move
  // carries them too.
  game_object().transform.set_position(origin);
  if (lv) lv->water_border_update_x = 0;
  if (lv && lv->visualize_way)
    for (eng::object* o : eng::scene::find_all_with_tag("way")) eng::destroy(o);
  // The strip goes where laying a piece at the new build end would put it (it ends 22.5 ahead of its
  // point): parked far behind, the corner would stand on bare backdrop until the next piece is laid.
  if (po)
    for (const eng::ref<eng::object>* r : {&po->ground, &po->ground_root, &po->waves})
      if (eng::object* o = r->try_get())
        o->transform.set_position(vec3(lv ? lv->ground_build_x - 22.5f : -50, 0, 0));
  // A mission is found only through lv, so the loop may use lv without a test. With the build end
  // at 15 the pads land at x 21, 27, 33 and 39.
  const mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr;
  if (po && m && m->corner_pads())
    for (int k = 1; k <= 4; ++k)
      po->add_short_boost(
          vec3(lv->ground_build_x + 6.0f * static_cast<float>(k), 0, eng::random::range(-3.0f, 3.0f)), false);
}

// ---- the frame ----

void gr_pointers_turn_ground::update() {
  const float dt = eng::time::delta_time();
  const float px = game_object().transform.position().x;
  bike* hb = hero_vehicle();
  if (hb) {
    const float hx = hb->game_object().transform.position().x;
    steer(px, hx);
    // The corner is tried from 5 short of the piece onward, again each frame until take_corner
    // accepts speed and heading.
    if (!turned && px < hx + 5) take_corner();
  }

  // Zero means not started; take_corner sets 0.01 to begin. At 2.5 a second the growth takes about
  // 0.4 s, after which arrowF rests at 1.
  if (arrowF > 0) {
    arrowF = mathf::clamp01(arrowF + 2.5f * dt);
    const float b = tovik::Berp01(arrowF);
    if (eng::object* a = arrow.try_get()) a->transform.set_local_scale(vec3(3 * b));
  }

  // The corner moves the piece; read its x again.
  const float px2 = game_object().transform.position().x;
  // Both x values are read after the cut; the px from the top of the frame no longer matches a
  // vehicle that has been moved.
  if (hb) blend_camera(px2, hb->game_object().transform.position().x);

  const eng::object* root = S::cam_root.try_get();
  // After a cut the piece and the root are both at x 5, so the piece goes off once the root passes
  // 45.
  if (root && px2 < root->transform.position().x - keep_behind) game_object().set_active(false);
}

void gr_pointers_turn_ground::steer(float px, float hx) {
  player* pl = S::PL.try_get();
  bike* hb = hero_vehicle();
  // Works from 10 short of the piece to 5 past it: with px at 100, hx must lie between 90 and 105.
  if (!pl || !hb || !pl->auto_rotation || !(px < hx + 10 && hx < px + 5)) return;
  pool* po = S::POOL.try_get();
  if (NUI_elements* hint = po ? po->turning.try_get() : nullptr; hint && hint->phase > 0)
    place_hint(*hint, *po);
  // Tested after the hint is placed, so the hint still follows a crashed vehicle.
  if (hb->crashed()) return;
  eng::transform& vt = hb->game_object().transform;
  if (hx < px + 3) hb->god_culldown = 0.1f;
  if (!turned) {
    hb->auto_drift = false;
    // More than 4 short of the piece, the diagonals bring z to within 0.5 of the road's axis, and
    // inside that band the heading is left alone. Closer in, the heading becomes -angle / 2, which
    // is -45 for a left corner and is what take_corner asks for.
    if (px > hx + 4) {
      const float z = vt.position().z;
      if (z > 0.5f) hb->movement_angle = 45;
      if (z < -0.5f) hb->movement_angle = -45;
    } else {
      hb->movement_angle = -angle / 2;
    }
    // controlable is cleared just below, so the boost and its sound come once per approach and not
    // on each frame.
    if (pl->controlable) {
      hb->speed_UP = 1;
      play_bike(&_audio::BIKE_group::speed_up);
    }
  }
  // Has to come before the exit test, which gives control back in the same frame.
  pl->controlable = false;
  if (turned) {
    const vec3 p = vt.position();
    // Eases z toward the middle of the road and leaves x and y as they are.
    vt.set_position(mathf::lerp(p, vec3(p.x, p.y, 0), 2 * eng::time::delta_time()));
    if (hx > px + 3) {
      if (po) po->crash_walls_point(vt.position(), 15);
      pl->controlable = true;
      hb->god_culldown = 0.8f;
      hb->culldown_color = eng::color::white();
    }
  }
}

void gr_pointers_turn_ground::take_corner() {
  bike* hb = hero_vehicle();
  player* pl = S::PL.try_get();
  if (!hb || !pl || hb->crashed() || hb->cur_movement_speed <= 1) return;
  // Both the actual and the requested heading must be less than 10 from -angle / 2. For angle 90
  // that means between -55 and -35.
  if (std::fabs(hb->cur_movement_angle + angle / 2) >= 10 || std::fabs(hb->movement_angle + angle / 2) >= 10)
    return;

  pool* po = S::POOL.try_get();
  eng::transform& self = game_object().transform;
  eng::transform& vt = hb->game_object().transform;
  eng::object* shield = pl->Hero_shield.try_get();
  // The hearts move as a group through their common parent, which is reached from the first heart.
  eng::object* first_heart = po && !po->heart_lifes.empty() ? po->heart_lifes.front().try_get() : nullptr;
  eng::object* hearts = first_heart ? first_heart->parent_object() : nullptr;

  // Attached before the turn and the shift, so these objects keep their place relative to the
  // piece through both.
  vt.set_parent(&self);
  if (shield) shield->transform.set_parent(&self);
  if (hearts) hearts->transform.set_parent(&self);
  turned = true;
  // The camera's heading stays within 0 to 360: 270 plus 90 wraps to 0.
  if (my_camera* cam = S::cam_root_s.try_get()) cam->cam_2_angle(mathf::repeat(cam->camera_ang + angle, 360));
  self.set_euler_angles(self.euler_angles() + vec3(0, angle, 0));
  reset_global_pos();
  show_old_road(game_object(), angle, true);
  if (po) po->rebuild_turned_ground();
  eng::transform* pool_t = po ? &po->game_object().transform : nullptr;
  // The vehicle becomes a root object again, while hearts and shield go under the pool; with no
  // pool they become roots as well.
  if (hearts) hearts->transform.set_parent(pool_t);
  vt.set_parent(nullptr);
  if (shield) shield->transform.set_parent(pool_t);

  // Requested, actual and visible headings jump together to the exit diagonal, 45 for angle 90, so
  // none of them eases across from the entry heading.
  hb->movement_angle = angle / 2;
  hb->cur_movement_angle = angle / 2;
  vt.set_euler_angles(vec3(0, angle / 2, 0));
  hb->cur_bike_angle = angle / 2;
  if (pl->auto_rotation && !hb->crashed()) {
    // Just the requested heading swings back to -angle / 2; the actual one starts from the exit
    // diagonal set above.
    hb->movement_angle = -angle / 2;
    play_bike(&_audio::BIKE_group::start);
    hb->auto_drift = true;
  }
  if (hb->Ttype == bike::_Ttype::water)
    for (bike::_boat_wave& w : hb->boat_wave) {
      // The stored wave points are world positions from before the shift, so they are read again
      // and the wave angles are turned to match.
      if (const eng::object* g = w.GO.try_get()) w.POS = g->transform.position();
      w.ang -= angle;
    }
  // Read after the shift: blend_camera measures the way out of the corner from here.
  newX = vt.position().x;
  arrowF = 0.01f;

  // Comes last because next_mission places its ruler at ground_build_x, which the reset has just
  // set to 15. A connector ends with its corner; another mission is told and goes on.
  levels* lv = S::LVLS.try_get();
  if (!lv) return;
  mission* m = levels::mission_of(lv->current_mission);
  if (m && m->is_connector())
    lv->next_mission(false);
  else if (m)
    m->on_corner_taken();
}

void gr_pointers_turn_ground::blend_camera(float px, float hx) {
  if (std::fabs(px - hx) > 10) return;
  bike* hb = hero_vehicle();
  my_camera* cam = S::cam_root_s.try_get();
  if (!hb || !cam) return;
  const float dt = eng::time::delta_time();
  // At a height of 500 or more the weight is frozen, and the last one is still applied below.
  if (hb->game_object().transform.position().y < 500) {
    if (px > hx) hb->hold_trail = 3;
    float a = 0, k = 0;
    if (turned) {
      set_water_rate(150);
      if (hb->cur_movement_speed > 1) {
        // Progress runs from 1 at newX to 0 at 10 past the piece. With px 5 and newX 1 the span is
        // 14, so hx 8 gives 0.5. The zero test avoids a division by zero.
        const float span = px + 10 - newX;
        a = berp.evaluate(span != 0 ? 1 - (hx - newX) / span : 0);
        k = 25 * dt;
      } else {
        // A vehicle that has nearly stopped gets a small fixed weight and a slower approach to it.
        cam->CamPos2 = game_object().transform.position();
        a = 0.025f;
        k = 5 * dt;
      }
    } else {
      set_water_rate(0);
      cam->CamPos2 = game_object().transform.position();
      if (hb->cur_movement_speed > 1) {
        // The distance is scaled to 0..1 over 10 units: 5 away gives 0.5 as input to berp2.
        a = berp.evaluate(berp2.evaluate(0.1f * std::fabs(px - hx)));
      } else {
        // Gives 1 from 3 short of the piece onward and 0.5 at 8 short.
        a = berp.evaluate(1 - mathf::clamp01(0.1f * (px - hx - 3)));
      }
      k = hb->cur_movement_speed > 1 ? 25 * dt : 5 * dt;
    }
    LERP = mathf::lerp(LERP, a, k);
  }
  cam->pos_lerp = LERP;
}

// ---- the hint ----

void gr_pointers_turn_ground::late_update() {
  const player* pl = S::PL.try_get();
  const bike* hb = hero_vehicle();
  pool* po = S::POOL.try_get();
  NUI_elements* hint = po ? po->turning.try_get() : nullptr;
  if (!pl || !hb || !hint || !pl->auto_rotation) return;
  const float px = game_object().transform.position().x;
  const float hx = hb->game_object().transform.position().x;
  // The same stretch as in steer, tested with positions after this frame's moves.
  if (!(px < hx + 10 && hx < px + 5)) return;
  if (!hb->crashed() && hx < px + 3) {
    hint->status = true;
    hint->game_object().set_active(true);
  }
  // Clears the status but leaves the object active.
  if (hb->crashed() || hx > px + 3) hint->status = false;
}

}  // namespace game
