#pragma once
// The road-piece loader and the road state work of the run director: building the head of the loader's
// list one step a frame (all steps in one frame in fast mode), the wall level of a piece, extending the
// way line, creating the hero with the first piece after a level reset, and the running mission's
// per-piece hook. Every operation works on the run director it is given; `levels` calls them.
//
// Step schedule of a piece (the frame that raises Load_List_step to k runs step k; from idle, -1, a
// piece takes 15 frames): 1 take the head, 2 ground strip, 3 walls window and road width, 4 way line,
// edge decals, supply drop, special grounds, 6 wall level, 7 and 8 walls, 10 hero, 11 mission hook,
// 14 end of the piece. Steps 0, 5, 9, 12 and 13 do nothing.
//
// Index: loader / wall level / way line / hero / mission hook
namespace game {

class levels;
class ground_new;

class road_loader {
 public:
  road_loader() = delete;

  // Wall slots a piece has; a wall level never exceeds it.
  static constexpr int wall_slots = 8;
  // Points the way line keeps: the three pieces before the build end.
  static constexpr int way_keep = 45;

  // ---- loader ----
  // One frame of the loader: nothing while the list is empty.
  static void control_load_list(levels& lv);
  // The descriptor of the piece being built; a default one when the head carried none.
  static const ground_new& piece(const levels& lv);

  // ---- wall level ----
  // The wall level of the piece being built, from the zone and part, the missions finished and the
  // running mission; 1 to 8.
  static int wall_level(const levels& lv);

  // ---- way line ----
  // Extends the line by the 15 points of the piece whose far end is ground_build_x.
  static void add_way(levels& lv);

  // ---- hero ----
  // Creates the hero and its vehicle when the player has none.
  static void check_hero(levels& lv);

  // ---- mission hook ----
  static void mission_specials(levels& lv);
};

}  // namespace game
