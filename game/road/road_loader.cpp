#include "game/road/road_loader.h"

// Index: helpers / loader / wall level / way line / hero / mission hook

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/ground_new.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_kiwi.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

// What a piece whose template carried no descriptor builds: a plain piece.
const ground_new& default_piece() {
  static const ground_new d;
  return d;
}

// Base wall level by zone part (rows) and zone (columns; zone 5 and later share the last).
constexpr int wall_table[3][5] = {{0, 1, 2, 2, 3}, {1, 2, 3, 4, 5}, {2, 3, 4, 6, 7}};

bool main_game_done() {
  const player* pl = S::PL.try_get();
  return pl && pl->help.main_game;
}

// Step 3: the walls window, the bonus mission's opening and a pending road width.
void walls_window_and_width(levels& lv, const ground_new& g) {
  lv.walls_from = static_cast<float>(g.walls_from);
  lv.walls_to = static_cast<float>(g.walls_to);
  if (lv.first_GR) {
    lv.walls_from = -7.5f;
    lv.first_GR = false;
  }
  if (mission* m = levels::mission_of(lv.current_mission)) m->on_walls_window(lv);
  if (lv.set_water_border > 0) {
    lv.walls_from = 0;
    lv.water_border_new = lv.set_water_border;
    lv.water_border_update_x = lv.ground_build_x - 15;
  }
  lv.set_water_border = 0;
}

// Step 4: the way line, the edge decals, the supply drop and the piece's special ground.
void way_decals_drop_special(levels& lv, const ground_new& g) {
  road_loader::add_way(lv);
  pool* p = S::POOL.try_get();
  if (g.enable_borders && p) p->border_decal_UPD();
  if (lv.cur_zone_type != levels::zones_types::air && g.enable_airbox && main_game_done()) {
    if (lv.airbox_ground_culldown <= 0) {
      lv.add_airbox();
    } else {
      lv.airbox_ground_culldown -= 1;
    }
  }
  switch (g.ground_type) {
    case ground_new::GR_type::air:
      if (!p) break;
      switch (g._fly_type) {
        case ground_new::air_type::takeoff:
          p->build_takeoff_ground();
          break;
        case ground_new::air_type::landing:
          p->build_landing_ground();
          break;
        case ground_new::air_type::angar_start:
          p->build_angar_start();
          break;
        case ground_new::air_type::in_air:
          p->build_in_air_ground();
          break;
      }
      break;
    case ground_new::GR_type::turn:
      if (p)
        p->build_turn_ground(g.turn_type == ground_new::turn_to::left    ? -1.0f
                             : g.turn_type == ground_new::turn_to::right ? 1.0f
                                                                         : 0.0f);
      break;
    case ground_new::GR_type::trick:
      if (mission* m = levels::mission_of(lv.current_mission)) m->build_piece();
      break;
    case ground_new::GR_type::standart:
      break;
  }
}

// The generator step: 15 points carried on from the state the line ended with.
void extend_way(levels& lv, levels::_way_construct& s, float hi, float lo) {
  for (int i = 0; i < 15; ++i) {
    s.way_direction_timer -= 1;
    if (s.way_direction_timer <= 0) {
      s.way_direction_timer = eng::random::range(3, 8);
      s.way_direction_to += 2;
      if (s.way_direction_to > 1) s.way_direction_to = -1;
    }
    if (s.way_z > hi) s.way_direction_to = -1;
    if (s.way_z < lo) s.way_direction_to = 1;
    if (s.way_direction < s.way_direction_to)
      s.way_direction = eng::mathf::clamp(s.way_direction + 0.75f, -1.0f, 1.0f);
    else if (s.way_direction > s.way_direction_to)
      s.way_direction = eng::mathf::clamp(s.way_direction - 0.75f, -1.0f, 1.0f);
    s.way_z += s.way_direction;
    levels::_way_list pt;
    pt.x_cord = lv.ground_build_x - 15 + static_cast<float>(i);
    pt.z_cord = s.way_z;
    pt.angle = -90 - 45 * s.way_direction;
    lv.way_list.push_back(pt);
    if (lv.visualize_way && lv.way && lv.way->valid())
      eng::instantiate(*lv.way, eng::vec3(pt.x_cord, 0.1f, pt.z_cord),
                       eng::mathf::euler(eng::vec3(0, pt.angle, 0)), nullptr);
  }
}

bool lays_walls(const ground_new& g) {
  return g.ground_type == ground_new::GR_type::standart || g.ground_type == ground_new::GR_type::air;
}

}  // namespace

// ---- loader ----

const ground_new& road_loader::piece(const levels& lv) {
  const ground_new* g = lv.cur_GN.try_get();
  return g ? *g : default_piece();
}

void road_loader::control_load_list(levels& lv) {
  if (lv.Load_List.empty()) return;
  const bool fast = lv.Load_List_fast;
  lv.Load_List_step += 1;
  const int k = lv.Load_List_step;
  auto runs = [&](int step) { return fast || k == step; };

  if (runs(1)) {
    lv.ground_build_x += lv.ground_length;
    ground_new* g = ground_new::of(lv.Load_List.front());
    lv.cur_GN = g;
    lv.meteor_speed = g ? g->meteor_speed : 0.0f;
  }
  pool* p = S::POOL.try_get();
  if (runs(2) && p) p->ground_UPD();
  if (runs(3)) walls_window_and_width(lv, piece(lv));
  if (runs(4)) way_decals_drop_special(lv, piece(lv));
  if (lays_walls(piece(lv))) {
    if (runs(6)) lv.wall_hardness = wall_level(lv);
    if (runs(7) && piece(lv).walls_enable && p) p->walls_UPD(0);
    if (runs(8) && piece(lv).walls_enable && lv.wall_hardness >= 5 && p) p->walls_UPD(1);
  }
  if (runs(10)) check_hero(lv);
  if (runs(11)) mission_specials(lv);
  if (runs(14)) {
    const mission* m = levels::mission_of(lv.current_mission);
    if (!m || !m->keeps_fast_load()) lv.Load_List_fast = false;
    lv.Load_List_step = -1;
    // A reset during the piece may have emptied the list already.
    if (!lv.Load_List.empty()) lv.Load_List.erase(lv.Load_List.begin());
  }
}

