#pragma once
// The run director: the queue of mission templates per zone part, the running mission and the previous
// one, the road state the loader builds from, the zone and its looks, meteors and supply-box pacing, and
// the stored run-start flags.
//
// The director keeps no kind field: the kind of a template or a running mission is the mission component
// it carries (kind_of). The template lists have fixed roles by index (see the list fields); a list shorter
// than a role needs logs once per switch and the role is skipped, so a thin scene still plays.
//
// Index: records / fields / queue operations / tavern and level reset / supply-box counters / helpers
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"

namespace eng {
class material;
class mesh;
class particle_system;
class renderer;
}  // namespace eng

namespace game {

class ground_new;
class mission;
class air_box_2;
class player;

class levels : public eng::component {
 public:
  // ---- records ----
  enum class zones_types { forest = 0, ice = 1, desert = 2, river = 3, hell = 4, air = 5 };

  // One point of the racing line per unit of x.
  struct _way_list {
    float x_cord = 0;
    float z_cord = 0;
    float angle = 0;
  };
  // Way-line generator state.
  struct _way_construct {
    float way_direction = 0;      // z step per unit of x, -1 to 1
    float way_direction_to = 1;   // which way the line turns: -1 or 1
    int way_direction_timer = 0;  // points left before the direction flips
    float way_z = 0;              // z of the last point made
  };
  // The look of one zone type (zone_looks puts it in force and fades between two).
  struct _zone_theme {
    std::shared_ptr<eng::material> TurnRoad;  // the turn piece's road
    std::shared_ptr<eng::material> road;      // shader and properties of ground_decal_material
    std::shared_ptr<eng::material> ground;    // of ground_material
    std::shared_ptr<eng::material> border;    // of border_material
    std::shared_ptr<eng::mesh> border_decor_mesh;
    eng::color water_color = eng::color::white();
    float water_prts_size = 1;
    float water_x_speed = 1;
    eng::color reflect_color = eng::color::white();
    eng::color back_water_top = eng::color::white();
    eng::color back_water_bottom = eng::color::white();
    eng::color dirt_color = eng::color::white();
    // What drifts down over the road ahead (leaves, snow, ash), between two colours; clear: nothing.
    eng::color drift_color = eng::color::clear(), drift_color_alt = eng::color::clear();
    eng::color shadow_color = eng::color::black();
    eng::color wall_obstacle_color = eng::color(0.5f, 0.5f, 0.5f, 0.5f);
    std::shared_ptr<eng::material> skeleton;
    std::shared_ptr<eng::material> forgitive;
    bool lava = false;
    eng::color fog_color = eng::color::white();
    eng::color centr_color = eng::color::white();
    // The strip's and the walls' own meshes, their colours baked in; null keeps what is shown.
    std::shared_ptr<eng::mesh> road_mesh, side_mesh, wall_mesh, rim_plus_mesh, rim_minus_mesh;
    // What the strip's road surface draws with (the ice's lets the mirror copies show); null keeps it.
    std::shared_ptr<eng::material> road_surface;
    // The sky behind the road, faded with the other colours.
    eng::color sky_color = eng::color(0.19f, 0.30f, 0.47f, 1.0f);
  };
  // Plain vocabulary records the scene may fill; no operation consults them.
  struct _enabled_missions {
    bool _04_race = true, _05_train = true, _07_lava = true, _08_combat = true, _10_fly = true;
  };
  struct _enabled_zones {
    bool forest = true, ice = true, desert = true, river = true, hell = true;
  };
  struct _order_missions {
    const eng::prefab* mis1 = nullptr;
    const eng::prefab* mis2 = nullptr;
    const eng::prefab* mis3 = nullptr;
  };

