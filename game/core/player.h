#pragma once
// The one player object: the persistent progression (coded counters, owned riders, crown upgrades,
// the heroism ladder, the checkpoint, tutorial flags, settings, the rate prompt), the developer flags,
// and during a run the hero's references, its hearts and the riders on the road.
//
// Counters marked "coded" hold tovik::cod(value) from creation on (the scene sets them plain); show,
// compare or combine them only after tovik::decod.
//
// Index: nested records / fields / progression operations / riders on the road / tap and frame /
// hearts, shield and respawn / run start and checkpoints / settings and rate prompt
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/event_list.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
class texture2d;
}  // namespace eng

namespace game {

class bike;
class biker;
class NUI_skin_promo;

class player : public eng::component {
 public:
  // ---- nested records ----
  struct _rate {
    bool rated = false;  // this application version was rated
    int rate_wait = 0;   // run-end screens counted toward the prompt
    int rate_wait_max = 2;
    bool later = false;
    bool rate_offer = false;  // the prompt was offered in this application run; not stored
  };

  // Tutorial and help flags; each is stored under its own name (see fields()).
  struct _help {
    bool language = false;
    bool first_education_finished = false;
    bool main_start = false;
    // The main tutorial is done: scoring, the extra heart and the special run starts depend on it.
    bool main_game = false;
    bool mt08_first_bdp = false;
    bool mt08_warning = false;
    bool mt09_first_start = false;
    bool mt10_first = false;
    bool mt01_first = false;
    bool mt01_drift = false;
    bool crown_screen = false;
    bool mt09_sword = false;
    bool airbox = false;
    bool king = false;
    bool king_foot = false;
    bool speed_up = false;
    bool mt05_take_she = false;
    bool wof = false;
    bool crown_screen_all_crowns = false;
    bool first_start_ignor_load = false;  // a save exists
    bool train_gaz_help = false;
    bool first_shot_place = false;
    bool first_shot_attack = false;
    bool first_ice_drift = false;

    struct field {
      std::string_view key;
      bool _help::*flag;
    };
    // Every flag with its stored key, in the order the help group is written.
    static const std::array<field, 24>& fields();
  };

  struct _upgrades {
    bool gun = false;
    bool megabomb = false;
    bool lifeX2 = false;
    bool roulette = false;
    bool shield_speed_up = false;
    bool lifeX3 = false;
    bool cur_megabomb = false;  // a megabomb is in force for this run
  };

  enum class _CPtype { flight = 0, middle = 1 };

  // Run statistics, coded.
  struct _cur_stat {
    int skulls;
    int stars;
    int good;
    int bad;
    _cur_stat();
  };

  struct _heroism {
    int score_need = 0;  // total score that fills this step
    int score4add = 0;   // progress one rewarded progress advert adds
  };

  struct _skin_promo {
    std::string name;
    std::shared_ptr<eng::texture2d> sprite;
    std::string android_link;
  };

  struct _skin {
    // The rider's template; its name is the rider's stored key.
    const eng::prefab* GO = nullptr;
    // The shop's preview of the rider: a standing model, its riding switched off.
    const eng::prefab* shop_skin_GO = nullptr;
    int crowns = 0;       // price in crowns, and the crowns needed before it can be raced
    bool status = false;  // owned
    _skin_promo promo;
    bool android_enable = true;
  };

  struct _crown_UPG {
    // An object whose name is the upgrade's stored key ("01upd_gun" ... "06upd_lifeX3").
    eng::ref<eng::object> GO;
    bool status = false;  // unlocked
  };

  // One rider on the road.
  struct _bikers {
    eng::ref<eng::object> GO;
    bool AI = false;
    float crash_timer = 0;
  };

