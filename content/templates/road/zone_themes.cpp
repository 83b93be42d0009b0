#include "content/templates/road/zone_themes.h"

#include "content/templates/road/road_looks.h"
#include "content/templates/road/roadside_looks.h"
#include "content/templates/road/turn_piece_looks.h"
#include "engine/anim/anim_curve.h"
#include "engine/render/material.h"
#include "game/road/levels.h"

namespace content {
namespace {

using eng::color;

struct sky {
  color top, fog;
};

// Per zone: the sky behind the road and the haze at the horizon.
constexpr sky skies[6] = {
    {color(0.47f, 0.70f, 0.86f, 1), color(0.78f, 0.88f, 0.80f, 1)},  // forest: a clear blue
    {color(0.70f, 0.80f, 0.90f, 1), color(0.92f, 0.95f, 1.00f, 1)},  // ice: pale, snowy
    {color(0.93f, 0.78f, 0.52f, 1), color(1.00f, 0.90f, 0.70f, 1)},  // desert: a dusty amber
    {color(0.42f, 0.66f, 0.78f, 1), color(0.70f, 0.86f, 0.90f, 1)},  // river: damp, green-blue
    {color(0.30f, 0.08f, 0.06f, 1), color(0.75f, 0.25f, 0.08f, 1)},  // hell: smoke over embers
    {color(0.55f, 0.75f, 0.98f, 1), color(0.95f, 0.97f, 1.00f, 1)},  // air: high and bright
};

// Per zone: the blob shadows' tint, a dark shade of what they lie on.
constexpr color shadows[6] = {
    color(0.06f, 0.16f, 0.05f, 0.40f),  // forest: on grass and dirt
    color(0.20f, 0.32f, 0.50f, 0.30f),  // ice: a cold blue on snow
    color(0.36f, 0.20f, 0.06f, 0.35f),  // desert: burnt sand
    color(0.02f, 0.12f, 0.22f, 0.35f),  // river: deep water
    color(0.10f, 0.00f, 0.00f, 0.55f),  // hell: soot on basalt
    color(0.10f, 0.14f, 0.25f, 0.25f),  // air: faint, far below
};

std::shared_ptr<eng::material> road_tint_material(color c) {
  auto m = std::make_shared<eng::material>("lit");
  m->name = "road_tint";
  m->set_color("_TintColor", c);
  return m;
}

struct drift {
  color a, b;
};

// Per zone: what drifts down over the road ahead. The desert has its sand in the air instead, and high
// in the air nothing falls.
constexpr drift drifts[6] = {
    {color(0.55f, 0.78f, 0.25f, 1), color(0.95f, 0.62f, 0.18f, 1)},  // forest: green and turning leaves
    {color(1, 1, 1, 0.95f), color(0.85f, 0.92f, 1, 0.8f)},           // ice: snow
    {color::clear(), color::clear()},                                // desert
    {color(1, 1, 0.92f, 0.85f), color(0.92f, 1, 0.85f, 0.7f)},       // river: willow fluff
    {color(1, 0.55f, 0.15f, 1), color(0.45f, 0.4f, 0.38f, 0.9f)},    // hell: embers and ash
    {color::clear(), color::clear()},                                // air
};

}  // namespace

void fill_zone_themes(game::levels& lv) {
  lv.zone_theme.clear();
  for (int z = 0; z < 6; ++z) {
    const road_palette& pal = road_palette_of(z);
    game::levels::_zone_theme t;
    t.road_mesh = road_surface_mesh(z);
    t.road_surface = road_surface_material(z);
    t.TurnRoad = turn_road_material(z);
    t.side_mesh = shoulder_mesh(z);
    t.wall_mesh = wall_mesh(z);
    t.rim_plus_mesh = edge_decal_mesh(z, 1);
    t.rim_minus_mesh = edge_decal_mesh(z, -1);
    t.border_decor_mesh = border_post_mesh(z);
    // The road's tint, which the roadside posts' caps take a little brighter (border_starter).
    t.road = road_tint_material(pal.road);
    t.sky_color = skies[z].top;
    t.fog_color = skies[z].fog;
    t.centr_color = skies[z].fog;
    t.dirt_color = pal.road_alt;
    t.drift_color = drifts[z].a;
    t.drift_color_alt = drifts[z].b;
    t.wall_obstacle_color = color(pal.wall.r * 0.5f, pal.wall.g * 0.5f, pal.wall.b * 0.5f, 0.5f);
    t.shadow_color = shadows[z];
    // Only the ice shows its sheen; every other look keeps the strip's sheen clear (and so undrawn).
    t.ground = surface_sheen_material(z == 1 ? 0.6f : 0.0f);
    t.water_color = z == 4 ? color(1, 0.45f, 0.1f, 1) : color(0.55f, 0.75f, 0.85f, 1);
    t.reflect_color = t.water_color;
    t.back_water_top = skies[z].fog;
    t.back_water_bottom = skies[z].top;
    t.water_prts_size = z == 3 ? 1.2f : 0.8f;
    t.water_x_speed = z == 3 ? 3.0f : 1.0f;
    t.lava = z == 4;
    lv.zone_theme.push_back(t);
  }
  lv.ground_material = surface_sheen_material(0);
  // The mirror copies are drawn unlit in the zone's reflection colour (the zone fade sets it).
  lv.reflect_material = std::make_shared<eng::material>("unlit");
  // The width eases in and out; wet sand dries back evenly. A shore wave rolls in over its first two
  // thirds (from 3 out in the water, over the shallows, to the waterline) and rests there for the last: the
  // road width samples the curve on [0, 1), where it stays 0, so the calm shore never moves the road.
  lv.wave_walk_Curve = eng::anim_curve::ease_in_out(0, 0, 1, 1);
  lv.wave_Curve = eng::anim_curve::from_points({{-2, 3.0f}, {-1, 1.2f}, {0, 0}, {1, 0}});
  lv.wave_speed = 1.3f;
  lv.water_susha_Curve = eng::anim_curve::linear(0, 0, 1, 1);
}

}  // namespace content
