/*
 * Applies the looks in zone_theme to the run's materials, meshes, particles and camera.
 * switch_zone_type changes materials, meshes and active objects at once and sets
 * zone_change_timer; frame counts that timer down and blends colours from the old look to the new
 * one. update_waterborder runs its own countdown for the road width and derives the shoreline, wet
 * sand and backdrop from it. The countdowns live in levels, the scene objects come from the pool,
 * and a missing object or material skips just its own step.
 */
#include "game/road/zone_looks.h"

// Index: helpers / switching / every frame / road width

#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_graphic.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/ice_scroll.h"
#include "game/road/pool.h"
#include "game/road/shadow_color.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::color;
using eng::mathf;
using eng::vec3;

using zt = levels::zones_types;

// An index outside the list, negative ones included since the cast makes them huge, falls back to
// entry 0; null comes back just for an empty list.
const levels::_zone_theme* theme(const levels& lv, int i) {
  if (lv.zone_theme.empty()) return nullptr;
  const std::size_t n = lv.zone_theme.size();
  return &lv.zone_theme[static_cast<std::size_t>(i) < n ? static_cast<std::size_t>(i) : 0];
}

color blend(color a, color b, float f) {
  return color(mathf::lerp(a.r, b.r, f), mathf::lerp(a.g, b.g, f), mathf::lerp(a.b, b.b, f),
               mathf::lerp(a.a, b.a, f));
}

// The shader and then all properties of a look's material, in a private copy of the run's own.
void take(std::shared_ptr<eng::material>& mine, const std::shared_ptr<eng::material>& from) {
  if (!mine || !from) return;
  // The copy is a new material object, so a renderer holding the old pointer keeps the old look
  // until it is given this one, as switch_zone_type does for the ground.
  mine = std::make_shared<eng::material>(*from);
}

void set_meshes(eng::object* holder, const std::shared_ptr<eng::mesh>& m) {
  if (!holder || !m) return;
  for (eng::transform* c : holder->transform.children())
    if (auto* r = c->game_object().get_component<eng::mesh_renderer>()) r->set_mesh(m);
}

eng::object* named_child(eng::object* o, const char* name) {
  if (!o) return nullptr;
  for (eng::transform* c : o->transform.children())
    if (c->game_object().name == name) return &c->game_object();
  return nullptr;
}

void place(const eng::ref<eng::object>& r, vec3 local) {
  if (eng::object* o = r.try_get()) o->transform.set_local_position(local);
}

void set_parent_on(const eng::ref<eng::object>& r, bool on) {
  if (eng::object* o = r.try_get())
    if (eng::object* parent = o->parent_object()) parent->set_active(on);
}

void tint_image(const eng::ref<eng::object>& r, color c) {
  if (eng::object* o = r.try_get())
    if (auto* g = o->get_component<eng::ui_graphic>()) g->set_color(c);
}

}  // namespace

// ---- switching ----

void zone_looks::apply_meshes(pool& p, const levels::_zone_theme& T) {
  eng::object* strip = p.ground_root.try_get();
  set_meshes(named_child(strip, "road"), T.road_mesh);
  if (eng::object* road = named_child(strip, "road"); road && T.road_surface)
    for (eng::transform* c : road->transform.children())
      if (auto* r = c->game_object().get_component<eng::mesh_renderer>())
        r->set_shared_material(T.road_surface);
  set_meshes(named_child(strip, "ground_side"), T.side_mesh);
  for (const eng::ref<eng::object>& w : p.walls)
    if (eng::object* o = w.try_get(); o && T.wall_mesh)
      if (auto* r = o->get_component<eng::mesh_renderer>()) r->set_mesh(T.wall_mesh);
  // Even slots of the ring draw the +z rim, odd ones the -z rim; the look is the decal's first child.
  for (std::size_t i = 0; i < p.border_decals.size(); ++i) {
    eng::object* d = p.border_decals[i].try_get();
    const std::shared_ptr<eng::mesh>& m = i % 2 == 0 ? T.rim_plus_mesh : T.rim_minus_mesh;
    if (!d || !m || d->transform.child_count() == 0) continue;
    if (auto* r = d->transform.child(0)->game_object().get_component<eng::mesh_renderer>()) r->set_mesh(m);
  }
}

