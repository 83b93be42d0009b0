/*
 * Builds a fixed set of road-piece prefabs, each a recipe that adds one ground_new and sets just
 * the fields that matter for that piece; the rest keep the component's defaults. The first call to
 * road_pieces() makes them all and later calls return the same set, so its pointers stay valid.
 * fill_road_pieces() goes through that call too, so neither has to run first.
 */
#include "content/templates/road/road_pieces.h"

#include <functional>

#include "engine/scene/object.h"
#include "game/core/instance_content.h"
#include "game/road/ground_new.h"

namespace content {
namespace {

using game::ground_new;

// The callback holds its own copy of set, so it still works after this call has returned.
const eng::prefab* piece(const char* name, std::function<void(ground_new&)> set) {
  // Templates live as long as the program; scenes reload around them.
  return new eng::prefab(name, [set](eng::object& o) { set(*o.add_component<ground_new>()); });
}

}  // namespace

const road_piece_set& road_pieces() {
  static const road_piece_set s = [] {
    road_piece_set r{};
    // Meteors rain on the open road pieces (at the mission's meteor level, nothing in the first zones).
    r.plain = piece("ground_plain", [](ground_new& g) { g.meteor_speed = 1; });
    r.open = piece("ground_open", [](ground_new& g) {
      g.walls_enable = false;
      g.enable_airbox = false;
      g.meteor_speed = 1.5f;
    });
    r.late_walls = piece("ground_late_walls", [](ground_new& g) {
      g.walls_from = -7;
      g.meteor_speed = 1;
    });
    r.no_ground = piece("ground_gap", [](ground_new& g) {
      g.ground_enable = false;
      g.walls_enable = false;
      g.enable_borders = false;
    });
    auto turn = [](ground_new::turn_to t) {
      return [t](ground_new& g) {
        g.ground_type = ground_new::GR_type::turn;
        g.turn_type = t;
        g.enable_airbox = false;
      };
    };
    r.turn_left = piece("ground_turn_left", turn(ground_new::turn_to::left));
    r.turn_right = piece("ground_turn_right", turn(ground_new::turn_to::right));
    r.turn_cross = piece("ground_turn_cross", turn(ground_new::turn_to::cross));
    r.trick = piece("ground_trick", [](ground_new& g) { g.ground_type = ground_new::GR_type::trick; });
    // Ground and borders follow from t alone, while walls are passed in: air(in_air, true) gives
    // walls with no ground or borders, air(takeoff, false) gives ground and borders with no walls.
    auto air = [](ground_new::air_type t, bool walls) {
      return [t, walls](ground_new& g) {
        g.ground_type = ground_new::GR_type::air;
        g._fly_type = t;
        g.walls_enable = walls;
        g.enable_airbox = false;
        g.ground_enable = t != ground_new::air_type::in_air;
        g.enable_borders = t != ground_new::air_type::in_air;
      };
    };
    r.air_takeoff = piece("ground_air_takeoff", air(ground_new::air_type::takeoff, false));
    r.air_in_air = piece("ground_air_in_air", air(ground_new::air_type::in_air, true));
    r.air_landing = piece("ground_air_landing", air(ground_new::air_type::landing, false));
    r.air_angar_start = piece("ground_air_angar_start", air(ground_new::air_type::angar_start, false));
    return r;
  }();
  return s;
}

void fill_road_pieces(game::instance_content& ic) {
  // Only an empty list is filled, so a second call adds no duplicate and pieces already there are
  // left alone.
  if (ic.grounds.empty()) ic.grounds.push_back(road_pieces().plain);
}

}  // namespace content
