#pragma once
// The one scene-wide store of reusable objects: road dressing, effects, pickups and props, attack places,
// interface aids and the large single actors. Every object is placed in the scene beforehand; the pool
// wakes, moves and parks them and never destroys them (the one exception is a vehicle trail made from the
// template and left behind without a parent, which a clear removes; the pool's own trails go back to it).
//
// Four ways to take an object:
//   ring        the counter advances first (wrapping) and the slot at the new counter is used: the oldest
//               object is reused whatever it is doing. The first use after start-up is slot 1.
//   first-free  the first switched-off object of the array; none free means nothing happens (parachutes
//               alone fall back to a new one made from the template registry).
//   single      one object moved and shown; a second request moves it again.
//   burst       one particle system moved to the point and asked to emit; earlier particles live on.
//
// Fields whose component is not built yet hold the object (marked "object until ..."): the pool only
// switches, moves and parks them, and the class's own task narrows the type. The pads, the strip, the
// hearts, the parachutes and the fireball are kept as objects too, their component asked when the pool
// wakes one (speed_up, speed_up_long, heart_life, parasuit, fire_speed_up): a scene may fill them with
// plain objects, which the pool then only switches and moves.
//
// Index: records / fields / taking objects (helpers) / clear and hide / spawners
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh;
class object;
class particle_system;
class prefab;
class animation;
class audio_source;
class renderer;
}  // namespace eng

namespace game {

class NUI_elements;
class npc_skeleton;
class npc_scared;
class bomb_drop_place;
class bomb;
class shot_place;
class bang;
class train_bullet_hole;
class coin;
class air_box_2;
class mt09_general;
class mt04_tribuna;
class angar;
class plane_enemy;
class miss_point_flag;
class NUI_help_arrow;
class NUI_journal_special;
class gr_pointers_turn_ground;

class pool : public eng::component {
 public:
  // ---- records ----
  enum class _border_type { close = 0, open = 1, random = 2, coast = 3, help_start = 4 };

  // One pooled box of each content kind.
  struct _airbox {
    eng::ref<air_box_2> life, xxl, miss_point, shop, weapon, shield, fireball, shield_SUP, megabomb;
    std::array<eng::ref<air_box_2>, 9> all() const {
      return {life, xxl, miss_point, shop, weapon, shield, fireball, shield_SUP, megabomb};
    }
  };

  struct _bang_decor {
    eng::ref<eng::object> b_go;
    eng::ref<eng::particle_system> light, minibang, parts, spheres;
  };

  struct _obstacles {
    std::vector<eng::ref<eng::object>> GO;
  };

  // Parking places: road objects far behind the start, the long strip, the giant and released
  // parachutes just behind it.
  static constexpr eng::vec3 park_road{-500, 0, 0};
  static constexpr eng::vec3 park_near{-50, 0, 0};
  // Coins wrap after slot 14 whatever the array holds.
  static constexpr int coin_ring = 15;

