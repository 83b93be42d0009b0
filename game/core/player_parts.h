#pragma once
// What the player's sources share (player.cpp, player_riders.cpp, player_tap.cpp, player_hearts.cpp,
// player_run_start.cpp, player_settings.cpp): small reads of the registry's menus and missions. Only
// those sources include it.
#include <cstddef>

#include "engine/core/mathf.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/heart_life.h"

namespace game::player_parts {

inline void turn_sound(const bike& v) {
  if (_audio* au = S::AU.try_get()) au->play_rnd(v.instability > 0 ? au->BIKE.oil : au->BIKE.turn_moto);
}

// Bursts a heart; one without its component is switched off, which returns it to the pool.
inline void kill_heart(eng::object* h) {
  if (!h) return;
  if (heart_life* l = h->get_component<heart_life>())
    l->Kill();
  else
    h->set_active(false);
}

inline bool shown(const NUI_menu::element_list& list, std::size_t i) {
  if (i >= list.size()) return false;
  const NUI_elements* e = list[i].try_get();
  return e && e->status && e->game_object().active_self();
}

inline bool life_screen_element(std::size_t i) {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && shown(nui->elements.life, i);
}

inline bool dead_screen_shown() {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && shown(nui->elements.dead, 1);
}

inline bool paused() {
  const NUI_menu* nui = S::NUI.try_get();
  return nui && nui->pause;
}

// The running mission, whose rules the respawn and the hearts ask.
inline const mission* running_mission() {
  const levels* lv = S::LVLS.try_get();
  return lv ? levels::mission_of(lv->current_mission) : nullptr;
}

inline bool named_wall(const eng::raycast_hit& h) {
  const eng::object* o = h.object.try_get();
  return o && o->name == "wall";
}

inline float first_child_scale(const eng::object* heart) {
  if (!heart || heart->child_count() == 0) return 0;
  return heart->child(0)->local_scale().x;
}

}  // namespace game::player_parts
