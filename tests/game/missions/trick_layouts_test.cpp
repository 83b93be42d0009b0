// The trick mission's layouts with scripted draws: where each kind puts its ramps, rocks, bridge, drop
// places, walls and pickup over its grounds, the respawn point it keeps, the kind drawn per zone, and the
// pickup's choice of box or coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/templates/road/pool_objects.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/air_box_2.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/coin.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/mt03_trick.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/my_camera.h"

namespace game {
namespace {

using eng::vec3;
using kind = mt03_trick::_trick_type;

// Runs the mission's layout hook in a small scene of levels, pool, player and camera, with the
// random draws queued beforehand so each layout comes out fixed. A row's draws go into the shared
// queue, lay() calls the hook once per ground, laid() reads the switched-on pool objects back as
// plain records, and expect_layout() matches them against the table in any order. The draws must
// be queued before lay() and in the order the builder takes them. The queue and the S pointers are
// global, so each test sets them up and clears them again.
struct placed {
  std::string what;  // ramp, rock, bridge, coin, drop, wall
  vec3 at;
  // Other kinds leave both at 0. An expected rock with a at 0 leaves its size unchecked.
  float a = 0, b = 0;  // ramp or bridge: yaw; rock: width and height
};

class trick : public ::testing::Test {
 protected:
  eng::test_runner t;
  levels* lv = nullptr;
  pool* po = nullptr;
  player* pl = nullptr;
  my_camera* cam = nullptr;
  mt03_trick* m = nullptr;

