/*
 * Checks an object that walks between waypoints at 1 m/s, facing the way it goes. The walk starts
 * towards waypoint 1, and after a random wait the index moves on by one and wraps at the end of
 * the list. Walking and waiting run side by side: on reaching its waypoint the object stands there
 * until the index changes.
 */
#include "game/menu/StagMainMenuScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Stag : public TestWorld {
protected:
    // Waypoints 0 (-3, 0, 0), 1 (0, 0, 2), 2 (4, 0, 2); the stag starts at the origin.
    void build() {
        boot();
        const Vec3 points[] = {{-3, 0, 0}, {0, 0, 2}, {4, 0, 2}};
        GameObject& stagObject = CreateObject("Stag");
        stag = &stagObject.addComponent<StagMainMenuScript>();
        for (int i = 0; i < 3; ++i) {
            GameObject& w = CreateObject("Waypoint" + std::to_string(i));
            w.transform().setPosition(points[i]);
            stag->waypoints.push_back(w);
        }
    }
    Vec3 position() const { return stag->transform().position(); }
    StagMainMenuScript* stag = nullptr;
};

TEST_F(Stag, WalksToTheSecondWaypointFacingItAndStopsThere) {
    build();
    EXPECT_EQ(stag->currentIndex, 1);
    advance(1.0);
    EXPECT_NEAR(position().z, 1.0f, 1e-3f) << "1 m/s towards waypoint 1";
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(stag->transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f);
    // Four seconds at 1 m/s would cover 4 m, but the waypoint is 2 m away. Four seconds is also
    // below the shortest wait, so waypoint 1 is still the goal.
    advance(3.0);
    EXPECT_NEAR(glm::distance(position(), Vec3(0, 0, 2)), 0.0f, 1e-4f) << "never past it";
    EXPECT_NEAR(glm::dot(stag->transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "on the waypoint it keeps facing the way it came";
}

TEST_F(Stag, MovesOnOnlyAfterTheRandomIntervalAndWraps) {
    build();
    std::vector<int> order;
    std::vector<double> changedAt;
    int last = stag->currentIndex;
    // Four changes need at most about 4 x 11 = 44 s, so the 60 s limit only ends the loop when the
    // index stops moving.
    while (order.size() < 4 && Time::time() < 60) {
        frames(1);
        if (stag->currentIndex != last) {
            last = stag->currentIndex;
            order.push_back(last);
            changedAt.push_back(Time::time());
            // The component restarts its wait from the moment of the change, which is why the gaps
            // below are measured from one change to the next.
            EXPECT_FLOAT_EQ(stag->currentTime, float(Time::time()));
        }
    }
    ASSERT_EQ(order, (std::vector<int>{2, 0, 1, 2}));
    double previous = 0;
    const double frame = 1.0 / 60.0;
    for (double at : changedAt) {
        // A draw of 5 at the earliest and every draw of 11 or less at the latest.
        EXPECT_GT(at - previous, 5.0) << "at " << at;
        // A change can only happen on a frame, so it may come up to 1/60 s after the drawn wait
        // has run out.
        EXPECT_LE(at - previous, 11.0 + frame + 1e-6) << "at " << at;
        previous = at;
    }
    // Back on waypoint 1 after the wrap, it now turns along +x towards waypoint 2.
    EXPECT_NEAR(glm::dot(stag->transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f);
}

TEST_F(Stag, IndexOutsideTheListSelectsNothing) {
    boot();
    GameObject& stagObject = CreateObject("Stag");
    stag = &stagObject.addComponent<StagMainMenuScript>();
    GameObject& only = CreateObject("Only");
    only.transform().setPosition({5, 0, 0});
    stag->waypoints.push_back(only);
    advance(2.0);
    EXPECT_EQ(position(), Vec3(0, 0, 0)) << "waypoint 1 of a one-point list does not exist";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
