// Value coding, easing and the small utilities every class leans on.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace {

using game::tovik;

// The values cover zero, both signs and large magnitudes. Adding 5 straight to the coded int and
// getting v + 5 back works only while the coding is a plain shift; a coding that multiplies or
// mixes bits would fail here.
TEST(Tovik, CodingRoundTripsAndArithmeticPassesThrough) {
  for (int v : {0, 1, -1, 7, -7, 250, -100000, 1 << 24}) {
    EXPECT_EQ(tovik::decod(tovik::cod(v)), v) << v;
    EXPECT_NE(tovik::cod(v), v) << "the coded form differs from the value";
    int c = tovik::cod(v);
    c += 5;  // the score function adds plain points to a coded field
    EXPECT_EQ(tovik::decod(c), v + 5);
  }
  // One offset everywhere: two counters coded apart compare as their values do.
  EXPECT_LT(tovik::cod(3), tovik::cod(4));
  // A damaged or hand-edited store can hold any int: coding and decoding it stays defined (the
  // sanitizer build would flag an overflow here) and still round-trips.
  for (int v : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    EXPECT_EQ(tovik::decod(tovik::cod(v)), v) << v;
    // Both orders are needed at both limits. If coding adds a positive offset, cod wraps at the
    // maximum and decod wraps at the minimum; with a negative offset it is the reverse.
    EXPECT_EQ(tovik::cod(tovik::decod(v)), v) << v;
  }
}

TEST(Tovik, StoredFlags) {
  struct row {
    int stored;
    bool flag;
  };
  // Only a stored value above zero reads as true. The negative rows tell this apart from the
  // language's own conversion, where -1 would be true.
  for (row r : {row{2, true}, row{1, true}, row{0, false}, row{-1, false}, row{-50, false}})
    EXPECT_EQ(tovik::int2bool(r.stored), r.flag) << r.stored;
  EXPECT_EQ(tovik::bool2int(true), 1);
  EXPECT_EQ(tovik::bool2int(false), 0);
}

TEST(Tovik, EasingValues) {
  struct row {
    const char* what;
    float got, want;
  };
  // A worked row: Hermite at 0.5 has the factor 0.25 * (3 - 1) = 0.5, so 0 to 10 gives 5. The
  // Sinerp row at 2 expects 0, where an input clamped to 1 would give 10. Sin and Cos take
  // degrees.
  const row rows[] = {
      {"Berp01(0)", tovik::Berp01(0), 0},
      {"Berp01(1)", tovik::Berp01(1), 1},
      {"Berp01(-3)", tovik::Berp01(-3), 0},
      {"Berp01(4)", tovik::Berp01(4), 1},
      {"Berp02(0)", tovik::Berp02(0), 0},
      {"Berp02(1)", tovik::Berp02(1), 1},
      {"Berp03(0)", tovik::Berp03(0), 1},
      {"Berp03(1)", tovik::Berp03(1), 0},
      {"Berp(2,6,0)", tovik::Berp(2, 6, 0), 2},
      {"Berp(2,6,1)", tovik::Berp(2, 6, 1), 6},
      {"Hermite(0,10,0.5)", tovik::Hermite(0, 10, 0.5f), 5},
      // The factor 2.25 * (3 - 3) is 0 at 1.5, and negative past it: clamped, v itself is not.
      {"Hermite(0,10,1.5)", tovik::Hermite(0, 10, 1.5f), 0},
      {"Hermite(0,10,2)", tovik::Hermite(0, 10, 2), 0},
      {"Hermite(0,10,1)", tovik::Hermite(0, 10, 1), 10},
      {"Sinerp(0,10,2)", tovik::Sinerp(0, 10, 2), 0},
      {"Sinerp(0,10,1)", tovik::Sinerp(0, 10, 1), 10},
      {"Coserp(0,10,1)", tovik::Coserp(0, 10, 1), 10},
      {"Coserp(0,10,0)", tovik::Coserp(0, 10, 0), 0},
      {"Sin(90)", tovik::Sin(90), 1},
      {"Sin(-30)", tovik::Sin(-30), -0.5f},
      {"Cos(180)", tovik::Cos(180), -1},
      {"Cos(60)", tovik::Cos(60), 0.5f},
  };
  // A tolerance is used because float sines and cosines seldom land exactly on 0, 0.5 or 1.
  for (const row& r : rows) EXPECT_NEAR(r.got, r.want, 1e-5f) << r.what;

  // The bounces overshoot: early above 1, never clamped.
  EXPECT_GT(tovik::Berp01(0.25f), 1.0f);
  // The highest of 101 samples is taken, so the check needs an overshoot past the end value 10
  // somewhere on the curve, not at a fixed point.
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, tovik::Berp(0, 10, i / 100.0f));
  EXPECT_GT(peak, 10.0f);
  // Berp02 rises later than Berp01.
  EXPECT_LT(tovik::Berp02(0.1f), tovik::Berp01(0.1f));
}

