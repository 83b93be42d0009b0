#pragma once
// The interface controller: the 26 named element lists, the screen openers, the guide character's
// lines, the game time fields and erasing all progress. A screen is whichever lists are shown.
// What stands here is what the game core and the run already call; the easing of game time, pause and
// the back key, the guide's timing, the promotion and the remaining openers are completed with the menus.
//
// Index: element lists / fields / guide character / openers / erase-all
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/NUI_kiwi.h"

namespace eng {
class object;
}

namespace game {

class NUI_elements;
class get_string;

class NUI_menu : public eng::component {
 public:
  using element_list = std::vector<eng::ref<NUI_elements>>;

  // The element lists, filled in the scene. Indices with a fixed role are named where they are used.
  struct _elements {
    element_list main, bar, shop, pause, game, dead, life, take_crown, plane_girl, lvl_upgrades, lvl_progress,
        crown_screen, wheel_of_fortune, indicators, ene_lifes, lang, main_start, credits, airbox, how2play,
        pause_confirm, rate_menu, clear_all_saves, exit_game, promo, race_restart4ad;
  };

  enum class _plane_girl_mode {
    online_message = 0,     // 4 s a line
    new_skin_chalange = 1,  // waits for a touch
    online_hold = 2,        // until cleared
    online_short = 3,       // 1.5 s a line
    online_midle = 4,       // 2.75 s a line
  };

  // ---- game time (the target scale, the applied one, slow motion, pause) ----
  float time_scale = 1;
  float time_scaleGO = 1;
  float slomo_timer = 0;
  eng::ref<eng::object> NUI_GO;
  eng::ref<eng::object> shop;  // root of the rider shop
  eng::ref<eng::object> lang;  // root of the language screen
  bool pause = false;
  float pause_timer = 0;
  _elements elements;
  std::string old_element;

  // ---- guide character ----
  eng::ref<NUI_kiwi> kiwi;
  _plane_girl_mode plane_girl_mode = _plane_girl_mode::online_message;
  float plane_girl_timer = 0;
  std::vector<std::string> plane_girl_string;  // lines still to say
  eng::ref<get_string> plane_girl_text;

  // Shows the first key at once and keeps the rest; an empty list only sets mode, mood and timer.
  void call_plane_girl(std::vector<std::string> keys, _plane_girl_mode mode, NUI_kiwi::_Atype mood);
  void call_plane_girl_str(const std::string& key, _plane_girl_mode mode, NUI_kiwi::_Atype mood);
  void clear_plane_girl();

  // ---- openers ----
  // Fog line on and every element under an active object hidden.
  void elements_close_all();
  // Close all, then switch each element's object on and show it.
  void open_elements(const element_list& list);
  void close_elements(const element_list& list);
  void open_game();
  void open_life_screen();
  void open_dead_screen();
  void open_crown_screen();
  void open_lang();
  void auto_open_menu();
  void open_rate_menu1();
  void open_rate_menu2();
  void close_shop();

  // ---- erase-all (bound to the erase confirmation) ----
  // Progression and settings back to a first launch's, every stored key deleted, back to the tavern,
  // every group stored again.
  void clear_all_saves();

 private:
  static void show(NUI_elements* e);
  std::array<const element_list*, 26> all_lists() const;
  void show_item(const element_list& list, std::size_t i);
  void hide_item(const element_list& list, std::size_t i);
  bool current_mission_is_race() const;
};

}  // namespace game
