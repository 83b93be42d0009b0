#include "content/scenes/test_ground_scene.h"

#include <memory>

#include "content/scenes/main_game_scene.h"
#include "content/templates/missions/mission_templates.h"
#include "content/templates/road/pool_objects.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/missions/_mt_test_ground.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace content {
namespace {

// The test mission lays the registry's plain grounds: the first as its start ground, then all of them
// in turn. Read when the mission is made (the first frame), once the registry is filled.
void fill_test_mission(eng::object& o, int run_zone) {
  auto* m = o.add_component<game::_mt_test_ground>();
  m->run_zone = run_zone;
  const game::instance_content* ic = game::S::IC.try_get();
  if (!ic || ic->grounds.empty()) {
    eng::log::warning("test_ground: the template registry has no grounds; the road stays empty");
    return;
  }
  m->GR_land_start = ic->grounds.front();
  m->GR_water_start = ic->grounds.front();
  for (const eng::prefab* g : ic->grounds)
    if (g) m->Grounds.push_back(g);
}

const eng::prefab& test_mission() {
  static const eng::prefab p("_mt_test_ground", [](eng::object& o) { fill_test_mission(o, 0); });
  return p;
}

// A returning player's run at zone 4: meteor attacks come as on the real road there.
const eng::prefab& meteor_test_mission() {
  static const eng::prefab p("_mt_test_ground", [](eng::object& o) { fill_test_mission(o, 4); });
  return p;
}

}  // namespace

void build_test_ground_scene() { build_test_ground_scene_in(game::levels::zones_types::forest); }

void build_test_ground_scene_in(game::levels::zones_types zone) {
  build_test_ground_with(zone, test_mission());
}

void build_test_ground_with(game::levels::zones_types zone, const eng::prefab& mission) {
  build_main_game_scene();
  // The registry's slots fill when the build closes: read the scene's own reference.
  eng::object* reg = eng::scene::find("_S");
  game::S* s = reg ? reg->get_component<game::S>() : nullptr;
  game::levels* lv = s ? s->ref_LVLS.try_get() : nullptr;
  if (!lv) {
    eng::log::error("test_ground: the main scene has no run director");
    return;
  }
  // The director switches to its zone before the first mission; the hero then rides that zone's vehicle.
  lv->cur_zone_type = zone;
  lv->missions_order = {&mission};
  apply_mission_flag(*lv);
  // Missions live under a scene object of their own, so a level reset (which removes the root objects
  // made during play) keeps the mission that asked for it.
  if (!lv->_missions) lv->_missions = eng::scene::create_object("_missions");
  // What a ride needs and the main scene may not hold yet: the vehicles and the pooled road objects.
  if (game::instance_content* ic = s->ref_IC.try_get(); ic && !ic->transport.bike)
    fill_vehicle_templates(*ic);
  if (game::pool* po = s->ref_POOL.try_get(); po && po->walls.empty()) build_pool_objects(*po);
}

void register_test_ground_scene() {
  eng::scene_manager::register_scene("test_ground", build_test_ground_scene);
  eng::scene_manager::register_scene("test_river",
                                     [] { build_test_ground_scene_in(game::levels::zones_types::river); });
  eng::scene_manager::register_scene("test_air",
                                     [] { build_test_ground_scene_in(game::levels::zones_types::air); });
  eng::scene_manager::register_scene("test_ice",
                                     [] { build_test_ground_scene_in(game::levels::zones_types::ice); });
  eng::scene_manager::register_scene("test_desert",
                                     [] { build_test_ground_scene_in(game::levels::zones_types::desert); });
  eng::scene_manager::register_scene("test_hell",
                                     [] { build_test_ground_scene_in(game::levels::zones_types::hell); });
  eng::scene_manager::register_scene("test_meteors", [] {
    build_test_ground_with(game::levels::zones_types::desert, meteor_test_mission());
  });
}

}  // namespace content