  // ---- fields ----
  int request_event = 1;
  eng::event_list<> requested_event;
  bool new_skins_enable = false;
  // What game_version_text shows ("V " and the application version), set at creation.
  std::string game_version;
  _rate rate;
  _help help;
  int score_lvl = 1;             // coded
  int crown_count = 0;           // coded
  int total_score = 0;           // coded
  int current_score = 0;         // coded
  int max_score = 0;             // coded
  int current_zone = 1;          // coded; the plain 1 means not yet set
  int current_zone_part = 1;     // coded; the plain 1 means not yet set
  int checkpoint_zone = 1;       // coded
  int checkpoint_zone_part = 1;  // coded
  bool press = false;            // the frame's tap; press_release clears it at frame_order::last
  float flight_checkpoint_timer = 0;
  _CPtype check_checkpoint_type = _CPtype::flight;
  _upgrades upgrades;
  _cur_stat cur_stat;
  // Developer flags. The constructor turns the cheats on for development scenes; the released scene
  // switches every one of them off.
  bool temp_hotkeys = false;
  bool temp_infinity_lifes = true;
  bool temp_infinity_gun = true;
  bool temp_infinity_shield = true;
  bool temp_x10_score = true;
  bool temp_pause_debug = false;
  bool enable_sound = false;
  bool enable_music = false;
  bool auto_rotation = true;
  bool full_resolution = true;
  eng::vec2 default_resolution{0, 0};
  bool extra_life = false;
  bool extra_life_used = false;
  eng::anim_curve plane_landing;
  float bikers_scale = 0.9f;
  const eng::prefab* current_skin = nullptr;
  eng::ref<eng::object> Hero;
  eng::ref<eng::object> HeroBikeT;  // the hero's vehicle, for its transform
  float hero_get_woman = 0;
  float hero_get_woman_phase = 0;
  eng::ref<eng::object> Hero_shield;
  eng::ref<biker> Hero_biker;
  eng::ref<bike> Hero_bike;
  float Hero_shield_active = 0;
  int hero_max_life = 3;
  std::vector<eng::ref<eng::object>> hero_lifes;
  std::vector<_bikers> bikers;
  bool controlable = true;
  std::vector<_heroism> heroism;
  // The scene's rider list; from creation on the shop list, filtered and ordered by price.
  std::vector<_skin> skins_SHOP;
  std::vector<_crown_UPG> crown_UPG;
  eng::ref<eng::object> boom_arrow;
  eng::ref<eng::object> shot_target;
  eng::ref<NUI_skin_promo> skin_promo;

  // ---- progression operations ----
  void awake() override;

  int get_lvl_general();
  int get_lvl_plane();
  int get_lvl_train();
  int get_lvl_duel();
  // Index of the current heroism step, never negative (0 also when the ladder is empty: test it).
  int get_cur_heroism_score() const;
  // The shop needs one owned rider (the hero is built from an owned one and the heroism step counts
  // them): when none is, the first becomes owned, with a log line. Returns whether it changed anything.
  bool keep_one_rider_owned();
  void check_new_skins_enable();
  void get_race_opponent();
  void set_upgrades();
  void reset_cur_upgrades();

  // ---- riders on the road ----
  // B is a rider object or its vehicle object; the first live entry that matches is changed.
  void set_AI(eng::object* B, bool set_to);
  void switch_biker_AI(eng::object* B, bool ai);
  // A mission's rival (the tavern's race rival, the duel's): the rider made from skin at `at` (0.5 lower on
  // the river), seated on its vehicle for the current ground kind (its own special transport, else the
  // registry's), scaled by bikers_scale, and entered in bikers as computer-steered. nullptr when the rider
  // cannot be made; a rider without a vehicle template stands.
  eng::object* add_rival(const eng::prefab& skin, eng::vec3 at);
  bool get_AI(eng::object* B) const;
  void update_hero_scripts();
  void reload_hero();
  void player_to_bike();
  void control_hero();
  // Down timers and the screens they open, rival steering, riders left behind (every frame).
  void control_bikers();

  // ---- tap and frame ----
  // The one tap of the game: turn, first start, or spend a heart on the life screen.
  void player_action();
  void press_this();
  // One slot, run by the next frame step: a second call before then replaces the first.
  void set_requested_event(std::function<void()> action);
  void update() override;
  // Clears the one-frame tap flag once every update has seen it.

  // ---- hearts, shield and respawn ----
  enum class hit_result { ignored, protected_hit, heart_lost, wrecked };
  // What differs between hazards in the one hit rule. The default is the plain rule: the hit flash at the
  // vehicle + (0.2, 0.5, 0) on a lost heart, the wreck with the vehicle's own velocity. "The heart path" of
  // a hazard's own extras is a protected_hit or heart_lost result.
  struct hit_variant {
    enum class flash_when { heart_lost, never, below_half };
    bool skip_god = false;                      // a vehicle carrying god is left alone
    flash_when flash = flash_when::heart_lost;  // below_half: when god_culldown was under 0.5, on a wreck too
    bool flash_on_wreck = false;
    bool has_wreck_vel = false;  // wreck with wreck_vel instead of the vehicle's own velocity
    eng::vec3 wreck_vel{0.0f};
    bool has_flash_at = false;  // the flash at flash_at instead of at the vehicle
    eng::vec3 flash_at{0.0f};
    bool in_hand = false;  // invulnerability dropped first and no wreck test: it always costs or wrecks
    bool burn = false;     // the rider catches fire before the rule