void zone_looks::switch_zone_type(levels& lv, levels::zones_types newType) {
  lv.cur_zone_type = newType;
  const int t = static_cast<int>(newType);
  // Types 1 to 5 index their own look; any other value, such as 0 or 6, takes look 0.
  lv.cur_zone_Ground_Mat = t >= 1 && t <= 5 ? t : 0;
  // frame takes 0.5 a second off this, so 1 lasts 2 seconds and 0.01 lasts 0.02.
  lv.zone_change_timer = lv.Load_List_fast ? 0.01f : 1.0f;
  const levels::_zone_theme* T = theme(lv, lv.cur_zone_Ground_Mat);
  if (!T) return;
  pool* p = S::POOL.try_get();

  take(lv.ground_material, T->ground);
  if (p && lv.ground_material)
    if (eng::object* gr = p->ground_root.try_get())
      if (auto* r = gr->get_component<eng::renderer>()) r->set_shared_material(lv.ground_material);
  take(lv.ground_decal_material, T->road);
  take(lv.border_material, T->border);
  // The tint is stored doubled, so a component of 0.5 becomes 1; walls_crash reads this same
  // property for its debris.
  if (lv.walls_material) lv.walls_material->set_color("_TintColor", 2.0f * T->wall_obstacle_color);
  if (p) {
    p->switch_border_decor_mesh(T->border_decor_mesh);
    apply_meshes(*p, *T);
  }

  const bool river = newType == zt::river;
  const float b = lv.water_border;
  if (p) {
    if (eng::object* strip = p->ground_root.try_get())
      if (auto* scroll = strip->get_component<ice_scroll>()) scroll->set_enabled(newType == zt::ice);
    if (eng::object* sand = p->desert_sand.try_get()) sand->set_active(newType == zt::desert);
    // The two waves trade sides on the river: with b 6, waveL sits at 6 in other zones and at -6
    // here. update_waterborder repeats this rule and must keep the same signs.
    place(p->waveL, vec3(0, 0, river ? -b : b));
    place(p->waveR, vec3(0, 0, river ? b : -b));
    set_parent_on(p->wave_border_L, river);
    set_parent_on(p->wave_border_R, river);
    // On the river the boat floats on open water between the shores: the strip and its road are off.
    for (const eng::ref<eng::object>* r : {&p->ground, &p->ground_root})
      if (eng::object* o = r->try_get()) o->set_active(!river);
  }
  // i stays put after an erase, because the next entry has moved into that slot; stepping on would
  // skip it.
  for (std::size_t i = 0; i < lv._shadow_color.size();)
    if (!lv._shadow_color[i].try_get())
      lv._shadow_color.erase(lv._shadow_color.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  for (const eng::ref<eng::component>& c : lv._shadow_color)
    if (auto* sc = dynamic_cast<shadow_color*>(c.try_get())) sc->set_color();
  if (p)
    if (eng::particle_system* dirt = p->bike_dirt.try_get())
      dirt->start_color = eng::min_max_color(T->dirt_color);
  if (eng::particle_system* drift = p ? p->drift.try_get() : nullptr) {
    drift->start_color = eng::min_max_color(T->drift_color, T->drift_color_alt);
    drift->game_object().set_active(T->drift_color.a > 0 || T->drift_color_alt.a > 0);
  }
}

// ---- every frame ----

void zone_looks::frame(levels& lv, float dt) {
  pool* p = S::POOL.try_get();

  // The walls glow while the fireball burns.
  const eng::object* fire = p ? p->fire_speedUP.try_get() : nullptr;
  // The fireball's intensity (offset above 0.5) is read here once its effect has a component; until
  // then, switched on is burning.
  const bool burning = fire && fire->active_self();
  // Climbs to 1 in a second of burning and falls back as fast; crash_this in walls_crash counts
  // walls as glowing from 0.25, a quarter second in.
  lv.fire_walls_float = mathf::clamp01(lv.fire_walls_float + (burning ? dt : -dt));
  if (lv.walls_material) lv.walls_material->set_float("_Outline", lv.fire_walls_float * 0.025f);

  if (lv.zone_change_timer > 0) {
    // Clamping makes the last step land on exactly 0, so f ends at 1 and the new look's values are
    // reached in full before the branch below closes the fade.
    const float t = mathf::clamp01(lv.zone_change_timer - 0.5f * dt);
    lv.zone_change_timer = t;
    const levels::_zone_theme* O = theme(lv, lv.old_zone_Ground_Mat);
    const levels::_zone_theme* N = theme(lv, lv.cur_zone_Ground_Mat);
    if (O && N) {
      const float f = 1 - t;
      if (p)
        for (const eng::ref<eng::object>& r : p->LAVA) {
          eng::object* strip = r.try_get();
          if (!strip) continue;
          // a is the z at the end of the fade and bz at its start, since t runs from 1 to 0.
          // Entering lava slides the strip from -25 to -5, through -15 at t 0.5.
          const float a = N->lava ? -5.0f : -25.0f;
          const float bz = N->lava ? -25.0f : (O->lava ? -5.0f : -25.0f);
          strip->transform.set_local_position(vec3(0, -1.39f, mathf::lerp(a, bz, t)));
          // Order matters: outside hell and air the strip goes off, then a look with lava turns it
          // on again.
          if (lv.cur_zone_type != zt::hell && lv.cur_zone_type != zt::air) strip->set_active(false);
          if (N->lava) strip->set_active(true);
          if (t == 1 && !N->lava) strip->set_active(false);
        }
      tint_image(lv.fog_line, blend(O->fog_color, N->fog_color, f));
      tint_image(lv.fog_center, blend(O->centr_color, N->centr_color, f));
      if (lv.reflect_material) lv.reflect_material->set_color(blend(O->reflect_color, N->reflect_color, f));
      if (lv.water_prts_material) lv.water_prts_material->set_color(blend(O->water_color, N->water_color, f));
      if (lv.water_back_material) {
        lv.water_back_material->set_color("_TopColor", blend(O->back_water_top, N->back_water_top, f));
        lv.water_back_material->set_color("_BottomColor",
                                          blend(O->back_water_bottom, N->back_water_bottom, f));
      }
      if (eng::particle_system* w = lv.water_prts.try_get()) {
        w->start_speed = eng::min_max(mathf::lerp(O->water_x_speed, N->water_x_speed, f));
        w->start_size = eng::min_max(mathf::lerp(O->water_prts_size, N->water_prts_size, f));
      }
      if (eng::camera* cam = eng::camera::main())
        cam->background_color = blend(O->sky_color, N->sky_color, f);
    }
  } else {
    // The old look catches up once the timer is at 0. A switch during a fade leaves it alone, so
    // the restarted fade begins from the look that was last fully in.
    lv.old_zone_Ground_Mat = lv.cur_zone_Ground_Mat;
  }

  if (lv.xxl_head_timer > 0) {
    lv.xxl_head_timer -= dt;
    lv.cur_head_size = mathf::clamp01(lv.cur_head_size + 5 * dt);
  } else {
    lv.cur_head_size = mathf::clamp01(lv.cur_head_size - 5 * dt);
  }
}

// ---- road width ----

void zone_looks::update_waterborder(levels& lv, float dt, float game_time) {
  const player* pl = S::PL.try_get();
  const eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  // A new width waits until the hero has passed water_border_update_x and no fade is running; the
  // width at that moment is kept as the fade's start.
  if (hero && lv.water_border_new != lv.water_border && lv.water_border_phase == 0 &&
      hero->transform.position().x > lv.water_border_update_x) {
    lv.water_border_phase = 1;
    lv.water_border_old = lv.water_border;
  }
  pool* p = S::POOL.try_get();
  const bool river = lv.cur_zone_type == zt::river;
  if (lv.water_border_phase > 0) {
    lv.water_border_phase = mathf::clamp01(lv.water_border_phase - 0.5f * dt);
    // Phase falls from 1 to 0 in 2 seconds. The curve has to give 0 at phase 0, or the width
    // misses water_border_new and the test above starts another fade.
    lv.water_border = mathf::lerp(lv.water_border_new, lv.water_border_old,
                                  lv.wave_walk_Curve.evaluate(lv.water_border_phase));
    const float b = lv.water_border;
    if (p) {
      place(p->waveL, vec3(0, 0, river ? -b : b));
      place(p->waveR, vec3(0, 0, river ? b : -b));
      if (eng::object* g = p->ground.try_get()) g->transform.set_local_scale(vec3(55, 2 * b, 1));
    }
  }

  // v is the strip's z scale, with 6 units of half-width to a scale of 1: width 6 and wave 0.3
  // give 1.05. Time wraps once per wave_speed, so time 10 at a wave_speed of 4 reads the curve at
  // 0.5.
  const float v = (lv.water_border + lv.wave_Curve.evaluate(mathf::repeat(game_time / lv.wave_speed, 1))) / 6;
  // The wet line restarts from the present shoreline when it would lie beyond it or when its last
  // run of about 2.9 seconds is over.
  if (lv.water_susha > v || lv.water_susha_phase == 0) {
    lv.water_susha_from = v;
    lv.water_susha_phase = 1;
  }
  lv.water_susha_phase = mathf::clamp01(lv.water_susha_phase - 0.35f * dt);
  lv.water_susha = mathf::lerp(v, lv.water_susha_from, lv.water_susha_Curve.evaluate(lv.water_susha_phase));

  if (!p) return;
  if (eng::object* gr = p->ground_root.try_get()) gr->transform.set_local_scale(vec3(1, 1, v));
  if (lv.ground_material) lv.ground_material->set_float("_WaterBorder", 6 * lv.water_susha);
  if (river) {
    place(p->wave_border_L, vec3(0, 0, lv.water_border - 6 * v));
    place(p->wave_border_R, vec3(0, 0, lv.water_border - 6 * v));
  }
  if (eng::object* back = p->water_back.try_get()) {
    // The reset comes first because the next step moves relative to the current position; without
    // it the backdrop would drift further every frame.
    back->transform.set_local_position(vec3(0));
    const my_camera* cam = S::cam_root_s.try_get();
    if (cam) back->transform.set_position(back->transform.position() - 250.0f * cam->wiev_vec);
  }
}

}  // namespace game
