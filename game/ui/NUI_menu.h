#pragma once
// The interface controller: the 26 named element lists, every screen opener and closer, the first-screen
// choice, game time (easing, pause, slow motion, the resume countdown), the back key, the guide
// character's lines and erasing all progress. There is no screen variable: a screen is whichever lists
// are shown, and the back key reads marker elements to tell where it is.
//
// Frame step order: back key, resume countdown, time scale, multi-touch, the guide.
//
// Index: element lists / fields / guide character / openers / time and pause / erase-all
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

  static constexpr std::size_t list_count = 26;

  // ---- game time (the target scale, the applied one, slow motion, pause) ----
  float time_scale = 1;
  float time_scaleGO = 1;
  // A lesson that runs the game's clock itself (the route's turning lesson) puts its scale here while it
  // runs, negative otherwise; the screen controller applies it in its own step, so the one write of the
  // frame's time scale comes from one place whatever order the components run in.
  float held_time_scale = -1;
  float slomo_timer = 0;         // above 0: slow motion; falls 0.5 per unscaled second
  eng::ref<eng::object> NUI_GO;  // root of the whole interface
  eng::ref<eng::object> shop;    // root of the rider shop
  eng::ref<eng::object> lang;    // root of the language screen
  // Labels showing the crown count (the beaten general writes item 1).
  std::vector<eng::ref<eng::component>> crown_counters;
  bool pause = false;
  float pause_timer = 0.1f;  // resume countdown, unscaled seconds; running while above -0.25
  _elements elements;
  std::string old_element;  // where the exit dialog returns: "game", "pause", "main_menu" or empty

  // ---- guide character ----
  eng::ref<NUI_kiwi> kiwi;
  bool promo_showen = false;  // the promotion was considered in this application run
  int promo_shows = 0;        // scene default; the stored "promo_shows" replaces it
  _plane_girl_mode plane_girl_mode = _plane_girl_mode::online_message;
  float plane_girl_timer = 0;
  std::vector<std::string> plane_girl_string;  // lines still to say
  eng::ref<get_string> plane_girl_text;

  // Shows the first key at once and keeps the rest; an empty list only sets mode, mood and timer.
  void call_plane_girl(std::vector<std::string> keys, _plane_girl_mode mode, NUI_kiwi::_Atype mood);
  void call_plane_girl_str(const std::string& key, _plane_girl_mode mode, NUI_kiwi::_Atype mood);
  // The guide's short line as a supply box is thrown down: one of three, drawn.
  void say_airbox_thrown();
  void clear_plane_girl();
  // The next queued line, the bubble popping again from half size.
  void plane_girl_next_string();
  // The rider shop's help controls.
  void plane_girl_skin_crown_help();
  void plane_girl_skin_help();

  // ---- lists by name (tools, the bot and tests) ----
  static const std::array<const char*, list_count>& list_names();
  std::array<const element_list*, list_count> all_lists() const;
  // Whether any element of the list is wanted shown with its object on.
  static bool list_shown(const element_list& list);
  // Element i of the list is wanted shown (status true) with its object on.
  static bool item_showing(const element_list& list, std::size_t i);

  // ---- openers ----
  // Fog line on, the photo card hidden and every element under an active object hidden.
  void elements_close_all();
  void auto_close_menu() { elements_close_all(); }
  // Close all, then switch each element's object on and show it.
  void open_elements(const element_list& list);
  void close_elements(const element_list& list);
  // The shop's and the language screen's roots off.
  void close_menu();
  void open_game();
  void open_life_screen();
  void open_dead_screen();
  // Every element of the run-end lists off at once.
  void close_dead_screen();
  void open_crown_screen();
  void open_lang();
  void auto_open_menu();
  void open_promo();
  void open_rate_menu1();
  void open_rate_menu2();
  void open_exit_game();
  // True quits; false returns to the screen the dialog remembered.
  void exit_game(bool _exit);
  void open_shop();
  void close_shop();
  void close_btn();
  void open_main_start();
  void open_credits();
  void open_airbox();
  void open_how2play();
  void journal_next();
  void journal_prew();
  void open_pause_confirm();
  // The journal's and credits' back control: to the pause menu during a run, else the main menu.
  void journal_close();
  // The run-end screen's tap-to-continue: back to the tavern.
  void dead_screen_tap();
  void open_clear_all_saves();

  // ---- time and pause ----
  void pause_game();
  void unpause_game();

  // ---- erase-all (bound to the erase confirmation) ----
  // Progression and settings back to a first launch's, every stored key deleted, back to the tavern,
  // every group stored again.
  void clear_all_saves();

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  static void show(NUI_elements* e);
  void control_back_key();
  void control_pause_timer();
  void control_time_scale();
  void control_multiTouch();
  void control_plane_girl();
  void stop_hero_vehicle();
  void show_item(const element_list& list, std::size_t i);
  void hide_item(const element_list& list, std::size_t i);
  bool current_mission_is_race() const;
};

}  // namespace game