  // ---- fields (scene set) ----
  eng::ref<eng::particle_system> mini_decals;
  std::vector<eng::ref<eng::object>> border_decals;
  int border_decals_cur = 0;
  std::vector<eng::ref<eng::object>> border_decor_mf;  // object until the mesh filter lands
  std::vector<eng::ref<eng::object>> Rocks;
  int cur_Rock = 0;
  _border_type border_type = _border_type::close;
  std::vector<_obstacles> obstacles;  // indexed by zone type
  bool obstacle_skip = false;
  std::vector<eng::ref<eng::object>> tramplins_x100;
  int cur_trump_x100 = 0;
  std::vector<eng::ref<eng::object>> tramplins_x150;
  int cur_trump_x150 = 0;
  std::vector<eng::ref<npc_skeleton>> skeleton;
  std::vector<eng::ref<game::npc_scared>> npc_scared;
  int cur_scared = 0;
  eng::ref<NUI_elements> helix;
  eng::ref<NUI_elements> turning;
  eng::ref<eng::object> temp_block_screen;
  eng::ref<NUI_elements> finger_el;
  eng::ref<NUI_journal_special> finger_sc;
  eng::ref<eng::object> help_maincontrol;
  eng::ref<eng::object> long_boost;                // carries speed_up_long
  std::vector<eng::ref<eng::object>> short_boost;  // each carries speed_up
  std::vector<eng::ref<eng::object>> heart_lifes;  // each carries heart_life
  eng::ref<eng::object> ground_txt;
  eng::ref<miss_point_flag> miss_point;
  std::vector<eng::ref<gr_pointers_turn_ground>> gr_turn;
  int gr_turn_Q = 0;
  int cur_short_boost = 0;
  std::vector<eng::ref<bomb_drop_place>> B_drop_place;
  int cur_B_drop_place = 0;
  std::vector<eng::ref<bomb>> bombs;
  int cur_bomb = 0;
  eng::ref<shot_place> S_place;
  eng::ref<eng::object> fire_speedUP;  // carries fire_speed_up
  std::vector<eng::ref<eng::object>> fire_spheres;
  int cur_fire_spheres = 0;
  eng::ref<eng::object> shield_restart;
  eng::ref<eng::object> plane_shot_root;
  std::vector<eng::ref<eng::object>> plane_shot_trail;
  int cur_plane_shot_trail = 0;
  eng::ref<eng::particle_system> air_bombs;
  eng::ref<eng::particle_system> meteors;
  eng::ref<eng::particle_system> kiwi_rockets;
  eng::ref<eng::particle_system> meteors_target;
  eng::ref<eng::renderer> circle_progress_mat;
  std::vector<eng::ref<eng::object>> LAVA;
  eng::ref<NUI_help_arrow> help_arrow;
  eng::ref<eng::particle_system> ice_drift_trail;
  eng::ref<eng::particle_system> speed_wind_trails;
  std::vector<eng::ref<bang>> bangs;
  _bang_decor bang_decor;
  int cur_bang = 0;
  std::vector<eng::ref<eng::object>> hit_obstacles;
  int cur_hitObst = 0;
  std::vector<eng::ref<train_bullet_hole>> train_bullet_holes;
  int cur_tbh = 0;
  eng::ref<eng::object> plane_shadow;
  eng::ref<eng::particle_system> minus_heart;
  eng::ref<eng::particle_system> hit_coin;
  eng::ref<eng::particle_system> hearts;
  eng::anim_curve addscore_scale;
  eng::ref<eng::object> addscore;                // parent of the score texts on show
  eng::ref<eng::object> addscore_pool;           // parent of the idle ones
  std::vector<eng::ref<eng::object>> addscoreT;  // objects until the interface text lands
  int addscore_cur = 0;
  eng::ref<eng::particle_system> bike_dirt;
  // Leaves, snow or ash drifting down at the road's build end (its holder keeps there, gbx); the zone
  // switch gives it the zone's drift colours and switches it off where nothing drifts.
  eng::ref<eng::particle_system> drift;
  eng::ref<eng::particle_system> burning;
  eng::ref<eng::particle_system> skeleton_bones;
  eng::ref<eng::object> GunTrail;
  std::vector<eng::ref<eng::object>> splashes;
  int current_splash = 0;
  std::vector<eng::ref<game::coin>> _Coin;
  int cur_coin = 0;
  // Crash walls; each is named "wall" before the first frame (that name is how others tell a wall).
  std::vector<eng::ref<eng::object>> walls;
  int cur_wall = 0;
  float walls_invert = 1;
  float ground_offset = 0;
  eng::ref<eng::object> ground_root;
  eng::ref<eng::object> ground;
  eng::ref<eng::object> waves;
  eng::ref<eng::object> waveL, waveR;
  eng::ref<eng::object> wave_border_L, wave_border_R;
  eng::ref<eng::object> water_back;
  bool old_ground_enable = true;
  _airbox airbox;
  std::vector<eng::ref<eng::object>> parasuits;  // each carries parasuit
  std::vector<eng::ref<air_box_2>> _airbox_bonus;
  eng::ref<eng::object> parasuits_root;
  eng::ref<eng::object> help_BM_grave;
  eng::ref<eng::animation> help_BM_grave_anim;
  eng::ref<eng::renderer> help_BM_grave_screen;
  eng::ref<eng::object> help_BM_grave_dead;
  eng::ref<eng::object> race_mission_flag;
  eng::ref<eng::object> lava_mission_lavaGO;
  eng::ref<mt09_general> general;
  eng::ref<angar> flight_mission_angar;
  // The floating mine the in-air pieces carry, and the ones laid so far (a clear or a later piece sweeps
  // away those left behind).
  const eng::prefab* air_mine = nullptr;
  // A piece of debris a collapsing wall throws (it carries garbage; child 0 the shard that spins).
  const eng::prefab* garbage = nullptr;
  std::vector<eng::ref<eng::object>> air_mines;
  std::vector<eng::ref<eng::object>> shops;
  eng::ref<eng::object> race_start_line;
  eng::ref<eng::object> ene_plane;
  eng::ref<plane_enemy> ene_plane_S;
  eng::ref<eng::particle_system> falling_woman;
  eng::ref<eng::object> skyL, skyR;
  eng::ref<eng::object> tribune;
  eng::ref<mt04_tribuna> mt_tribune;  // the stand's supporters
  eng::ref<eng::object> gbx_mission_ruller;
  // The desert's drifting sand before the camera (desert_scroll): the zone switch shows it in the desert
  // only.
  eng::ref<eng::object> desert_sand;
  eng::ref<eng::object> bridge;
  std::vector<eng::ref<eng::audio_source>> audio_src;
  int cur_audio_src = 0;
  // The tyre trails (each with wheel_trail and a trail renderer), first-free, and the holder of those
  // let go or idle: a detached trail stays under it, so a level reset never takes it for a run's object.
  std::vector<eng::ref<eng::object>> wheel_trails;
  eng::ref<eng::object> wheel_trails_root;

