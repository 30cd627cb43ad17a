/*
 * Checks AnimalGrid, which answers with the highest index among the points strictly closer than a
 * radius, or -1 when there is none. Points go in through add() and can be found only after
 * build(), until clear() empties the grid. The tests cover the radius boundary, the choice between
 * several points, skipping by key, and numbers that are not finite or are very large.
 */
#include "game/animals/AnimalGrid.h"

#include <gtest/gtest.h>

#include <limits>

namespace wh::test {
namespace {

TEST(AnimalGrid, RadiusIsStrictOnBothSides) {
    struct Case {
        Vec3 at;
        float radius;
        int found;
    };
    // One point 20 m east of the origin; the test is strictly closer than the radius.
    const Case cases[] = {
        {{0, 0, 0}, 20.01f, 7},    {{0, 0, 0}, 19.99f, -1}, {{0, 0, 0}, 20.0f, -1},
        {{5, 0, 0}, 15.01f, 7},    {{5, 0, 0}, 14.99f, -1}, {{20, 16, 0}, 16.01f, 7},
        {{20, 16, 0}, 15.99f, -1},  // height counts too
    };
    AnimalGrid grid;
    grid.add(7, {20, 0, 0});
    grid.build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " r " << c.radius);
        EXPECT_EQ(grid.lastWithin(c.at, c.radius), c.found);
    }
}

TEST(AnimalGrid, HighestIndexWinsAcrossCells) {
    AnimalGrid grid;
    grid.add(0, {1, 0, 1});
    grid.add(5, {-30, 0, 2});  // another cell, in reach
    grid.add(3, {2, 0, -1});
    grid.add(9, {300, 0, 300});  // out of reach
    grid.build();
    // Index 5 lies about 30.07 from the origin, while 0 and 3 are within 2.3. Radius 31 therefore
    // returns 5 although the others are nearer, and 29 falls back to 3.
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 31.0f), 5);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 29.0f), 3);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 500.0f), 9);
}

TEST(AnimalGrid, SkipsTheAskersOwnKey) {
    AnimalGrid grid;
    grid.add(0, {1, 0, 0}, 100);
    grid.add(1, {0, 0, 0}, 200);  // the asker itself
    grid.build();
    // Index 1 sits right at the centre and would win by index, but its key 200 matches the
    // asker's, which leaves 0.
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 5.0f, 200), 0);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 5.0f), 1);
}

TEST(AnimalGrid, OddNumbersFindNothingAndBreakNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AnimalGrid grid;
    grid.add(0, {nan, 0, 0});
    grid.add(1, {inf, 0, 0});
    grid.add(2, {1e30f, 0, -1e30f});
    grid.add(3, {4, 0, 4});
    grid.build();
    // The NaN and infinite points are dropped; the huge but finite one is kept.
    EXPECT_EQ(grid.size(), 2);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, nan), -1);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, -3.0f), -1);
    EXPECT_EQ(grid.lastWithin({nan, 0, 0}, 10.0f), -1);
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 10.0f), 3);
    EXPECT_EQ(grid.lastWithin({1e30f, 0, -1e30f}, 1.0f), 2);
    // A reach wider than the whole crowd reads every point once.
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 1e20f), 3);
}

TEST(AnimalGrid, AGridNotYetBuiltFindsNothing) {
    AnimalGrid grid;
    grid.add(0, {0, 0, 0});
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 5.0f), -1);
    grid.build();
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 5.0f), 0);
    grid.clear();
    EXPECT_EQ(grid.lastWithin({0, 0, 0}, 5.0f), -1);
}

}  // namespace
}  // namespace wh::test
