#include "content/scenes/main_game_scene.h"

#include <string>

#include "content/scenes/main_interface.h"
#include "content/scenes/ride_controls.h"
#include "content/sounds/sound_groups.h"
#include "content/templates/combat/combat_looks.h"
#include "content/templates/combat/duel_looks.h"
#include "content/templates/combat/flight_looks.h"
#include "content/templates/combat/fugitive_looks.h"
#include "content/templates/core/progression.h"
#include "content/templates/missions/lava_looks.h"
#include "content/templates/missions/mission_templates.h"
#include "content/templates/missions/train_looks.h"
#include "content/templates/road/pool_objects.h"
#include "content/templates/road/road_pieces.h"
#include "content/templates/road/roadside_looks.h"
#include "content/templates/road/zone_themes.h"
#include "content/templates/ui/help_aids.h"
#include "content/templates/vehicles/photo_world.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/platform/host.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/hardness_sets.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/set_fps.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/Leaderboards.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/rewarded_events.h"
#include "game/ui/zone_lable.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace content {
namespace {

template <class T>
T* central(const char* name, eng::object* parent = nullptr) {
  return eng::scene::create_object(name, parent)->add_component<T>();
}

}  // namespace

void build_main_game_scene() {
  eng::object* registry = eng::scene::create_object("_S");
  auto* s = registry->add_component<game::S>();

  s->ref_LVLS = central<game::levels>("levels");
  // The missions' parent is a scene object, so a level reset (which removes the root objects made during
  // play) keeps the mission that asked for it.
  s->ref_LVLS->_missions = eng::scene::create_object("_missions");

  auto* pl = central<game::player>("player");
  fill_player(*pl, *eng::scene::create_object("crown_upgrades", &pl->game_object()));
  add_play_controls(pl->game_object(), autoplay_requested());
  s->ref_PL = pl;

  s->ref_NUI = central<game::NUI_menu>("NUI");
  s->ref_SHOP = central<game::NUI_shop>("shop");
  s->ref_IC = central<game::instance_content>("instance_content");
  fill_road_pieces(*s->ref_IC.try_get());
  fill_vehicle_templates(*s->ref_IC.try_get());
  fill_train_templates(*s->ref_IC.try_get());
  s->ref_HS = central<game::hardness_sets>("hardness_sets");

  // The camera rig: the root follows the hero; the camera sits behind it.
  build_camera_rig(*s);

  s->ref_POOL = central<game::pool>("pool");
  build_pool_objects(*s->ref_POOL.try_get());
  build_sky_panels(*s->ref_POOL.try_get(), s->ref_cam_root.try_get());
  build_desert_sand(*s->ref_POOL.try_get(), *s->ref_cam_go.try_get());
  build_world_help_aids(*s->ref_POOL.try_get());
  build_lava_glow();
  pl->Hero_shield = build_hero_shield(*s->ref_POOL.try_get());
  // Under the pool, like the shield: the level reset keeps it.
  pl->boom_arrow = build_boom_arrow(&s->ref_POOL.try_get()->game_object());
  pl->shot_target = build_shot_sight(&s->ref_POOL.try_get()->game_object());
  fill_mission_lists(*s->ref_LVLS.try_get());
  apply_mission_flag(*s->ref_LVLS.try_get());
  fill_zone_themes(*s->ref_LVLS.try_get());
  fill_figure_materials(*s->ref_LVLS.try_get());
  s->ref_ZL = central<game::zone_lable>("zone_lable");
  s->ref_AU = build_audio(s->ref_POOL.try_get());

  auto* loc = central<game::localization>("localization");
  loc->all = {"lang/english", "lang/russian"};
  s->ref_LOC = loc;

  auto* pc = central<game::photocam>("photocam");
  build_photo(*pc, *s->ref_POOL.try_get());
  s->ref_PC = pc;
  auto* lb = central<game::Leaderboards>("Leaderboards");
  lb->leaderboardID_android = "best_score";  // configuration: the board's identifier
  s->ref_LB = lb;
  s->ref_SL = central<game::_save_load>("save_load");
  s->ref_ANAL = central<game::analytic>("analytic");
  auto* ads = central<game::ads_conrtoller>("ads");
  ads->game_id = "brakmoor-desktop";  // configuration: the game's identifier at the advert service
  s->ref_ADS = ads;
  // The offers and what their results are bound to, with the word each binding passes.
  auto* rew = ads->game_object().add_component<game::rewarded_events>();
  ads->RewardedStartEvent.add_listener([rew] { rew->RewardedStartEvent(); });
  ads->RewardedEndEvent.add_listener([rew] { rew->RewardedEndEvent(); });
  auto offer = [&](const char* name, void (game::rewarded_events::*h)(std::string_view)) {
    game::ads_conrtoller::_rewardeds o;
    o.name = name;
    o.if_finished.add_listener([rew, h] { (rew->*h)("Finished"); });
    o.other_events.if_skipped.add_listener([rew, h] { (rew->*h)("Skipped"); });
    ads->rewardeds.push_back(std::move(o));
  };
  offer("extra_life", &game::rewarded_events::get_extralife_result);
  offer("restart_race", &game::rewarded_events::restart_race4ad_result);
  offer("progress", &game::rewarded_events::get_progress_result);

  central<game::set_fps>("fps");
  // A gift at the start of the road: a crate that comes down with a gun as the hero rides out. It belongs
  // to the scene, so it waits there run after run until the hero takes it.
  build_weapon_crate(nullptr, eng::vec3(30, 0, 0), &gun_template());
  build_main_interface(*s);
  // Only a developer start shows the pause's developer button, turns the developer keys on and builds
  // the panel and the log overlay; a plain start keeps the released values (every developer aid off).
  if (eng::host::options().dev) {
    pl->temp_pause_debug = true;
    pl->temp_hotkeys = true;
    build_developer_tools(*s);
  }
}

void register_main_game_scene() {
  eng::scene_manager::register_scene("main_game_scene", build_main_game_scene);
}

}  // namespace content
