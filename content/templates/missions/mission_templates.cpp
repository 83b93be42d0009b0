/*
 * Keeps a table from mission names to prefabs and hands its entries to the director, either as
 * standing lists or as a queue taken from the command line. An entry's builder puts one mission
 * component on a root object and, for nearly all missions, fills in its road pieces and settings.
 * The table is made on the first lookup and is not changed afterwards, so pointers into it stay
 * good. Two lookups read it: one logs and falls back to an empty prefab, the other quietly answers
 * null and also takes the short name mt_turn.
 */
#include "content/templates/missions/mission_templates.h"

#include <map>
#include <memory>
#include <string>

#include "content/templates/missions/tavern_looks.h"
#include "content/templates/road/road_pieces.h"
#include "content/templates/vehicles/rider_templates.h"
#include "engine/anim/anim_curve.h"
#include "engine/core/log.h"
#include "engine/platform/host.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/missions/_mt_test_ground.h"
#include "game/missions/mt00_tavern.h"
#include "game/missions/mt01_route.h"
#include "game/missions/mt02_save_the_fugitives.h"
#include "game/missions/mt03_trick.h"
#include "game/missions/mt04_race.h"
#include "game/missions/mt05_train.h"
#include "game/missions/mt06_bonus.h"
#include "game/missions/mt07_lava.h"
#include "game/missions/mt08_duel.h"
#include "game/missions/mt09_general_skeleton.h"
#include "game/missions/mt10_flight.h"
#include "game/missions/mt_turn.h"
#include "game/road/levels.h"

