#pragma once
// The looks of the fugitive rescue and the bombs: the fugitive's and the skeletons' sprite sheets drawn by
// code (6 columns by 5 rows: one row per view from turned away from the camera to facing it, the running
// cycle in columns 0 to 3, standing in 4, jumping in 5), the pooled figures built on them, the zone themes'
// figure materials, the bomb's model with its megabomb glow, the drop place's icon and the aim arrow with its
// fuse and head.
#include <memory>

namespace eng {
class mesh;
class object;
class texture2d;
}  // namespace eng

namespace game {
class bomb;
class bomb_drop_place;
class levels;
class npc_scared;
class npc_skeleton;
}  // namespace game

namespace content {

inline constexpr int figure_cell_w = 48, figure_cell_h = 64;
enum class figure_kind { fugitive, skeleton };
std::shared_ptr<eng::texture2d> figure_sheet(figure_kind kind);
// The train's hostages: 5 columns by 4 rows, one row for each of three looks (standing, hopping, leaping,
// reaching out, falling).
std::shared_ptr<eng::texture2d> hostage_sheet();

// One pooled figure under parent, switched off: the sprite (a child), its shadow and, for a skeleton, its
// npc_life, "ene_target" child and death effect.
game::npc_scared* build_fugitive(eng::object* parent);
game::npc_skeleton* build_skeleton(eng::object* parent);
// The zone themes' `forgitive` and `skeleton` materials: the sheets, tinted a little by zone.
void fill_figure_materials(game::levels& lv);

// The bomb's model (first child, MR) and its megabomb glow (megabang) on a pooled bomb object.
void build_bomb_look(eng::object& o, game::bomb& b, std::shared_ptr<eng::mesh> model);
// The drop place's icon: a bomb sign lying over the mark.
void build_drop_place_icon(game::bomb_drop_place& d);
// The aim arrow (player::boom_arrow) under parent, switched off: child 0 the fuse shaft (its "_MainTex"
// offset burns it), child 1 the head with the sight, sliding out along local x.
eng::object* build_boom_arrow(eng::object* parent);

}  // namespace content
