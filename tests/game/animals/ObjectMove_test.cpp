/*
 * Checks a mover that loops through the waypoints of the newest container, covering 0.05 m per
 * frame whatever the frame's length. The active index names the waypoint it is heading for, and it
 * survives a change of container unless the new set is too small. With fewer than two waypoints
 * the mover stands still.
 */
#include "game/animals/ObjectMove.h"

#include "game/animals/AnimalAIFixture.h"

namespace wh::test {
namespace {

class LoopingMover : public AnimalAIFixture {
protected:
    ObjectMove& mover() { return CreateObject("Mover").addComponent<ObjectMove>(); }
};

TEST_F(LoopingMover, StartsOnWaypointZeroAndMovesAFixedStepPerFrame) {
    waypoints({{2, 0, 0}, {3, 0, 0}});
    ObjectMove& m = mover();
    step();  // placed on waypoint 0, then the first step towards waypoint 1
    EXPECT_NEAR(m.transform().position().x, 2.05f, 1e-4f);
    // Long and short frames move it the same 0.05 m.
    app().frame(0.1f);
    EXPECT_NEAR(m.transform().position().x, 2.10f, 1e-4f);
    app().frame(0.005f);
    EXPECT_NEAR(m.transform().position().x, 2.15f, 1e-4f);
    // 16 steps of 0.05 add 0.8 to 2.15, which leaves it one step short of waypoint 1 at x = 3.
    step(16);  // 0.95 m along
    EXPECT_NEAR(m.transform().position().x, 2.95f, 1e-4f);
    EXPECT_EQ(m.activeWaypointIndex, 1);
    step();  // reaches waypoint 1: the loop goes back to 0
    EXPECT_NEAR(m.transform().position().x, 3.0f, 1e-5f);
    EXPECT_EQ(m.activeWaypointIndex, 0);
    step();
    EXPECT_NEAR(m.transform().position().x, 2.95f, 1e-4f);
}

TEST_F(LoopingMover, FollowsTheNewestContainer) {
    waypoints({{0, 0, 0}, {10, 0, 0}});
    ObjectMove& m = mover();
    step(10);
    // The index stays at 1 across the switch, so the goal becomes (0, 0, 60). From x = 0.5 that is
    // almost straight along +z, hence nearly the whole 0.05 m step shows up in z.
    waypoints({{0, 0, 50}, {0, 0, 60}, {0, 0, 70}});
    const Vec3 before = m.transform().position();
    step();
    // It now heads for waypoint 1 of the new set.
    const Vec3 moved = m.transform().position() - before;
    EXPECT_NEAR(glm::length(moved), 0.05f, 1e-4f);
    EXPECT_GT(moved.z, 0.04f);
}

TEST_F(LoopingMover, IndexPastASmallerNewestSetStartsItsLoopOver) {
    waypoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ObjectMove& m = mover();
    step();
    // Valid for the four old waypoints but beyond the two new ones; the next step must reset it to
    // 0 without logging an error.
    m.activeWaypointIndex = 3;
    waypoints({{0, 0, 10}, {0, 0, 20}});
    step();
    EXPECT_EQ(m.activeWaypointIndex, 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(LoopingMover, WithoutTwoWaypointsItWaits) {
    ObjectMove& lonely = mover();
    lonely.transform().setPosition({4, 0, 4});
    step(5);
    EXPECT_EQ(lonely.transform().position(), Vec3(4, 0, 4));
    // Five waiting frames give one warning, not one each.
    EXPECT_EQ(log.count(LogLevel::Warning, "ObjectMove"), 1);
    waypoints({{1, 0, 1}});
    step(5);
    EXPECT_EQ(lonely.transform().position(), Vec3(4, 0, 4));
    // Index 1 lies past the end of a one-entry set, yet it is left alone and no error follows.
    EXPECT_EQ(lonely.activeWaypointIndex, 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