TEST(Tovik, SmoothingFactorFollowsTheFrameTime) {
  eng::test_runner runner;
  struct row {
    float frame_time, time_scale, a, want;
  };
  // The wanted factor is a * frame time * 60, held between 0.001 and 1. At 1/30 s, 0.1 becomes
  // 0.2, while a = 1 would become 2 and is cut to 1. A zero scale or a zero a lands on the lower
  // bound.
  const row rows[] = {
      {1.0f / 60, 1, 0.1f, 0.1f},   {1.0f / 30, 1, 0.1f, 0.2f},
      {1.0f / 60, 1, 1, 1},         {1.0f / 30, 1, 1, 1},  // clamped at 1
      {1.0f / 60, 0, 0.1f, 0.001f},                        // paused: it still moves a little
      {1.0f / 60, 1, 0, 0.001f},
  };
  for (const row& r : rows) {
    runner.set_frame_time(r.frame_time);
    eng::time::set_time_scale(r.time_scale);
    // The step comes after both settings and before the reading, so L_cof is read after a frame
    // that ran with this row's values.
    runner.step(1);
    EXPECT_NEAR(tovik::L_cof(r.a), r.want, 1e-5f) << r.frame_time << " " << r.time_scale << " " << r.a;
  }
}

TEST(Tovik, ZoneNumberRunsThreePartsAZone) {
  eng::test_runner runner;
  game::player* pl = nullptr;
  // get_zone_N takes no argument, so it has to find the player through shared state; the player is
  // linked to S here before any call.
  runner.build([&] {
    auto* s = eng::scene::create_object("_S")->add_component<game::S>();
    pl = eng::scene::create_object("player")->add_component<game::player>();
    s->ref_PL = pl;
  });
  struct row {
    int zone, part, n;
  };
  // The number is (zone - 1) * 3 + part, both counted from 1: zone 3, part 2 gives 2 * 3 + 2 = 8.
  for (row r : {row{1, 1, 1}, row{1, 3, 3}, row{2, 1, 4}, row{3, 2, 8}, row{6, 3, 18}}) {
    // The player's fields hold coded ints, so a plain zone number written here would decode to
    // something else.
    pl->current_zone = tovik::cod(r.zone);
    pl->current_zone_part = tovik::cod(r.part);
    EXPECT_EQ(tovik::get_zone_N(), r.n) << r.zone << "-" << r.part;
    EXPECT_EQ(pl->get_lvl_duel(), r.n);
  }
  // A zone read from a damaged store may be any int: the number is still computed (wrapping), with no
  // overflow for the sanitizer build to flag.
  pl->current_zone = std::numeric_limits<int>::max();
  pl->current_zone_part = std::numeric_limits<int>::min();
  (void)tovik::get_zone_N();
}

TEST(Tovik, ShufflesMakeNewListsOfTheSameItems) {
  eng::test_runner runner;
  std::vector<eng::ref<eng::object>> src;
  runner.build([&] {
    for (int i = 0; i < 6; ++i) src.emplace_back(eng::scene::create_object("o" + std::to_string(i)));
  });
  // This copy is taken before the shuffle, so that a shuffle done in place would show up as a
  // difference in src.
  const auto before = src;
  auto out = tovik::ShuffleGoList(src);
  ASSERT_EQ(out.size(), src.size());
  EXPECT_TRUE(std::equal(src.begin(), src.end(), before.begin()));  // the source is untouched
  // The six objects are distinct, so equal sizes plus every source item being found mean that
  // nothing was lost or doubled. The order is not checked, since a shuffle may give back the same
  // order.
  for (const auto& o : src) EXPECT_TRUE(tovik::GO_in_list(out, o));

  std::vector<eng::ref<eng::object>> one{src[2]};
  auto single = tovik::ShuffleGoList(one);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(single[0] == src[2]);
  EXPECT_TRUE(tovik::ShuffleGoList({}).empty());

  EXPECT_TRUE(tovik::ShuffleAcList({}).empty());
}

