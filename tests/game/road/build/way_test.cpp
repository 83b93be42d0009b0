// The way line the loader extends with every piece, and the road queries that read it.
#include <cmath>

#include "engine/core/random.h"
#include "road_fixture.h"

namespace game {
namespace {

using way = road_fixture;

TEST_F(way, EmptyLineAnswersNoPlace) {
  ASSERT_TRUE(lv->way_list.empty());
  EXPECT_EQ(tovik::way_WL_i(3), -1);
  EXPECT_EQ(tovik::way_V3_by_X(3), eng::vec3(0));
  EXPECT_EQ(tovik::way_train_tower_bomb(3), eng::vec3(0));
  EXPECT_EQ(tovik::way_V3_wall(1), eng::vec3(0));
  EXPECT_EQ(tovik::way_V3_water_border(1), eng::vec3(0));
  EXPECT_EQ(tovik::way_V3_water_center(1), eng::vec3(0));
  EXPECT_EQ(tovik::way_check_river_from_X(0), -1);
  // These always answer a place.
  const eng::vec3 a = tovik::way_V3_airbox_by_X(3);
  EXPECT_EQ(a.x, 3);
  EXPECT_LE(std::abs(a.z), 5);
  EXPECT_EQ(tovik::way_offroad_V3_by_X(3).x, 3);
  EXPECT_EQ(tovik::way_V3_wall_V3(1, eng::vec3(-4, 0, 2)), eng::vec3(-19, 0, 2));
}

TEST_F(way, LineGrowsFifteenAPieceAndKeepsTheLastFortyFive) {
  const std::size_t want[] = {15, 30, 45, 45, 45};
  for (std::size_t n : want) {
    build_fast(1);
    EXPECT_EQ(lv->way_list.size(), n);
    EXPECT_EQ(lv->way_start_border, std::max(static_cast<int>(lv->ground_build_x) - 45, -15));
    EXPECT_EQ(lv->way_list.front().x_cord, static_cast<float>(lv->way_start_border));
    EXPECT_EQ(lv->way_list.back().x_cord, lv->ground_build_x - 1);
  }
  // Continuous: steps of at most 1, the heading follows the step.
  for (std::size_t i = 1; i < lv->way_list.size(); ++i) {
    const levels::_way_list& p = lv->way_list[i];
    EXPECT_EQ(p.x_cord - lv->way_list[i - 1].x_cord, 1);
    const float step = p.z_cord - lv->way_list[i - 1].z_cord;
    EXPECT_LE(std::abs(step), 1.0001f);
    EXPECT_NEAR(p.angle, -90 - 45 * step, 1e-4f);
  }
}

TEST_F(way, NarrowRoadKeepsTheLineNearTheMiddle) {
  lv->water_border_new = 3;
  build_fast(12);
  // Bounds +-1, passed by up to 1.25 before the line turns back.
  for (const levels::_way_list& p : lv->way_list) EXPECT_LE(std::abs(p.z_cord), 2.25f + 1e-4f);
  for (int i = 0; i < 200; ++i) {
    const eng::vec3 a = tovik::way_V3_airbox_by_X(lv->ground_build_x - static_cast<float>(i % 40));
    EXPECT_GE(a.z, -2);
    EXPECT_LE(a.z, 2);
  }
}

TEST_F(way, IndexAndPlaceQueries) {
  build_fast(3);
  const float b = static_cast<float>(lv->way_start_border);
  EXPECT_EQ(tovik::way_WL_i(b + 2.5f), 3) << "halves go to the higher point";
  EXPECT_EQ(tovik::way_WL_i(b + 2.49f), 2);
  EXPECT_EQ(tovik::way_WL_i(b - 100), 0);
  EXPECT_EQ(tovik::way_WL_i(b + 100), 44);
  // A position gone NaN still reads a point of the line, never past its ends.
  const float nan = std::nanf("");
  EXPECT_EQ(tovik::way_WL_i(nan), 0);
  EXPECT_EQ(tovik::way_V3_by_X(nan), eng::vec3(b, 0, lv->way_list[0].z_cord));
  EXPECT_FALSE(std::isnan(tovik::way_V3_airbox_by_X(nan).z));
  const levels::_way_list& last = lv->way_list.back();
  EXPECT_EQ(tovik::way_V3_by_X(b + 100), eng::vec3(last.x_cord, 0, last.z_cord)) << "the end point's own x";
  EXPECT_EQ(tovik::way_V3_by_X(b + 7.2f), eng::vec3(b + 7, 0, lv->way_list[7].z_cord));

  // A wall place near the line goes to the line's far side, clear of it by height + 2.
  for (int i = 0; i < 50; ++i) {
    const eng::vec3 o(-static_cast<float>(i % 15), 0, eng::random::range(-5.0f, 5.0f));
    const eng::vec3 p = tovik::way_V3_wall_V3(1, o);
    const float zl = tovik::way_V3_by_X(p.x).z;
    EXPECT_GE(std::abs(p.z - zl), 3 - 1e-4f) << "offset " << o.x << "," << o.z;
  }
  // Supply boxes keep 4 from the line on a wide road, meteors 2.
  for (int i = 0; i < 100; ++i) {
    const float x = lv->ground_build_x - static_cast<float>(i % 45);
    const float zl = tovik::way_V3_by_X(x).z;
    EXPECT_GE(std::abs(tovik::way_V3_airbox_by_X(x).z - zl), 4 - 1e-4f);
    EXPECT_GE(std::abs(tovik::way_offroad_V3_by_X(x).z - zl), 2 - 1e-4f);
  }
}

TEST_F(way, TrainBombTargetSitsOnTheCameraSide) {
  build_fast(3);
  const float x = lv->ground_build_x - 5;
  for (float heading : {90.0f, 0.0f}) {
    cam->camera_ang = heading;
    const eng::vec3 p = tovik::way_train_tower_bomb(x);
    const float s = heading == 90 ? 2.0f : -2.0f;
    const float zl = tovik::way_V3_by_X(x).z;
    EXPECT_EQ(p.y, 0.5f);
    EXPECT_EQ(p.z, zl > s ? s - 1.5f : s + 1.5f);
  }
}

TEST_F(way, SteadyDiagonalRunIsFound) {
  build_fast(3);
  // A hand-made line: flat, then a steady slope of -1 per point from index 10.
  for (std::size_t i = 0; i < lv->way_list.size(); ++i)
    lv->way_list[i].z_cord = i < 10 ? 0.0f : static_cast<float>(i - 10);
  const float b = static_cast<float>(lv->way_start_border);
  EXPECT_EQ(tovik::way_check_river_from_X(b), 13);
  for (levels::_way_list& p : lv->way_list) p.z_cord = 0;
  EXPECT_EQ(tovik::way_check_river_from_X(b), -1);
}

}  // namespace
}  // namespace game