  // ---- fields, in their declared order ----
  float wave_speed = 3;
  eng::anim_curve wave_walk_Curve;
  eng::anim_curve wave_Curve;
  float water_border_new = 6;
  float water_border_old = 6;
  float water_border = 6;
  float water_border_phase = 1;
  float water_border_update_x = 0;
  bool first_GR = false;
  int last_wb_set = 1;
  float set_water_border = 0;  // pending half-width; 0 = none
  eng::anim_curve water_susha_Curve;
  float water_susha = 0;
  float water_susha_from = 0;
  float water_susha_phase = 0;
  float cur_lvl_speed = 5.5f;
  float cur_head_size = 0;
  float xxl_head_timer = 0;
  eng::ref<ground_new> cur_GN;
  float fire_walls_float = 0;
  float walls_from = 0;
  float walls_to = 0;
  // Stored run-start state (the opponent and start_from groups).
  int start_from_race_npc = 0;
  bool start_from_race = false;
  bool start_from_new_npc = false;
  bool start_from_wheel_of_fortune = false;
  bool start_from_flight = false;
  bool start_from_middle = false;  // the next zone part skips its first four entries
  bool start_with_life = false;
  bool flight_bonus_mission = false;
  zones_types cur_zone_type = zones_types::forest;
  float meteor_global = 0;
  float meteor_phase = 0;
  float meteor_speed = 0;
  float meteor_wait_timer = 0;
  float meteor_attak_timer = 0;
  int shield_per_zone = 2;
  int life_per_zone = 3;
  int special_per_zone = 3;
  eng::ref<air_box_2> special_airbox;
  int airbox_ground_culldown = 0;
  eng::ref<eng::object> fog_line;    // interface fog image at the horizon
  eng::ref<eng::object> fog_center;  // and at the centre
  std::vector<eng::ref<eng::component>> _shadow_color;
  float ground_length = 15;
  float ground_update_offset = 10;
  std::shared_ptr<eng::material> reflect_material;
  std::shared_ptr<eng::material> water_prts_material;
  std::shared_ptr<eng::material> water_decal_material;
  std::shared_ptr<eng::material> ground_material;
  std::shared_ptr<eng::material> ground_decal_material;
  std::shared_ptr<eng::material> border_material;
  std::shared_ptr<eng::material> walls_material;
  std::shared_ptr<eng::material> turn_road_material;
  std::shared_ptr<eng::material> water_back_material;
  eng::ref<eng::renderer> water_prts_R;
  eng::ref<eng::particle_system> water_prts;
  int wall_hardness = 0;
  float zone_change_timer = 0;
  std::vector<_way_list> way_list;
  bool visualize_way = false;
  std::vector<_way_construct> WC;
  int way_start_border = 0;
  const eng::prefab* way = nullptr;
  int old_zone_Ground_Mat = 0;
  int cur_zone_Ground_Mat = 0;
  std::vector<_zone_theme> zone_theme;
  std::vector<const eng::prefab*> Load_List;  // queued road-piece templates
  int Load_List_step = -1;
  bool Load_List_fast = false;
  float ground_build_x = -15;  // far end of the built road
  float cur_finished_mission_count = 0;
  eng::ref<eng::object> current_mission;
  eng::ref<eng::object> last_mission;  // switched off, readable until the next switch
  eng::ref<eng::object> _missions;     // parent of the mission objects
  // Roles: [0] the tavern, [4] the race.
  std::vector<const eng::prefab*> all_missions;
  // [0] turns the camera heading by +90 at its corner, [1] by -90.
  std::vector<const eng::prefab*> turn_missions;
  // [0] and [1] alternate in pairs, [2] takes one slot of four, [3] is the bonus.
  std::vector<const eng::prefab*> basic_missions;
  // [0] mid-part boss, [1]/[4]/[2] closing boss of part 1/2/3, [3] last mission of every part.
  std::vector<const eng::prefab*> bosses_missions;
  std::vector<zones_types> zone_queue;  // 15 entries, by running zone-part number
  int bonus_miss_queue = 0;             // stored: route, fugitive and trick missions since the last bonus
  // The mission queue; its head is the running mission's template. Filled in the scene, the first frame
  // starts its head instead of going to the tavern.
  std::vector<const eng::prefab*> missions_order;
  std::vector<eng::ref<eng::object>> start_hierarchy_list;
  _enabled_missions enabled_missions;
  _enabled_zones enabled_zones;
  _order_missions order_missions;

  // ---- queue operations ----
  void next_mission(bool clear);
  void add_missions();
  void add_basic_missions();
  void clear_missions();
  // Queued entries that are not turn connectors.
  int missions_order_count() const;
  void new_crown_action();
  void next_zone();
  void long_boost_update();

  // ---- road ----
  // At creation: the scene's stray "ground" objects go and the run gets private materials.
  void awake() override;
  // Puts a zone's look in force at once and starts the fade of its colours (zone_looks holds the rules).
  void switch_zone_type(zones_types newType);
  // The walls' fire glow, the zone fade, the big-head blend, then one step of the road-piece loader
  // (road_loader holds the steps).
  void update() override;
  // After every update: the road width's fade, the shoreline, the wet sand and the water backdrop.
  void late_update() override;
  void update_waterborder();
  void control_load_list();
  void add_way();
  // Creates the hero and its vehicle with the first piece after a level reset.
  void check_hero();
  void mission_specials();

  // ---- tavern and level reset ----
  void start() override;
  void goto_tavern();
  void clear_levels();
  void clear_hierarchy();

  // ---- supply-box counters ----
  // "shield_per_zone", "life_per_zone", "set_special", "reset", "minus"; anything else does nothing.
  void airbox(std::string_view comand);
  // ---- meteors and supply drops (meteors_and_drops.cpp) ----
  // Every frame, first: the wait, then an attack dropping meteors ahead of the hero at the built piece's rate
  // times the mission's level; only with the hero on its vehicle and the main tutorial done.
  void meteor_controller();
  // A supply box for the piece being built, when a family's counter has run out: announced by the guide,
  // dropped near the far end, the next three pieces skipped and this one's walls ending 7.5 short.
  void add_airbox();

  // ---- helpers ----
  // The mission component a template or a mission object carries, or nullptr (none counts as no kind).
  template <class T>
  static T* kind_of(const eng::prefab* p) {
    return p && p->valid() ? p->prototype().get_component<T>() : nullptr;
  }
  template <class T>
  static T* kind_of(const eng::ref<eng::object>& o) {
    eng::object* obj = o.try_get();
    return obj ? obj->get_component<T>() : nullptr;
  }
  // The mission component of a template or a mission object: what asks the running mission's rules.
  static mission* mission_of(const eng::prefab* p);
  static mission* mission_of(const eng::ref<eng::object>& o);
  // The mission's meteor level, from the run's zone and how much of the queue is left; set at every switch.
  void meteor_level();

 private:
  // The template at a fixed role, or nullptr with a log line when the list is too short.
  static const eng::prefab* role(const std::vector<const eng::prefab*>& list, std::size_t i,
                                 std::string_view list_name);
  const eng::prefab* random_turn();
  void queue(const eng::prefab* p);
  void insert_at(std::size_t i, const eng::prefab* p);
  // The camera heading each special mission needs (train 90/270, general 180, flight 0).
  void collect_turns(const eng::prefab* head, std::vector<const eng::prefab*>& out);
  void bonus_swap();
  void pending_road_width(const eng::prefab* head);
  void start_head();
};

}  // namespace game