  // ---- taking objects ----
  // Advances a ring counter over `length` slots and returns the new slot; -1 (counter untouched) for an
  // empty ring, so a scene that forgot to fill one logs nothing per frame and places nothing.
  static int ring_next(int& counter, int length);
  // First switched-off object of a list, or nullptr.
  static eng::object* first_free(const std::vector<eng::ref<eng::object>>& list);
  // Switches an object off and on again, so that its own enable-time set-up runs.
  static void off_on(eng::object* o);
  // Moves a particle system to p and emits n particles.
  static void burst(eng::particle_system* ps, eng::vec3 p, int n);

  // ---- clear and hide ----
  // "turn" keeps the turn piece being taken (within 10 of the camera root's x).
  void clear_pool(std::string_view special);
  void hide_maincontrol();
  void hide_finger();
  void hide_all_bomb_drop_place();
  void hide_walls_point(eng::vec3 pos, float range);
  void hide_score();

  void start() override;

  // ---- road dressing (road_dressing holds the rules) ----
  void ground_UPD();
  void border_decal_UPD();
  void switch_border_decor_mesh(const std::shared_ptr<eng::mesh>& m);
  void walls_UPD(int mod);
  eng::object* add_wall(eng::vec3 point);
  eng::object* add_obstacle(eng::vec3 point);
  void crash_walls_point(eng::vec3 point, float range);
  void crash_ene_point(eng::vec3 point, float range);

  // ---- special grounds (special_grounds holds the rules) ----
  int old_queue_special(int length, float x);
  // side -1 a left corner, +1 a right one, 0 a cross (nothing).
  void build_turn_ground(float side);
  void rebuild_turned_ground();
  void build_takeoff_ground();
  void build_landing_ground();
  void build_angar_start();
  void build_in_air_ground();
  void add_bridge(eng::vec3 p, float angle);
  eng::object* add_tramplin_x100(eng::vec3 p, float ang);
  eng::object* add_tramplin_x150(eng::vec3 p, float ang);

