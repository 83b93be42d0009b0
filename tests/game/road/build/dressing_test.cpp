// The road dressing of each piece: the ground strip, the edge decals, the wall layout and its zone
// obstacles, and what the vehicles' rays meet on the built road.
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/test/alloc_counter.h"
#include "game/combat/npc_life.h"
#include "game/road/garbage.h"
#include "game/road/road_dressing.h"
#include "game/road/walls_crash.h"
#include "road_fixture.h"

namespace game {
namespace {

using dressing = road_fixture;

float strip_x(const pool& p) { return p.ground_root.get()->transform.position().x; }

TEST_F(dressing, GroundStripFollowsTheBuildEndAndSkipsGaps) {
  build_fast(2);
  EXPECT_EQ(strip_x(*po), lv->ground_build_x - 22.5f);
  EXPECT_EQ(po->ground.get()->transform.position().x, strip_x(*po));
  build_fast(2, content::road_pieces().no_ground);
  EXPECT_EQ(po->ground_offset, -30) << "-15 when the ground stops, then 15 less a piece";
  EXPECT_FALSE(po->old_ground_enable);
  // Ground resumes: 30 ahead, then 15, then the plain rule.
  const float want[] = {30, 15, 0, 0};
  for (float w : want) {
    build_fast(1);
    EXPECT_EQ(po->ground_offset, w);
    EXPECT_EQ(strip_x(*po), lv->ground_build_x - 22.5f + w);
  }
}

// The strip is drawn as eight side-by-side pieces sharing one mesh each, so a camera draws only the
// pieces it sees (in one instanced call); together they still cover the strip end to end.
TEST_F(dressing, GroundStripIsEightPiecesSharingOneMeshEach) {
  build_fast(2);
  for (const char* part : {"road", "ground_side"}) {
    const eng::transform* holder = nullptr;
    for (eng::transform* c : po->ground_root.get()->transform.children())
      if (c->game_object().name == part) holder = c;
    ASSERT_NE(holder, nullptr) << part;
    ASSERT_EQ(holder->child_count(), content::strip_pieces) << part;
    const eng::mesh* shared = nullptr;
    for (int k = 0; k < holder->child_count(); ++k) {
      const eng::transform* piece = holder->child(k);
      EXPECT_EQ(piece->local_position(),
                eng::vec3(content::strip_back + content::piece_length * static_cast<float>(k), 0, 0));
      const auto* r = piece->game_object().get_component<eng::mesh_renderer>();
      ASSERT_NE(r, nullptr);
      if (!shared) shared = r->shared_mesh().get();
      EXPECT_EQ(r->shared_mesh().get(), shared) << part << " piece " << k;
    }
    const eng::bounds& b = shared->local_bounds();
    EXPECT_NEAR(b.center.x - b.extents.x, 0, 1e-4f) << part << " starts at its piece's start";
    EXPECT_NEAR(b.center.x + b.extents.x, content::piece_length, 0.5f) << part;
  }
  EXPECT_EQ(content::strip_back + content::piece_length * content::strip_pieces, content::strip_front);
}

TEST_F(dressing, EdgeDecalsByBorderStyle) {
  struct row {
    pool::_border_type type;
    float heading;
    float minus_z, plus_z;  // with w = 6 and no random offsets
    float minus_y, plus_y;  // of child 0
  };
  const row rows[] = {
      {pool::_border_type::close, 0, -3.7f, 3.7f, 0, 0},
      {pool::_border_type::coast, 90, -3.7f, 13.7f, 0, -0.5f},
      {pool::_border_type::coast, 270, -13.7f, 3.7f, -0.5f, 0},
      {pool::_border_type::help_start, 0, -6.7f, 6.7f, 0, 0},  // the build end is still below 6
  };
  for (const row& r : rows) {
    lv->clear_levels();
    po->border_type = r.type;
    cam->camera_ang = r.heading;
    const int before = po->border_decals_cur;
    build_fast(1);
    ASSERT_EQ(po->border_decals_cur, (before + 2) % 8);
    const eng::object* minus = po->border_decals[static_cast<std::size_t>((before + 1) % 8)].get();
    const eng::object* plus = po->border_decals[static_cast<std::size_t>(po->border_decals_cur)].get();
    EXPECT_NEAR(minus->transform.local_position().z, r.minus_z, 1e-4f) << static_cast<int>(r.type);
    EXPECT_NEAR(plus->transform.local_position().z, r.plus_z, 1e-4f);
    EXPECT_EQ(minus->transform.local_position().x, lv->ground_build_x - 6);
    EXPECT_NEAR(minus->transform.child(0)->local_position().y, r.minus_y, 1e-4f);
    EXPECT_NEAR(plus->transform.child(0)->local_position().y, r.plus_y, 1e-4f);
    // The ring's sides alternate as the decals were made: odd slots draw the -z rim.
    EXPECT_EQ(minus->name, "border_decal_minus");
    EXPECT_EQ(plus->name, "border_decal_plus");
  }
  po->border_type = pool::_border_type::open;
  const int before = po->border_decals_cur;
  build_fast(1);
  EXPECT_EQ(po->border_decals_cur, before) << "open edges take no decal";
}

TEST_F(dressing, WallLayoutVisitsTheSlotsOfItsLevelOnly) {
  build_fast(3);
  lv->walls_from = -15;
  lv->walls_to = 0;
  struct row {
    int level, mod, laid;
  };
  // With the whole piece open every slot visited gets its wall (the jitter never leaves the window), so
  // the count is the number of slots visited. A level past the eight slots lays the four slots from 4
  // on, never a ninth; the first call is capped at four whatever the level.
  for (const row& r : {row{8, 0, 4}, row{8, 1, 4}, row{4, 1, 0}, row{0, 0, 0}, row{13, 1, 4}, row{13, 0, 4},
                       row{6, 1, 2}, row{1, 0, 1}}) {
    po->clear_pool("");
    lv->wall_hardness = r.level;
    road_dressing::walls_UPD(*po, r.mod);
    EXPECT_EQ(walls_on_road(), r.laid) << "level " << r.level << " mod " << r.mod;
  }
  // Every wall laid keeps the way line open and stands on the last piece.
  po->clear_pool("");
  lv->wall_hardness = 8;
  road_dressing::walls_UPD(*po, 0);
  road_dressing::walls_UPD(*po, 1);
  for (const auto& r : po->walls) {
    const eng::object* w = r.get();
    if (!w->active_self() || w->transform.position().x < -100) continue;
    const eng::vec3 p = w->transform.position();
    EXPECT_GT(p.x, lv->ground_build_x - 15.5f);
    EXPECT_LT(p.x, lv->ground_build_x + 0.5f);
    EXPECT_GE(std::abs(p.z - tovik::way_V3_by_X(p.x).z), 3 - 1e-4f);
    EXPECT_EQ(w->transform.local_scale(), road_dressing::wall_scale);
  }
  // A narrower window keeps every wall inside it.
  for (int i = 0; i < 10; ++i) {
    po->clear_pool("");
    lv->walls_from = -7;
    lv->walls_to = -2;
    road_dressing::walls_UPD(*po, 0);
    road_dressing::walls_UPD(*po, 1);
    for (const auto& r : po->walls) {
      const eng::object* w = r.get();
      if (!w->active_self() || w->transform.position().x < -100) continue;
      EXPECT_GT(w->transform.position().x + 0.5f, lv->ground_build_x - 7);
      EXPECT_LT(w->transform.position().x - 0.5f, lv->ground_build_x - 2);
    }
  }
}

TEST_F(dressing, BuildingAPieceAllocatesNothing) {
  // Zone 5 part 3 after three missions: level 8, so both wall calls run on every piece.
  pl->current_zone = tovik::cod(5);
  pl->current_zone_part = tovik::cod(3);
  lv->cur_finished_mission_count = 3;
  // Once round the wall ring first, so every wall has stood on the road once.
  build_fast(4);
  // The loader's fifteen frames of a piece, without the rest of the engine's frame.
  const long before = eng::alloc_counter::count();
  for (int k = 0; k < 3; ++k) {
    queue(content::road_pieces().plain);
    for (int i = 0; i < 15; ++i) lv->control_load_list();
  }
  EXPECT_EQ(eng::alloc_counter::count() - before, 0) << "a piece is built with every 15 units of road";
  EXPECT_EQ(lv->ground_build_x, 90);
  EXPECT_GT(walls_on_road(), 8);
}

TEST_F(dressing, ObstacleTakesTheSlotItsTurnFallsOn) {
  // One idle obstacle in the forest set.
  eng::object* tree = eng::scene::create_object("tree_obstacle");
  tree->set_active(false);
  po->obstacles.resize(6);
  // Listed once the road is built, so the pieces laid before cannot have taken it already.
  build_fast(3);
  po->obstacles[0].GO = {tree};
  lv->walls_from = -15;
  lv->walls_to = 0;
  lv->wall_hardness = 4;
  // The line runs along z = -3, so the first slot (-12, 3) stays where it is.
  for (levels::_way_list& w : lv->way_list) w.z_cord = -3;
  eng::random::queue_int(1);       // mirror sign +1
  eng::random::queue_int(0);       // the obstacle's turn: the first slot
  eng::random::queue_float(0.0f);  // no jitter
  eng::random::queue_float(0.0f);
  road_dressing::walls_UPD(*po, 0);
  EXPECT_FALSE(po->obstacle_skip);
  ASSERT_TRUE(tree->active_self());
  EXPECT_EQ(tree->transform.position(), eng::vec3(lv->ground_build_x - 12, 0, 3));
  for (const auto& w : po->walls)
    EXPECT_NE(w.get()->transform.position(), tree->transform.position()) << "the slot gets no wall";
  // With the only obstacle in use, the next piece skips obstacles.
  tree->set_active(true);
  road_dressing::walls_UPD(*po, 0);
  EXPECT_TRUE(po->obstacle_skip);
  EXPECT_EQ(road_dressing::add_obstacle(*po, eng::vec3(1, 0, 0)), nullptr);
}

TEST_F(dressing, VehicleRaysMeetTheRoadAndTheWalls) {
  build_fast(3);
  eng::raycast_hit hit;
  const float x = lv->ground_build_x - 7;
  ASSERT_TRUE(eng::physics::raycast(eng::vec3(x, 0.75f, 0), eng::vec3(0, -1, 0), hit, 1.25f));
  EXPECT_EQ(hit.object.get()->name, "road");
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  ASSERT_TRUE(eng::physics::raycast(eng::vec3(x, 0.75f, 20), eng::vec3(0, -1, 0), hit, 1.25f))
      << "off the road the shoulders carry the vehicle";
  EXPECT_EQ(hit.object.get()->name, "ground_side");

  eng::object* w = road_dressing::add_wall(*po, eng::vec3(x, 0, 3));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(eng::physics::raycast(eng::vec3(x, 0.75f, 3), eng::vec3(0, -1, 0), hit, 1.25f));
  EXPECT_EQ(hit.object.get()->name, "wall");
  EXPECT_TRUE(hit.object.get()->compare_tag("crash"));
  EXPECT_NEAR(hit.point.y, 0.7f, 1e-3f);

  road_dressing::crash_walls_point(*po, eng::vec3(x, 0, 3), 2);
  t.step(1);  // the collapse's first frame stops the collider
  ASSERT_TRUE(eng::physics::raycast(eng::vec3(x, 0.75f, 3), eng::vec3(0, -1, 0), hit, 1.25f));
  EXPECT_EQ(hit.object.get()->name, "road") << "a broken wall stops nothing";
}

TEST_F(dressing, EnemiesNearAPointAreThrownAway) {
  auto enemy = [](eng::vec3 at) {
    eng::object* o = eng::scene::create_object("enemy");
    auto* l = o->add_component<npc_life>();
    eng::object* tgt = eng::scene::create_object("target", o);
    tgt->tag = "ene_target";
    o->transform.set_position(at);
    return l;
  };
  npc_life* near = enemy(eng::vec3(1, 2, 0));
  npc_life* dead = enemy(eng::vec3(0, 0, 1));
  dead->life = 0;
  npc_life* far = enemy(eng::vec3(5, 0, 0));
  road_dressing::crash_ene_point(eng::vec3(0), 2.5f);
  EXPECT_EQ(near->life, 0);
  const eng::vec3 want = 2.0f * glm::normalize(eng::vec3(1, 0.5f, 0));
  EXPECT_NEAR(near->death_vel.x, want.x, 1e-5f);
  EXPECT_NEAR(near->death_vel.y, want.y, 1e-5f);
  EXPECT_NEAR(dead->death_vel.z, 2, 1e-5f) << "the dead are hit again";
  EXPECT_EQ(far->life, 1);
}

TEST_F(dressing, ACollapsingWallThrowsDebrisInItsColourThatFliesBouncesAndIsGoneWithinASecond) {
  const eng::color tint(0.6f, 0.3f, 0.2f, 1);
  lv->walls_material = std::make_shared<eng::material>("lit");
  lv->walls_material->set_color("_TintColor", tint);
  eng::object* w = road_dressing::add_wall(*po, eng::vec3(20, 0, 0));
  ASSERT_NE(w, nullptr);
  w->get_component<walls_crash>()->set_enabled(true);
  t.step(1);
  const auto pieces = eng::scene::find_objects_of_type<garbage>();
  ASSERT_EQ(pieces.size(), static_cast<std::size_t>(road_dressing::garbage_pieces));
  float highest = 0;
  for (garbage* g : pieces) {
    EXPECT_LT(g->life, 1) << "thrown, so it moves";
    const auto& m = g->transform().child(0)->game_object().get_component<eng::mesh_renderer>()->material();
    EXPECT_NEAR(m.get_color("_Color").r * m.get_color("_TintColor").r, tint.r, 1e-4f) << "the wall's colour";
  }
  t.step_seconds(0.3f);
  for (garbage* g : eng::scene::find_objects_of_type<garbage>()) {
    highest = std::max(highest, g->transform().position().y);
    const eng::vec3 d = g->transform().position() - eng::vec3(20, 0, 0);
    EXPECT_GT(std::hypot(d.x, d.z), 0.5f) << "out of the wall";
  }
  EXPECT_GT(highest, 1.5f);
  t.step_seconds(0.4f);
  for (garbage* g : eng::scene::find_objects_of_type<garbage>()) EXPECT_GE(g->transform().position().y, 0);
  t.step_seconds(0.35f);
  EXPECT_TRUE(eng::scene::find_objects_of_type<garbage>().empty());
}

}  // namespace
}  // namespace game