namespace content {
namespace {

// Makes a builder that adds the component T, then lets set fill its fields, then lets dress add
// scenery to the same root. Both hooks are plain function pointers, so the lambdas passed in can't
// capture anything; they call road_pieces() themselves when the builder runs. Either hook may be
// null and is then skipped.
template <class T>
eng::prefab::builder with(void (*set)(T&) = nullptr, void (*dress)(eng::object&) = nullptr) {
  return [set, dress](eng::object& r) {
    T* m = r.add_component<T>();
    if (set) set(*m);
    if (dress) dress(r);
  };
}

// The table is a function-local static, so it is filled once, on the first call from any of the
// lookups.
const std::map<std::string, std::unique_ptr<eng::prefab>>& all() {
  static const auto table = [] {
    std::map<std::string, std::unique_ptr<eng::prefab>> t;
    // The name serves as both the key and the prefab's own name. Adding a name twice would destroy
    // the earlier prefab and keep the later one.
    auto add = [&t](const char* name, eng::prefab::builder b) {
      t[name] = std::make_unique<eng::prefab>(name, std::move(b));
    };
    add("mt00_tavern", with<game::mt00_tavern>(
                           [](game::mt00_tavern& m) {
                             // The start grounds: open road, no walls, so the hero waits in the clear.
                             const road_piece_set& r = road_pieces();
                             m.GR_start = r.open;
                             m.GR_race_start = r.open;
                             m.GR_start_angar = r.open;
                             m.GR_take_off = r.air_takeoff;
                             m.grounds = {r.open};
                           },
                           build_tavern_house));
    add("mt01_route", with<game::mt01_route>([](game::mt01_route& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land = {r.plain, r.late_walls};
          // The lesson rides on open road: no walls until the lesson turns to them.
          m.education_land = r.open;
        }));
    add("mt02_save_the_fugitives", with<game::mt02_save_the_fugitives>([](game::mt02_save_the_fugitives& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land = {r.plain, r.late_walls};
        }));
    add("mt03_trick", with<game::mt03_trick>([](game::mt03_trick& m) { m.GR_land = road_pieces().trick; }));
    add("mt04_race", with<game::mt04_race>([](game::mt04_race& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land = {r.plain, r.late_walls};
          // The finish ground is open road, so the line and the stand stand in the clear.
          m.GR_land_fin = r.open;
        }));
    add("mt05_train", with<game::mt05_train>([](game::mt05_train& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land_NOwalls = r.open;
          m.GR_land_walls = r.plain;
          // From heading 90 the corner turns left into the behind view (180), from 270 right.
          m.GR_land_turn_L = r.turn_left;
          m.GR_land_turn_R = r.turn_right;
        }));
    add("mt06_bonus", with<game::mt06_bonus>([](game::mt06_bonus& m) { m.GR_land = {road_pieces().plain}; }));
    add("mt07_lava", with<game::mt07_lava>([](game::mt07_lava& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land = {r.plain, r.late_walls};
          // The front far out of sight at depth 0, at the vehicle's tail at 1, over the rider beyond.
          m.lava_progress = eng::anim_curve::from_points({{0, -18}, {0.45f, -8}, {1, -1.2f}, {1.5f, 0.6f}},
                                                         eng::tangent_mode::linear);
        }));
    add("mt08_duel", with<game::mt08_duel>([](game::mt08_duel& m) {
          const road_piece_set& r = road_pieces();
          m.GR_land_walls = r.plain;
          m.GR_land_no_walls = r.open;
          // The mission stores an address here, so the object duel_rival() refers to must outlive
          // the mission.
          m.opponent_skin = &duel_rival();
          m.bomb_wait_speed = 1;
        }));
    add("mt09_general_skeleton", with<game::mt09_general_skeleton>([](game::mt09_general_skeleton& m) {
          // The arena: open road below level 5, the plain road's crash walls from it.
          const road_piece_set& r = road_pieces();
          m.GR_land_start = r.open;
          m.GR_land_nowalls = r.open;
          m.GR_land_walls = r.plain;
        }));
    add("mt10_flight", with<game::mt10_flight>([](game::mt10_flight& m) {
          const road_piece_set& r = road_pieces();
          m.GR_takeoff = r.air_takeoff;
          m.GR_in_air = r.air_in_air;
          m.GR_landing = r.air_landing;
          // After the landing the road opens before the next zone's walls.
          m.GR_after_landing = r.open;
          // The sky panels ease in and out; the downed bomber drops ever faster.
          m.sky_curve = eng::anim_curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
          // A key is time, value, slope in, slope out. The fall starts at slope -0.5, passes -1.2
          // at time 1 with slope -2 on both sides, so there is no kink, and reaches -9 at time 3
          // with slope -5.
          m.fall_phase = eng::anim_curve({{0, 0, 0, -0.5f}, {1, -1.2f, -2, -2}, {3, -9, -5, 0}});
        }));
    // A corner of +90 turns left, one of -90 right.
    add("mt_turn_right", with<game::mt_turn>([](game::mt_turn& m) {
          // The angle and the ground piece go together: change one and the other must follow, or
          // the road drawn won't match the turn.
          m.turn_angle = 90;
          m.GR_Ground = m.GR_Water = road_pieces().turn_left;
        }));
    add("mt_turn_left", with<game::mt_turn>([](game::mt_turn& m) {
          m.turn_angle = -90;
          m.GR_Ground = m.GR_Water = road_pieces().turn_right;
        }));
    // With neither hook given, the component keeps its default fields.
    add("_mt_test_ground", with<game::_mt_test_ground>());
    return t;
  }();
  return table;
}

}  // namespace

// An unknown name gives a reference to one shared empty prefab, so callers can take the address
// without a null check. The name must match a key exactly; mt_turn is not translated here.
const eng::prefab& mission_template(const char* name) {
  static const eng::prefab none;
  auto it = all().find(name);
  if (it == all().end()) {
    eng::log::error(std::string("mission templates: no template ") + name);
    return none;
  }
  return *it->second;
}

const eng::prefab* find_mission_template(std::string_view name) {
  if (name == "mt_turn") name = "mt_turn_right";
  // The map's keys are std::string and its default ordering can't search by string_view, hence the
  // temporary string.
  auto it = all().find(std::string(name));
  return it == all().end() ? nullptr : it->second.get();
}

std::string unknown_mission(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (!find_mission_template(n)) return n;
  return {};
}

// With no missions named, the queue is left as it was. Otherwise it is replaced, keeping the given
// order and any repeats.
void apply_mission_flag(game::levels& lv) {
  const auto& names = eng::host::options().missions;
  if (names.empty()) return;
  lv.missions_order.clear();
  // Unknown names are skipped without a message: mt_turn, nosuch, mt03_trick queues two missions.
  // If no name is known, the queue ends up empty. unknown_mission uses the same lookup, so it can
  // find such a name beforehand.
  for (const std::string& n : names)
    if (const eng::prefab* p = find_mission_template(n)) lv.missions_order.push_back(p);
}

void fill_mission_lists(game::levels& lv) {
  // Takes the address of the table's own prefab. A misspelt name would put the shared empty prefab
  // in a list, not null, and log an error.
  auto t = [](const char* n) { return &mission_template(n); };
  // Despite its name this list leaves out the turns, the bonus and the bosses, which are in the
  // lists below.
  lv.all_missions = {t("mt00_tavern"), t("mt01_route"), t("mt02_save_the_fugitives"), t("mt03_trick"),
                     t("mt04_race")};
  lv.turn_missions = {t("mt_turn_right"), t("mt_turn_left")};
  lv.basic_missions = {t("mt01_route"), t("mt02_save_the_fugitives"), t("mt03_trick"), t("mt06_bonus")};
  lv.bosses_missions = {t("mt07_lava"), t("mt05_train"), t("mt09_general_skeleton"), t("mt10_flight"),
                        t("mt08_duel")};
  using z = game::levels::zones_types;
  // Five zones with three entries in a row for each, which makes the 15 parts.
  lv.zone_queue = {z::forest, z::forest, z::forest, z::ice,   z::ice,  z::ice,  z::desert, z::desert,
                   z::desert, z::river,  z::river,  z::river, z::hell, z::hell, z::hell};
}

}  // namespace content
