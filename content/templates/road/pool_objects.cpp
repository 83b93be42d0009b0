#include "content/templates/road/pool_objects.h"

// Index: helpers / road dressing / pickups and props / effects / actors

#include <cmath>
#include <string>

#include "content/templates/build_parts.h"
#include "content/templates/combat/coin_looks.h"
#include "content/templates/combat/combat_looks.h"
#include "content/templates/combat/duel_looks.h"
#include "content/templates/combat/effect_looks.h"
#include "content/templates/combat/flight_looks.h"
#include "content/templates/combat/fugitive_looks.h"
#include "content/templates/missions/general_looks.h"
#include "content/templates/missions/lava_looks.h"
#include "content/templates/missions/tavern_looks.h"
#include "content/templates/road/obstacle_looks.h"
#include "content/templates/road/road_looks.h"
#include "content/templates/road/roadside_looks.h"
#include "content/templates/road/turn_piece_looks.h"
#include "content/templates/vehicles/small_effect_looks.h"
#include "content/templates/vehicles/vehicle_effects.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/air_box_2.h"
#include "game/combat/bang.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/combat/shot_place.h"
#include "game/missions/miss_point_flag.h"
#include "game/road/pool.h"
#include "game/ui/auto_GOoff.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

using build_parts::make;

std::shared_ptr<eng::mesh> single(std::shared_ptr<eng::mesh> part, vec3 at, color c, vec3 scale = vec3(1)) {
  mesh_builder b;
  b.set_flat_shading(true);
  b.add(*part, mesh_builder::trs(at, vec3(0), scale), c);
  return b.build();
}

void see_through(eng::object& o, color tint) {
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", tint);
  if (auto* r = o.get_component<eng::mesh_renderer>()) r->set_shared_material(m);
}

// The checkpoint flag: a ring on the ground, a striped pole that springs up (its mesh along local z, as
// the flag stands it up by its x rotation) and a chequered banner that hangs from the pole's top and
// waves about it. The pole stands 2 to the side of the flag's point, where the banner flies to.
void build_checkpoint_flag(game::pool& p, eng::object* root) {
  eng::object* flag = make("miss_point", root, false);
  auto* mpf = flag->add_component<game::miss_point_flag>();
  eng::object* ring = make("ring", flag, true);
  add_look(*ring, single(primitives::torus(0.45f, 0.06f, 20, 4), {0, 0, 0}, color::hex(0xffd040)));
  ring->transform.set_local_position(vec3(-2, 0.02f, 0));
  eng::object* pole = make("pole", flag, true);
  {
    mesh_builder b;
    b.set_flat_shading(true);
    for (int i = 0; i < 6; ++i) {
      const float z0 = 0.4f * static_cast<float>(i);
      b.add(*primitives::cylinder(0.05f, 0.4f, 8), mesh_builder::trs({0, 0, z0 + 0.2f}, {90, 0, 0}),
            i % 2 == 0 ? color::hex(0xf4f0e6) : color::hex(0xd03028));
    }
    b.add(*primitives::sphere(0.1f, 10, 6), mesh_builder::trs({0, 0, 2.45f}), color::hex(0xffd040));
    add_look(*pole, b.build());
  }
  pole->transform.set_local_position(vec3(-2, 0, 0));
  eng::object* banner = make("banner", flag, true);
  {
    // Banner space: x away from the pole, z up, y through the cloth; the pivot is its top edge at the pole.
    mesh_builder b;
    b.set_flat_shading(true);
    constexpr float cell = 0.3f;
    for (int col = 0; col < 5; ++col)
      for (int row = 0; row < 3; ++row) {
        const vec3 at(0.05f + cell * (static_cast<float>(col) + 0.5f), 0,
                      -cell * (static_cast<float>(row) + 0.5f));
        b.add(*primitives::box({cell, 0.03f, cell}), mesh_builder::trs(at),
              (col + row) % 2 == 0 ? color::hex(0x1d1a2b) : color::hex(0xf4f0e6));
      }
    add_look(*banner, b.build());
  }
  mpf->point_transform = banner;
  p.miss_point = mpf;
  // A spring: past full height and back within the fifth of a second the rise lasts.
  mpf->YH = eng::anim_curve({{0, 0, 0, 0}, {0.55f, 1.2f, 0, 0}, {0.8f, 0.92f, 0, 0}, {1, 1, 0, 0}});
}

}  // namespace