TEST(Tovik, MembershipTreatsADestroyedObjectAsNone) {
  eng::test_runner runner;
  std::vector<eng::ref<eng::object>> list;
  eng::object* gone = nullptr;
  eng::object* outside = nullptr;
  runner.build([&] {
    list.emplace_back(eng::scene::create_object("a"));
    gone = eng::scene::create_object("b");
    list.emplace_back(gone);
    outside = eng::scene::create_object("c");
  });
  EXPECT_TRUE(tovik::GO_in_list(list, list[0]));
  // A new ref made from the same pointer must match: membership goes by the object, not by the ref
  // that was put in the list.
  EXPECT_TRUE(tovik::GO_in_list(list, eng::ref<eng::object>(gone)));
  EXPECT_FALSE(tovik::GO_in_list(list, eng::ref<eng::object>(outside)));
  eng::ref<eng::object> gone_ref(gone);
  eng::scene::destroy(gone);
  // A frame runs before the checks so that the destroy has taken effect. The list still has its
  // entry for the object, and that dead entry must match neither the old ref nor an empty one.
  runner.step(1);
  EXPECT_FALSE(tovik::GO_in_list(list, gone_ref));
  EXPECT_FALSE(tovik::GO_in_list(list, {}));
  EXPECT_FALSE(tovik::GO_in_list({}, list[0]));
}

TEST(Tovik, RiderAndVehicleLookups) {
  eng::test_runner runner;
  eng::object *rider = nullptr, *vehicle = nullptr, *empty_vehicle = nullptr;
  runner.build([&] {
    vehicle = eng::scene::create_object("bike");
    auto* b = vehicle->add_component<game::bike>();
    b->hero_place = eng::scene::create_object("hero_place", vehicle);
    // The rider is tied to the vehicle both ways, by its parent under hero_place and by the
    // biker's bike field below, as the lookups run in both directions.
    rider = eng::scene::create_object("rider", b->hero_place.get());
    rider->add_component<game::biker>()->bike = vehicle;

    empty_vehicle = eng::scene::create_object("boat");
    auto* e = empty_vehicle->add_component<game::bike>();
    // This vehicle has a seat with nobody on it, so the null expected from bbiker comes from the
    // missing rider and not from a missing hero_place.
    e->hero_place = eng::scene::create_object("hero_place", empty_vehicle);
  });
  EXPECT_EQ(tovik::bbike(rider), vehicle);
  EXPECT_EQ(tovik::bbikeS(rider), vehicle->get_component<game::bike>());
  EXPECT_EQ(tovik::bbiker(vehicle), rider);
  EXPECT_EQ(tovik::bbiker(empty_vehicle), nullptr);
  EXPECT_EQ(tovik::bbike(empty_vehicle), nullptr);  // not a rider
  EXPECT_EQ(tovik::bbiker(nullptr), nullptr);
}

TEST(Tovik, AnimationCleanupStopsAndRemovesEveryClip) {
  eng::test_runner runner;
  eng::object* o = nullptr;
  runner.build([&] {
    o = eng::scene::create_object("rider");
    auto* anim = o->add_component<eng::animation>();
    for (const char* n : {"ride", "crash", "wave"}) {
      eng::anim_clip c;
      c.set_length(1);
      anim->add_clip(std::move(c), n);
    }
  });
  auto* anim = o->get_component<eng::animation>();
  // Without this check, clips that were never added would let the count of 0 after the cleanup
  // pass for nothing.
  ASSERT_EQ(anim->clip_count(), 3);
  // A clip is started first, so that is_playing being false afterwards shows the cleanup stopped
  // it.
  anim->play("ride");
  tovik::AnimationCleanup(o);
  EXPECT_EQ(anim->clip_count(), 0);
  EXPECT_FALSE(anim->is_playing());
  tovik::AnimationCleanup(nullptr);  // tolerated
}

TEST(Tovik, SmallHelpers) {
  EXPECT_EQ(tovik::get_cur_lvl_max_score(3), 750);
  EXPECT_EQ(tovik::level_pass_score(9), 9);
  // I_offset is taken off before the cast. The expected value is built from the constant itself,
  // so it follows a change of the offset.
  EXPECT_EQ(tovik::I(3.9f), static_cast<int>(3.9f - tovik::I_offset));
  EXPECT_EQ(tovik::I(0.1f), 0);  // truncated toward zero, not down
}

}  // namespace