    // Shells of the enemy bomber, air bombs, meteors, the general's foot: the plain rule.
    static hit_variant plain() { return {}; }
    // A road wall met by the front ray: the flash also shows on the wreck.
    static hit_variant wall();
    // A wall's trigger touched at `at`: the flash there, on a lost heart and on the wreck.
    static hit_variant wall_contact(eng::vec3 at);
    // A flying bomb reaching the hero; blow_from is the bomb's position.
    static hit_variant flying_bomb(eng::vec3 blow_from, const bike& vehicle);
    // A bomb that goes off in the hand at an attack place.
    static hit_variant bomb_in_hand();
    // The general's sword (in its own update or through the legs); the wave adds its push to the wreck.
    static hit_variant sword();
    static hit_variant sword_wave(const bike& vehicle, bool from_left);
    // A train car's body.
    static hit_variant train_car();
    // Lava: the caller shows its own flash on every contact before the rule.
    static hit_variant lava();
    // A bullet hole: the caller flashes at the hole after every hit.
    static hit_variant bullet_hole();
    // A zone obstacle (tree, sand tower, fish, lava hole, ice spike) meeting the hero: the plain rule, its
    // god flag not asked (a rival's is: zone obstacles leave a god rival alone).
    static hit_variant obstacle() { return {}; }
  };
  // The one hit rule every hazard applies to a vehicle (see hit_result): with hearts (the hero) or while
  // invulnerable a hit costs a heart unless invulnerable and leaves 0.3..1 of invulnerability; otherwise
  // the vehicle is wrecked. A wrecked vehicle is ignored. flash shows the pool's hit flash on a lost heart.
  hit_result hit_rule(bike& vehicle, bool flash = true);
  hit_result hit_rule(bike& vehicle, const hit_variant& how);
  void destroy_life();
  void control_hero_lives();
  void Control_shield();
  void crash_restart(eng::object* _biker, bool shield_on);
  void add_extra_life();
  void no_extra_life();
  void restart_race4ad();
  // The hero is down: its object or vehicle switched off, or the rider thrown.
  bool hero_down() const;

  // ---- run start and checkpoints ----
  void leave_tavern();
  void leave_tavern_go();
  // The plain start's steps: the moment photo, the hero's vehicle set off, control given, the camera on
  // the hero, the run's first mission. The wheel of fortune runs them once it has stopped.
  void ride_off();
  void set_checkpoint();
  void check_checkpoint_timer();
  void fin_education();
  void repeat_education();

  // ---- settings and rate prompt ----
  // Before the first frame (after the stored-settings load, which runs earlier): takes the screen size
  // as the full resolution, applies and re-stores the settings, puts the run at the checkpoint when no
  // zone was set yet, and hides the bomb arrow.
  void start() override;
  // Applies the settings (switch looks, corner walls, resolution, music mute) and stores the sets group.
  void set_sets();
  void change_sound();
  void change_music();
  void change_autorotation();
  void change_full_resolution();
  // Around adverts: silence in memory only, then back to the stored values. Neither stores anything.
  void mute_game();
  void unmute_game();
  // The rate prompt's buttons: "yes1", "no1" (first question), "later", "no2", "yes2" (second one).
  void Rate_btn(std::string_view btn_command);
  // The game's own store page, opened by "yes2": build configuration (BRAK_STORE_PAGE), never a stored
  // setting, so erasing the player's progress cannot lose it.
  std::string store_page = BRAK_STORE_PAGE;

 private:
  int mission_level();
  bool rider_down(const _bikers& b) const;
  _bikers* entry_of(const eng::object* B);
  const _bikers* entry_of(const eng::object* B) const;
  void steer_rival(_bikers& b);
  void spend_heart_and_restart();
  void heart_follow();

  // Which of the hero's down screens this wreck has opened: each opens once per wreck, and a rule
  // that could not fire when its time came (no heart yet, the shield running) still fires later.
  bool hero_life_screen_opened_ = false;
  bool hero_dead_rule_done_ = false;
};

}  // namespace game