  // The S pointers are set after build() because its lambda is what fills the members they copy.
  // The queue is static, so draws left by an earlier test have to go before this one starts.
  void SetUp() override {
    t.build([&] {
      lv = eng::scene::create_object("levels")->add_component<levels>();
      po = eng::scene::create_object("pool")->add_component<pool>();
      content::build_pool_objects(*po);
      pl = eng::scene::create_object("player")->add_component<player>();
      cam = eng::scene::create_object("cam_root")->add_component<my_camera>();
      m = eng::scene::create_object("mission")->add_component<mt03_trick>();
    });
    S::LVLS = lv;
    S::POOL = po;
    S::PL = pl;
    S::cam_root_s = cam;
    eng::random::clear_queue();
  }
  // A refused draw fails the test even when the layout happens to match, because the builder then
  // did not follow the script. The S pointers are reset so that they don't outlive this scene's
  // objects.
  void TearDown() override {
    EXPECT_EQ(eng::random::refused_count(), 0) << "a scripted draw did not fit its call";
    eng::random::clear_queue();
    S::LVLS = nullptr;
    S::POOL = nullptr;
    S::PL = nullptr;
    S::cam_root_s = nullptr;
  }
  static void ints(std::initializer_list<int> v) {
    for (int i : v) eng::random::queue_int(i);
  }
  // Lays a kind over its grounds from B on, one hook call per ground as the loader makes them.
  void lay(kind k, float B) {
    m->trick_type = k;
    m->grounds_count = mt03_trick::grounds_for(k);
    // The loop keeps its own counter because the hook takes grounds_count down as it goes. No
    // loader runs here, so the build end is set by hand: from 100, three grounds get 100, 115 and
    // 130.
    for (int g = mt03_trick::grounds_for(k); g > 0; --g) {
      lv->ground_build_x = B;
      m->pool_build_trick_GR();
      B += 15;
    }
  }
  // The records come out in pool order, kind by kind, and not in the order they were laid. Empty
  // refs and switched-off objects are passed over.
  std::vector<placed> laid() const {
    std::vector<placed> out;
    auto on = [](const eng::object* o) { return o && o->active_self(); };
    for (const auto& r : po->tramplins_x100)
      if (const eng::object* o = r.try_get(); on(o))
        out.push_back({"ramp", o->transform.position(), o->transform.euler_angles().y, 0});
    for (const auto& r : po->Rocks)
      if (const eng::object* o = r.try_get(); on(o))
        out.push_back(
            {"rock", o->transform.position(), o->transform.local_scale().x, o->transform.local_scale().y});
    // The bridge's height is read from its first child, the deck, less 0.1, so an expected 1.75
    // means a deck at 1.85. Without a child the root's own height stands.
    if (const eng::object* o = po->bridge.try_get(); on(o)) {
      vec3 at = o->transform.position();
      if (const eng::object* deck =
              o->transform.child_count() ? &o->transform.child(0)->game_object() : nullptr)
        at.y = deck->transform.local_position().y - 0.1f;
      out.push_back({"bridge", at, o->transform.euler_angles().y, 0});
    }
    // Coins without the gold flag are left out, so they would not show up in a layout's count.
    for (const auto& c : po->_Coin)
      if (const coin* k = c.try_get(); k && on(&k->game_object()) && k->gold)
        out.push_back({"coin", k->game_object().transform.position()});
    for (const auto& d : po->B_drop_place)
      if (const bomb_drop_place* k = d.try_get(); k && on(&k->game_object()))
        out.push_back({"drop", k->game_object().transform.position()});
    // Being active is not enough for a wall: the layouts test parks walls at x = -1000 without
    // switching them off, and the limit of -100 leaves those out.
    for (const auto& w : po->walls)
      if (const eng::object* o = w.try_get(); on(o) && o->transform.position().x > -100)
        out.push_back({"wall", o->transform.position()});
    return out;
  }
};

bool near(float a, float b) { return std::abs(a - b) < 0.01f; }
// Yaw in [0, 360) whatever the engine keeps.
float wrap(float y) {
  // fmod keeps the sign, so -45 stays -45 and then becomes 315. Both sides of a comparison go
  // through here, so a yaw read back as 315 matches a table entry of -45.
  y = std::fmod(y, 360.0f);
  return y < 0 ? y + 360 : y;
}

// The count reports extra pieces, which the search for each wanted piece would not notice.
void expect_layout(const std::vector<placed>& got, const std::vector<placed>& want) {
  EXPECT_EQ(got.size(), want.size());
  for (const placed& w : want) {
    const bool found = std::any_of(got.begin(), got.end(), [&](const placed& g) {
      if (g.what != w.what || !near(g.at.x, w.at.x) || !near(g.at.z, w.at.z)) return false;
      // Height counts for ramps, coins and bridges only. A rock, drop place or wall is matched by
      // x and z alone.
      if ((w.what == "ramp" || w.what == "coin" || w.what == "bridge") && !near(g.at.y, w.at.y)) return false;
      if (w.what == "ramp" || w.what == "bridge") return near(wrap(g.a), wrap(w.a));
      // Width and height must both match when the row gives a size, while a rock listed by
      // position alone passes with any size.
      if (w.what == "rock" && w.a > 0) return near(g.a, w.a) && near(g.b, w.b);
      return true;
    });
    EXPECT_TRUE(found) << w.what << " at (" << w.at.x << ", " << w.at.y << ", " << w.at.z << ") " << w.a
                       << " " << w.b;
  }
}

// Build ends of the first, second and third ground, 15 apart as lay() sets them. Offsets in the
// table count back from these.
constexpr float B = 100, B1 = 115, B2 = 130;

TEST_F(trick, TheWorkedLayouts) {
  struct row {
    const char* name;
    kind k;
    float heading;
    // Integer draws in the order the builder asks for them. Every row that expects a coin ends
    // with a 0, the draw that picks the coin.
    std::vector<int> draws;
    std::vector<float> floats;
    std::vector<placed> want;
    // The respawn x expected after the last ground; 0 means the kind sets none. For bridge_01 it
    // is B - 17 = 83.
    float save_x;
  };
  const std::vector<row> rows = {
      {"top_drift",
       kind::top_drift,
       0,
       {1, 1, 0},
       {},
       {{"ramp", {B - 12, 0, 1}, 45},
        {"rock", {B - 7, 0, -3}, 0.9f, 1},
        {"ramp", {B - 5.5f, 1, -2.5f}, -45},
        {"rock", {B - 7.5f, 0, -0.5f}, 0.4f, 2},
        {"rock", {B - 2.5f, 0, 1.5f}, 0.4f, 2},
        {"coin", {B - 2.5f, 2, 1.5f}}},
       0},
      {"bridge_01 along the road",
       kind::bridge_01,
       0,
       {1, 0},
       {},
       {{"ramp", {B - 6.5f, 0, 0}, 45},
        {"rock", {B - 2.75f, 0, -3.7f}, 0.85f, 1.5f},
        {"rock", {B1 - 15.75f, 0, -3.7f}, 0.85f, 1.5f},
        {"bridge", {B1 - 11.5f, 1.75f, 0}, -45},
        {"rock", {B1 - 7.25f, 0, 3.7f}, 0.85f, 1.5f},
        {"coin", {B1 - 6.5f, 1.5f, 3.2f}}},
       B - 17},
      {"bridge_01 across",
       kind::bridge_01,
       90,
       {0, 0, 0},
       {},
       {{"ramp", {B - 6.5f, 0, -1.75f}, -45},
        {"rock", {B - 2.75f, 0, 2}, 0.75f, 1.5f},
        {"rock", {B - 1.25f, 0, 2.5f}, 0.5f, 1.5f},
        {"rock", {B - 1.25f, 0, 1.5f}, 0.5f, 1.5f},
        {"bridge", {B1 - 11.55f, 1.75f, 2}, 0},
        {"rock", {B1 - 6.85f, 0, 2.5f}},
        {"rock", {B1 - 6.85f, 0, 1.5f}},
        {"rock", {B1 - 6.35f, 0, 2}},
        {"coin", {B1 - 5.85f, 1.5f, 2}}},
       B - 17},
      {"tramplins_03",
       kind::tramplins_03,
       0,
       {1, 0, -1, -1, -1, -1, 0},
       {},
       {{"ramp", {B - 5, 0, -1}, -45},
        {"rock", {B - 1.75f, 0, 2.25f}},
        {"rock", {B1 - 15.25f, 0, 1.75f}},
        {"rock", {B1 - 13.75f, 0, 1.25f}},
        {"rock", {B1 - 12.25f, 0, 0.75f}},
        {"rock", {B1 - 10.75f, 0, 0.25f}},
        {"coin", {B1 - 10.75f, 1.5f, 0.25f}}},
       B - 17},
      {"tramplins_02",
       kind::tramplins_02,
       0,
       {1, 0, 0, -1, -1, 0},
       {},
       {{"ramp", {B - 5, 0, -1}, -45},
        {"rock", {B - 0.5f, 0, 2.75f}, 1, 1},
        {"ramp", {B + 1.5f, 1, 1.75f}, 45},
        {"rock", {B1 - 10.5f, 0, -1.25f}, 0.5f, 2},
        {"rock", {B1 - 9, 0, -1.75f}},
        {"rock", {B1 - 7.5f, 0, -2.25f}},
        {"coin", {B1 - 7.5f, 2.05f, -2.25f}}},
       B1 - 2},
      {"tramplins_01",
       kind::tramplins_01,
       0,
       {1, 1, 0, 0, 1, 0, 0, -1, 0, 0, 1, 0, 0},
       {},
       {{"ramp", {B - 5, 0, 1}, 45},
        {"rock", {B - 2.8f, 0, -1.2f}, 0.85f, 1.3f},
        {"rock", {B1 - 14.8f, 0, -1.2f}, 0.75f, 1.3f},
        {"rock", {B1 - 13.2f, 0, 0.3f}, 0.75f, 1.3f},
        {"rock", {B1 - 11.6f, 0, -1.2f}, 0.75f, 1.3f},
        {"ramp", {B1 - 10.6f, 1.3f, -0.7f}, -45},
        {"rock", {B1 - 6.6f, 0, 2.8f}, 0.5f, 2},
        {"rock", {B1 - 2.6f, 0, 2.8f}, 1, 1},
        {"ramp", {B1 - 0.6f, 1, 1.8f}, 45},
        {"rock", {B2 - 12.6f, 0, -1.2f}, 0.5f, 2},
        {"rock", {B2 - 9.6f, 0, -1.2f}, 1, 1},
        {"coin", {B2 - 8.6f, 1.05f, -1.2f}}},
       B2 - 2},
      {"beat_wall",
       kind::beat_wall,
       0,
       {3},
       {-2, 1.5f},
       {{"drop", {B - 14, 0, 0}},
        {"drop", {B - 14, 0, -2.5f}},
        {"drop", {B - 14, 0, 2.5f}},
        {"rock", {B - 4, 0, -3}, 0.5f, 1},
        {"rock", {B - 6, 0, -1.5f}, 0.4f, 1.5f},
        {"wall", {B - 3, 0, -4.5f}},
        {"wall", {B - 4, 0, -3}},
        {"wall", {B - 3, 0, -1.5f}},
        {"wall", {B - 4, 0, 0}},
        {"wall", {B - 3, 0, 1.5f}},
        {"wall", {B - 4, 0, 3}},
        {"wall", {B - 3, 0, 4.5f}}},
       0},
  };
  // The rows share one scene, so everything a layout changes or reads is put back before the next
  // is laid.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    po->clear_pool("");
    // Parks the walls beyond the limit in laid(), so those of the previous row are not counted in
    // this one.
    for (const auto& w : po->walls)
      if (eng::object* o = w.try_get()) o->transform.set_position(vec3(-1000, 0, 0));
    m->save_x = 0;
    cam->camera_ang = r.heading;
    // Set anew for each row, so the 4.5 checked below has to come from this row's own builder.
    lv->water_border_new = 6;
    // A draw left over from the previous row would shift every later one.
    eng::random::clear_queue();
    for (int d : r.draws) eng::random::queue_int(d);
    for (float f : r.floats) eng::random::queue_float(f);
    lay(r.k, B);
    expect_layout(laid(), r.want);
    EXPECT_FLOAT_EQ(m->save_x, r.save_x);
    EXPECT_FLOAT_EQ(lv->water_border_new, 4.5f) << "every builder narrows the road";
    // The hook has counted down once for each ground, from 3 to 0 for tramplins_01.
    EXPECT_EQ(m->grounds_count, 0);
  }
}

// The same draw means different kinds in different zones: 1 gives tramplins_03 in zone 1 but
// tramplins_02 in zone 3. The fallback passed in is beat_wall, which no row expects, so a match
// shows that the draw decided.
TEST_F(trick, TheKindDrawnPerZone) {
  struct row {
    int zone, draw;
    kind want;
  } rows[] = {
      {1, 0, kind::bridge_01},    {1, 1, kind::tramplins_03}, {2, 0, kind::tramplins_03},
      {3, 1, kind::tramplins_02}, {3, 2, kind::bridge_01},    {4, 2, kind::tramplins_01},
      {7, 3, kind::bridge_01},
  };
  for (const row& r : rows) {
    eng::random::queue_int(r.draw);
    EXPECT_EQ(mt03_trick::kind_for_zone(r.zone, kind::beat_wall), r.want) << r.zone << " " << r.draw;
  }
  // No draw is queued for zone 0: the second argument comes straight back, shown with two
  // different kinds.
  EXPECT_EQ(mt03_trick::kind_for_zone(0, kind::beat_wall), kind::beat_wall)
      << "the scene's kind below zone 1";
  EXPECT_EQ(mt03_trick::kind_for_zone(0, kind::top_drift), kind::top_drift);
  EXPECT_EQ(mt03_trick::grounds_for(kind::tramplins_01), 3);
  EXPECT_EQ(mt03_trick::grounds_for(kind::bridge_01), 2);
  EXPECT_EQ(mt03_trick::grounds_for(kind::beat_wall), 1);
}

TEST_F(trick, ThePickupIsABoxOnlyWhenItIsOfUseAndThenHoldsBackTheRoadsDrop) {
  // A box counts as laid only when its object is switched on and its own active flag is set.
  auto box_at = [&](const eng::ref<air_box_2>& b) {
    const air_box_2* a = b.try_get();
    return a && a->game_object().active_self() && a->active;
  };
  struct row {
    const char* name;
    int k;
    bool megabomb, gun, hurt;
    // A pointer to member, so a row can name its box before there is a pool to look in.
    eng::ref<air_box_2> pool::_airbox::*want;  // nullptr: a gold coin
  } rows[] = {
      {"hearts full: the shield", 3, false, false, false, &pool::_airbox::shield},
      {"a heart lost: a life", 3, false, false, true, &pool::_airbox::life},
      {"megabomb owned", 2, true, false, false, &pool::_airbox::megabomb},
      {"no megabomb: a coin", 2, false, false, false, nullptr},
      {"no gun upgrade: a coin", 1, false, false, false, nullptr},
      {"a coin", 0, true, true, true, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    po->clear_pool("");
    // Starts at 0 in each row, so a 2 afterwards can only come from the box laid in that row.
    lv->airbox_ground_culldown = 0;
    pl->upgrades.megabomb = r.megabomb;
    pl->upgrades.gun = r.gun;
    pl->hero_max_life = 3;
    // The hearts held are given by the length of the list: 2 of 3 when hurt, otherwise 3 of 3. The
    // entries themselves are empty refs.
    pl->hero_lifes.assign(r.hurt ? 2 : 3, eng::ref<eng::object>());
    // The first ground of tramplins_03 lays nothing to pick up; the second ends with the pickup.
    ints({1, 0, 0, 0, 0, 0, r.k});
    // Six draws are used up by the ramp and rocks, and the seventh, r.k, is left for the pickup at
    // the end of the second ground.
    lay(kind::tramplins_03, B);
    if (r.want) {
      EXPECT_TRUE(box_at(po->airbox.*r.want));
      // No loader runs between laying and checking, so the countdown still holds the full 2 the
      // box set. A coin leaves it at 0.
      EXPECT_EQ(lv->airbox_ground_culldown, 2);
    } else {
      const std::vector<placed> all = laid();
      const bool coin = std::any_of(all.begin(), all.end(), [](const placed& p) { return p.what == "coin"; });
      EXPECT_TRUE(coin);
      EXPECT_EQ(lv->airbox_ground_culldown, 0);
    }
  }
}

// A save_x of 0 stands for no respawn point, and the hook then leaves the context unplaced. With
// 83 it marks the context placed and moves x from 50 to 83.
TEST_F(trick, TheRespawnComesBackAtSaveX) {
  m->save_x = 0;
  respawn_ctx c;
  c.P = vec3(50, 0, 0);
  m->respawn(respawn_stage::trick, c);
  EXPECT_FALSE(c.placed) << "no respawn point yet";
  m->save_x = 83;
  m->respawn(respawn_stage::trick, c);
  EXPECT_TRUE(c.placed);
  EXPECT_FLOAT_EQ(c.P.x, 83);
}

}  // namespace
}  // namespace game