// ---- wall level ----

int road_loader::wall_level(const levels& lv) {
  const player* pl = S::PL.try_get();
  const int zone = pl ? tovik::decod(pl->current_zone) : 0;
  const int part = pl ? tovik::decod(pl->current_zone_part) : 0;
  float level = static_cast<float>(lv.wall_hardness);
  if (zone >= 1 && part >= 1 && part <= 3)
    level = static_cast<float>(wall_table[part - 1][zone < 5 ? zone - 1 : 4]);
  const mission* m = levels::mission_of(lv.current_mission);
  const float by_missions = eng::mathf::clamp01(lv.cur_finished_mission_count * 0.34f);
  const float share = m ? m->wall_share(by_missions) : by_missions;
  int n = static_cast<int>(level * share);
  if (m) n = m->wall_count(n);
  if (!main_game_done()) n = 2;
  n += 1;
  // Without a table entry the level builds on the previous piece's and would climb by one a piece; the
  // wall layout has eight slots, so that is as high as it goes.
  return n > wall_slots ? wall_slots : n;
}

// ---- way line ----

void road_loader::add_way(levels& lv) {
  if (lv.WC.empty()) lv.WC.push_back(levels::_way_construct{});
  levels::_way_construct& s = lv.WC.front();
  if (lv.way_list.size() > 30) lv.way_list.erase(lv.way_list.begin(), lv.way_list.begin() + 15);
  lv.way_start_border = std::max(static_cast<int>(lv.ground_build_x) - way_keep, -15);

  const float w = lv.water_border_new;
  float hi = w - 2, lo = 2 - w;
  if (const mission* m = levels::mission_of(lv.current_mission)) m->way_bounds(hi, lo);

  extend_way(lv, s, hi, lo);
}

// ---- hero ----

namespace {

// The vehicle template for the zone look: the rider's own when it has one, else the common one.
const eng::prefab* vehicle_for(int zone_mat, const biker& b) {
  const instance_content* ic = S::IC.try_get();
  if (zone_mat == 3)
    return b.special_transport.water ? b.special_transport.water : (ic ? ic->transport.boat : nullptr);
  if (zone_mat == 5)
    return b.special_transport.air ? b.special_transport.air : (ic ? ic->transport.plane : nullptr);
  return b.special_transport.ground ? b.special_transport.ground : (ic ? ic->transport.bike : nullptr);
}

}  // namespace

void road_loader::check_hero(levels& lv) {
  player* pl = S::PL.try_get();
  if (!pl || pl->Hero) return;
  eng::vec3 p(1, 0, -2);
  if (lv.cur_zone_Ground_Mat == 3) p = eng::vec3(1, -0.5f, -2);
  if (!pl->help.main_start) p = eng::vec3(-10, 0, 0);

  if (!pl->current_skin || !pl->current_skin->valid()) {
    eng::log::error("levels: no rider template is chosen (current_skin); the hero cannot be made");
    return;
  }
  const eng::quat none(1, 0, 0, 0);
  eng::object* rider = eng::instantiate(*pl->current_skin, p, none, nullptr);
  biker* b = rider->get_component<biker>();
  if (!b) {
    eng::log::error("levels: the rider template \"" + pl->current_skin->name() + "\" carries no biker");
    eng::destroy(rider);
    return;
  }

  player::_bikers entry;
  entry.GO = rider;
  entry.crash_timer = 0;
  // Never handed over from an old entry: the former hero is gone, so any entry without a rider (a dead
  // rival's among them) would match, and the new hero would ride computer-steered and invulnerable.
  // reload_hero removes the hero's own entry first; dead entries are swept by the riders' frame step.
  entry.AI = false;
  pl->bikers.push_back(entry);
  pl->Hero = rider;

  const eng::prefab* vt = vehicle_for(lv.cur_zone_Ground_Mat, *b);
  if (!vt || !vt->valid()) {
    eng::log::error("levels: no vehicle template for this zone; the hero stands without one");
    return;
  }
  eng::object* vehicle = eng::instantiate(*vt, p, none, nullptr);
  b->biker_do = biker::_biker_do::ride_bike;
  b->bike = vehicle;
  b->biker2bike();
  pl->update_hero_scripts();
  const float s = pl->bikers_scale * b->b_scale;
  vehicle->transform.set_local_scale(eng::vec3(s, s, s));

  if (!lv.start_from_race && pl->help.main_start)
    if (pool* po = S::POOL.try_get()) po->add_miss_point(eng::vec3(p.x - 1, 0, p.z - 1));
  // The drift loop refresh (switch_drift_loop of _audio) joins here with the vehicle sounds.
}

// ---- mission hook ----

void road_loader::mission_specials(levels& lv) {
  if (mission* m = levels::mission_of(lv.current_mission)) m->on_piece_loaded();
}

}  // namespace game