// A thin bright streak along its +z from 0 to 1, which each shot aims and stretches to the hit; it goes out
// by itself a moment later.
void build_gun_trail(game::pool& p) {
  eng::object* gt = make("GunTrail", &p.game_object(), false);
  add_look(*gt, single(primitives::box(vec3(0.03f, 0.03f, 1)), {0, 0, 0.5f}, color::hex(0xfff0a0)));
  see_through(*gt, color(1, 0.92f, 0.55f, 0.85f));
  gt->add_component<game::auto_GOoff>()->life_timer = 0.1f;
  p.GunTrail = gt;
}

void build_pool_objects(game::pool& p, const pool_sizes& n) {
  eng::object* root = &p.game_object();

  // ---- road dressing ----
  // The ground strip, the crash walls and the edge decals: the forest look the run starts with.
  build_ground_strip(p, 0);
  fill_road_walls_and_decals(p, 0, n.walls, n.border_decals);
  build_way_wisp(p);
  build_road_drift(p);
  // The ramps climb toward their local +x, so a yaw of 45 sends the jump forward and across to -z; the
  // reflection (child 0) is a dimmed copy the ramp's placement sinks under the road.
  auto ramp_ring = [&](const char* name, vec3 size, color tint, int count,
                       std::vector<eng::ref<eng::object>>& ring) {
    mesh_builder b;
    b.set_flat_shading(true);
    b.add(*primitives::wedge(size), mesh_builder::trs(vec3(0, size.y * 0.5f, 0), vec3(0, 90, 0)), tint);
    b.add(*primitives::box(vec3(size.z * 0.9f, 0.06f, 0.08f)),
          mesh_builder::trs(vec3(0, size.y * 0.5f + 0.03f, size.x * 0.5f),
                            vec3(0, 0, -std::atan2(size.y, size.z) * 57.2958f)),
          color::hex(0xd8c8a0));
    b.add(*primitives::box(vec3(size.z * 0.9f, 0.06f, 0.08f)),
          mesh_builder::trs(vec3(0, size.y * 0.5f + 0.03f, -size.x * 0.5f),
                            vec3(0, 0, -std::atan2(size.y, size.z) * 57.2958f)),
          color::hex(0xd8c8a0));
    const auto look_mesh = b.build("ramp");
    mesh_builder c;
    c.add(*primitives::wedge(size), mesh_builder::trs(vec3(0, size.y * 0.5f, 0), vec3(0, 90, 0)), tint);
    const auto hull = c.build("ramp_hull");
    for (int i = 0; i < count; ++i) {
      eng::object* r = make(name, root, false);
      add_look(*r, look_mesh);
      auto* mc = r->add_component<eng::mesh_collider>();
      mc->set_mesh(hull->vertices(), hull->indices());
      eng::object* refl = eng::scene::create_object("reflection", r);
      (void)refl;
      ring.push_back(r);
    }
  };
  ramp_ring("ramp_x100", {2, 1, 2.5f}, color::hex(0x8a6a48), n.ramps_x100, p.tramplins_x100);
  ramp_ring("ramp_x150", {3, 1.5f, 3.5f}, color::hex(0x7a5a38), n.ramps_x150, p.tramplins_x150);

  // The bridge: one deck on two pairs of posts; the deck (child 0) is raised to the height it is laid at
  // and carries the collider the wheels ride on.
  {
    eng::object* br = make("bridge", root, false);
    eng::object* deck = eng::scene::create_object("deck", br);
    mesh_builder b;
    b.set_flat_shading(true);
    const vec3 deck_size(6, 0.2f, 2.2f);
    b.add(*primitives::box(deck_size), mesh_builder::trs(vec3(0, -0.1f, 0)), color::hex(0x8a6a48));
    for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f})
      b.add(*primitives::box(vec3(0.1f, 0.04f, 2.25f)), mesh_builder::trs(vec3(x, 0.01f, 0)),
            color::hex(0x5e4630));
    for (float z : {-1.05f, 1.05f}) {
      b.add(*primitives::box(vec3(6, 0.08f, 0.08f)), mesh_builder::trs(vec3(0, 0.6f, z)),
            color::hex(0x5e4630));
      for (float x : {-2.8f, 0.0f, 2.8f})
        b.add(*primitives::box(vec3(0.1f, 0.6f, 0.1f)), mesh_builder::trs(vec3(x, 0.3f, z)),
              color::hex(0x5e4630));
    }
    add_look(*deck, b.build("bridge_deck"));
    mesh_builder posts;
    posts.set_flat_shading(true);
    for (float x : {-2.6f, 2.6f})
      for (float z : {-0.9f, 0.9f})
        posts.add(*primitives::box(vec3(0.25f, 1.75f, 0.25f)), mesh_builder::trs(vec3(x, 0.875f, z)),
                  color::hex(0x6a5038));
    add_look(*br, posts.build("bridge_posts"));
    auto* mc = deck->add_component<eng::mesh_collider>();
    const auto top = primitives::plane(eng::vec2(deck_size.x, deck_size.z));
    mc->set_mesh(top->vertices(), top->indices());
    eng::object* refl = eng::scene::create_object("reflection", br);
    (void)refl;
    p.bridge = br;
  }
  const auto rock_mesh =
      single(primitives::sphere(0.6f, 7, 4), {0, 0.3f, 0}, color::hex(0x707078), {1, 0.7f, 1});
  for (int i = 0; i < n.rocks; ++i) {
    eng::object* r = make("rock", root, false);
    add_look(*r, rock_mesh);
    p.Rocks.push_back(r);
  }
  build_turn_pieces(p);

  // ---- pickups and props ----
  const coin_look coins = skull_coin_look();
  for (int i = 0; i < n.coins; ++i) p._Coin.push_back(build_coin(root, coins));
  const auto box_mesh = supply_box_mesh();
  game::pool::_airbox& a = p.airbox;
  eng::ref<game::air_box_2>* boxes[] = {&a.life,   &a.xxl,      &a.miss_point, &a.shop,    &a.weapon,
                                        &a.shield, &a.fireball, &a.shield_SUP, &a.megabomb};
  for (int i = 0; i < 9 + 3; ++i) {
    eng::object* b = make(i < 9 ? "airbox" : "airbox_bonus", root, false);
    auto* box = b->add_component<game::air_box_2>();
    using c = game::air_box_2::_content;
    // The pool's slots are in its record's order, which puts shield_SUP before megabomb.
    static constexpr c kinds[] = {c::life,   c::xxl,      c::miss_point, c::shop,    c::weapon,
                                  c::shield, c::fireball, c::shield_SUP, c::megabomb};
    box->content = i < 9 ? kinds[i] : c::fireball;
    eng::object* r = make("root", b, true);
    add_look(*r, box_mesh);
    box->root = r;
    box->water = make("water", b, false);
    if (i < 9)
      *boxes[i] = box;
    else
      p._airbox_bonus.push_back(box);
  }
  // Pads, the strip, the fireball, oil, the dirt plume, tyre trails, hearts, the shield's respawn trail and
  // the parachutes.
  vehicle_effect_sizes fx;
  fx.short_boosts = n.short_boosts;
  fx.parachutes = n.parachutes;
  fx.hearts = n.hearts;
  build_vehicle_effects(p, fx);
  const auto bomb_look = bomb_mesh();
  for (int i = 0; i < n.bombs; ++i) {
    eng::object* b = make("bomb", root, false);
    auto* bm = b->add_component<game::bomb>();
    build_bomb_look(*b, *bm, bomb_look);
    p.bombs.push_back(bm);
  }
  const auto place_mesh = attack_place_mesh(color::hex(0xff6020));
  for (int i = 0; i < n.drop_places; ++i) {
    eng::object* d = make("bomb_drop_place", root, false);
    add_look(*d, place_mesh);
    auto* bdp = d->add_component<game::bomb_drop_place>();
    bdp->ico = make("ico", d, true);
    build_drop_place_icon(*bdp);
    p.B_drop_place.push_back(bdp);
  }
  eng::object* sp = make("shot_place", root, false);
  add_look(*sp, attack_place_mesh(color::hex(0xff2040)));
  p.S_place = sp->add_component<game::shot_place>();
  dress_shot_place(*p.S_place);
  build_gun_trail(p);
  build_checkpoint_flag(p, root);

  // ---- effects ----
  const auto foam =
      single(primitives::torus(1.4f, 0.18f, 16, 4), {0, 0, 0}, color::hex(0xe8f4ff), {1, 0.3f, 1});
  for (int i = 0; i < n.bangs; ++i) {
    eng::object* b = make("bang", root, false);
    auto* bg = b->add_component<game::bang>();
    auto* fire = add_burst_system(*b, color::hex(0xffa030), 1.2f, 5, 0.6f, 40);
    fire->play_on_awake = true;
    fire->bursts.push_back({0, 30});
    fire->start_color = eng::min_max_color(color::hex(0xffe070), color::hex(0xff5010));
    // Smoke rising after the flash.
    eng::object* smoke = make("smoke", b, true);
    smoke->transform.set_local_position(vec3(0));
    auto* sm = add_burst_system(*smoke, color::hex(0x504840), 1.5f, 2, 1.2f, 16);
    sm->play_on_awake = true;
    sm->bursts.push_back({0.1f, 10});
    sm->gravity_modifier = -0.15f;
    // The foam ring on the water's surface (under a solid road it stays out of sight); it goes with the
    // explosion when that switches off.
    eng::object* mark = make("waterB", b, false);
    add_look(*mark, foam);
    see_through(*mark, eng::color(1, 1, 1, 0.6f));
    bg->waterB = mark;
    p.bangs.push_back(bg);
  }
  for (int i = 0; i < n.hit_flashes; ++i) {
    // A white flash with sparks, drawn in front of what it marks.
    eng::object* h = make("hit_obstacle", root, false);
    auto* ps = add_burst_system(*h, color::hex(0xffffff), 1.4f, 0.5f, 0.18f, 4);
    ps->play_on_awake = true;
    ps->bursts.push_back({0, 2});
    ps->gravity_modifier = 0;
    eng::object* sp = make("sparks", h, true);
    sp->transform.set_local_position(vec3(0));
    auto* sparks = add_burst_system(*sp, color::hex(0xffe070), 0.25f, 5, 0.3f, 12);
    sparks->play_on_awake = true;
    sparks->bursts.push_back({0, 10});
    p.hit_obstacles.push_back(h);
  }
  build_hit_effects(p);
  for (int i = 0; i < n.splashes; ++i) {
    eng::object* s = make("splash", root, false);
    auto* ps = add_burst_system(*s, color::hex(0xa0d8ff), 0.4f, 4, 0.7f, 20);
    ps->play_on_awake = true;
    ps->bursts.push_back({0, 16});
    dress_splash(*s);
    p.splashes.push_back(s);
  }
  for (int i = 0; i < n.fire_spheres; ++i) {
    eng::object* f = make("fire_sphere", root, false);
    add_look(*f, single(primitives::sphere(0.5f, 8, 4), {0, 0, 0}, color::hex(0xff7020)));
    add_flame(*f, 1.4f);
    p.fire_spheres.push_back(f);
  }
  p.hit_coin = add_burst_system(*make("hit_coin", root, true), color::hex(0xffe060), 0.15f, 4, 0.4f, 40);
  p.burning = add_burst_system(*make("burning", root, true), color::hex(0xff5010), 0.5f, 1, 0.8f, 60);
  p.bike_dirt = add_burst_system(*make("bike_dirt", root, true), color::hex(0x8a7050), 0.2f, 2, 0.5f, 80);
  p.hearts = add_burst_system(*make("hearts", root, false), color::hex(0xff3060), 0.4f, 2, 1.0f, 20);
  p.minus_heart = add_burst_system(*make("minus_heart", root, false), color::hex(0x602030), 0.5f, 1, 1.0f, 8);

  // ---- actors ----
  build_general(p, root);
  build_flight_actors(p);
  for (int i = 0; i < n.skeletons; ++i) p.skeleton.push_back(build_skeleton(root));
  for (int i = 0; i < n.fugitives; ++i) p.npc_scared.push_back(build_fugitive(root));
  p.gbx_mission_ruller = make("gbx_mission_ruller", root, true);
  build_tavern_props(p);
  build_lava(p);
  build_zone_obstacles(p);
  build_meteors(p);
}

eng::object* build_hero_shield(game::pool& p) {
  // Under the pool, so the level reset (which removes top-level objects made switched off) keeps it.
  eng::object* o = make("Hero_shield", &p.game_object(), false);
  add_look(*o, shield_mesh());
  see_through(*o, eng::color(0.45f, 0.85f, 1, 0.4f));
  return o;
}

}  // namespace content