  // ---- spawners: effects ----
  eng::object* add_bang(eng::vec3 point, bool decor, bool megabang);
  eng::object* add_hit_obstacle(eng::vec3 point);
  void add_splash(eng::vec3 point);
  void add_fire_sphere(eng::vec3 point);
  void add_minus_heart(eng::vec3 point);
  void add_hearts(eng::vec3 point);
  void add_hit_coin(eng::vec3 point);
  void add_burning(eng::vec3 point);
  void add_bike_dirt(eng::vec3 point);
  // Plays a kill-combo clip, then `rate` bones fly.
  void add_skeleton_bones(eng::vec3 point, int rate);
  void add_ice_drift_trail(eng::vec3 point);
  // The meteor 30 above the point and its marker on the point, drawn toward the viewer.
  void add_meteor(eng::vec3 point);
  void add_kiwi_rockets(eng::vec3 point);
  // dist 0: the bomb's particle starts still; otherwise with dist +- 5.
  void add_airbomb(eng::vec3 point, float dist);
  // A woman falls: one more bad deed of the run, and one more missed by the flight.
  void add_falling_woman(eng::vec3 point);
  // Off-on, then placed with the gun's world Euler angles.
  void add_plane_shot_trail(eng::vec3 point, eng::vec3 angles);
  // A small explosion for show: walls within 3 collapse, the bursts fly, one count toward the frame's
  // explosion sound; it hurts no enemy.
  void add_bang_decor(eng::vec3 point);
  // A bullet hole with dirt in the zone's colour; one within 0.5 of the hero hits it.
  void add_train_bullet_holes(eng::vec3 point);
  eng::audio_source* GetAudioSource();
  // A free tyre trail put at `at` on the wheel, its ribbon empty; nullptr when all are in use.
  eng::object* take_wheel_trail(eng::object& wheel, eng::vec3 at);
  // The wheel lets the trail go: it stays where it is under the holder and fades out there.
  void let_go_wheel_trail(eng::object& trail);
  // Back to the pool: switched off under the holder.
  void park_wheel_trail(eng::object* trail);

  // ---- spawners: pickups, props and attack places ----
  void add_coin(eng::vec3 point, bool gold);
  void add_short_boost(eng::vec3 point, bool speed_down);
  // Switches short boost pads off: with "near_hero" those less than 15 ahead of the hero's vehicle or
  // behind it (the pads farther on stay), otherwise all.
  void clear_short_boost(std::string_view which);
  // The plane's shadow at `at` (drawn toward the viewer), turned to angle, with its fly-over sound; a
  // shadow already on is left alone.
  void add_plane_shadow(eng::vec3 at, float angle);
  // Shows a floating score text of the given size under `addscore`; the text animates itself back to
  // the idle holder. A scene without texts says once that they are not built yet.
  void add_addscore(const std::string& text, int size);
  // The tutorial finger shown, the drift gesture instead of the tap when drift is set.
  void show_finger(bool drift);
  // The help arrow put at the point (plus offset) until the hero passes it; with a parent it follows that
  // object instead.
  void get_help_arrow(eng::vec3 point, eng::vec3 offset, eng::object* parent);
  void add_rock(eng::vec3 point, float width, float height);
  eng::object* add_bomb(eng::vec3 point, bool megabomb);
  void add_bomb_drop_place(eng::vec3 point, float angle);
  game::npc_scared* add_npc_scared();
  eng::object* add_life(eng::vec3 point);
  eng::object* get_parasuit();
  void clear_parasuit(eng::object* chute);
  // A point whose x is below 1 means "the build end, on the centre line".
  void add_long_bost(eng::vec3 point, float direction);
  void add_miss_point(eng::vec3 point);
  void add_S_place(eng::vec3 point, eng::object* target);
  void get_airbox(air_box_2* box, eng::vec3 point, bool landed);

 private:
  // The view offset that draws an effect in front of what it marks (the camera's backward vector).
  eng::vec3 view_back() const;
};

}  // namespace game
