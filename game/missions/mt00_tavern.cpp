#include "game/missions/mt00_tavern.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

// A screen the scene does not hold yet is passed over once, with one line in the log.
void not_built_yet(bool& said, const char* what) {
  if (said) return;
  said = true;
  eng::log::info(std::string("tavern: ") + what + " is not built yet");
}

bool said_lang = false, said_start = false, said_crown = false, said_show = false;

}  // namespace

void mt00_tavern::start() {
  // The tavern lays its start pieces and nothing after them: the road grows once the run has started.
  feed_road = false;
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  if (!lv || !pl) return;
  if (lv->last_mission) menu_start = false;
  if (!menu_start) return;
  mission::start();
  for (int i = 0; i < start_pieces; ++i)
    if (const eng::prefab* p = next_ground()) lv->Load_List.push_back(p);
  // The first run starts silent; the intro brings the music in.
  if (!pl->help.main_game)
    if (_audio* au = S::AU.try_get()) au->MUSIC.play = false;
  // The hero waits in the tavern until the run starts: taps before that neither start nor steer it.
  pl->controlable = false;
  if (NUI_menu* nui = S::NUI.try_get()) nui->elements_close_all();
}

void mt00_tavern::update() {
  if (help_mission_progress >= 1) help_mission();
  if (menu_start && nui_timer < 1) first_screen();
}

void mt00_tavern::first_screen() {
  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  if (!pl || !nui) return;
  const player::_help& h = pl->help;
  if (!h.language && nui_timer == 0) {
    // On the first launch the list opens on the device's language.
    if (localization* loc = S::LOC.try_get()) loc->set_systemLanguage();
    if (!nui->elements.lang.empty())
      nui->open_lang();
    else
      not_built_yet(said_lang, "the language screen");
  }
  const bool language = h.language || nui->elements.lang.empty();
  if (language && !h.main_start && nui_timer == 0) {
    // The first-run start screen starts the intro; without it the tavern starts it itself.
    if (!nui->elements.main_start.empty()) {
      nui->open_main_start();
    } else {
      not_built_yet(said_start, "the first-run start screen");
      help_mission_progress = 1;
    }
  }
  nui_timer = eng::mathf::clamp01(nui_timer + 2 * eng::time::delta_time());
  if (nui_timer >= 1 && language && h.main_start) {
    const levels* lv = S::LVLS.try_get();
    if (!lv || !lv->start_from_new_npc) {
      int owned = 0;
      for (std::size_t i = 0; i < pl->crown_UPG.size(); ++i)
        if (pl->crown_UPG[i].status) owned = static_cast<int>(i) + 1;
      const bool crown_due = !h.crown_screen || (tovik::decod(pl->crown_count) >= owned &&
                                                 owned < static_cast<int>(pl->crown_UPG.size()));
      if (crown_due && !nui->elements.crown_screen.empty()) {
        nui->open_crown_screen();
      } else {
        if (crown_due) not_built_yet(said_crown, "the crown screen");
        nui->auto_open_menu();
      }
    }
    set_enabled(false);
    return;
  }
  if (!language || !h.main_start) nui_timer = 1;
}

void mt00_tavern::help_mission() {
  const float dt = eng::time::unscaled_delta_time();
  old_help_mission_time = help_mission_time;
  help_mission_time += dt;
  if (help_mission_progress < 3 && help_mission_time > 4.2f) help_mission_time = 4.2f;
  const bool tap = eng::input::get_mouse_button_down(0);
  if (help_mission_progress < 3 && tap && help_mission_time < 2) help_mission_time = 2;
  auto at = [this](float T) { return old_help_mission_time <= T && help_mission_time >= T; };
  not_built_yet(said_show, "the first-run intro's show (guide lines, bombardment, grave)");

  player* pl = S::PL.try_get();
  NUI_menu* nui = S::NUI.try_get();
  if (at(4.2f) && tap && help_mission_progress < 3) ++help_mission_progress;
  if (at(9.5f) && pl)
    if (eng::object* v = pl->HeroBikeT.try_get()) v->transform.set_position(eng::vec3(1, 0, -2));
  if (at(10))
    if (_audio* au = S::AU.try_get(); au && au->MUSIC.all_music.size() > 3)
      au->play_music(au->MUSIC.all_music[3], true);
  if (help_mission_time > 13.5f && tap && pl) {
    help_mission_progress = 0;
    pl->leave_tavern();
    if (nui) {
      nui->clear_plane_girl();
      nui->open_game();
    }
  }
}

void mt00_tavern::add_opponent() {
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!lv || !pl || !ic || opponent) return;
  const int i = lv->start_from_race_npc;
  if (i < 0 || i >= static_cast<int>(pl->skins_SHOP.size())) return;
  const eng::prefab* skin = pl->skins_SHOP[static_cast<std::size_t>(i)].GO;
  if (!skin || !ic->transport.bike) return;
  const eng::vec3 at(lv->ground_build_x - 10, 0, -1);
  eng::object* rider = eng::instantiate(*skin, at);
  eng::object* vehicle = eng::instantiate(*ic->transport.bike, at);
  if (!rider || !vehicle) return;
  if (biker* b = rider->get_component<biker>()) b->bike = vehicle;
  vehicle->transform.set_local_scale(eng::vec3(pl->bikers_scale));
  pl->bikers.push_back(player::_bikers{rider, true, 0});
  opponent = rider;
}

void mt00_tavern::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 4.5f;
  lv.water_border_phase = 0.01f;
  lv.water_border_old = 4.5f;
}

float mt00_tavern::camera_lead(const bike* hero_vehicle, float lead) const {
  // The hero held at the start shows more of the road ahead.
  return hero_vehicle && !hero_vehicle->movement_enable ? 4.0f : lead;
}

}  // namespace game
