/*
 * Checks how waypoints are gathered from the children of the manager's object, looked up by index,
 * refreshed early in play and lowered onto a navigation mesh. The tests build small hierarchies
 * and compare the list as names, so its order is checked along with its content. The timed test
 * adds children between steps, because the list changes at a rebuild and not at the moment a child
 * is created.
 */
#include "game/animals/WaypointsManager.h"

#include "game/animals/AnimalAIFixture.h"

namespace wh::test {
namespace {

class Waypoints : public AnimalAIFixture {
protected:
    static std::vector<std::string> names(const WaypointsManager& m) {
        std::vector<std::string> out;
        // An entry whose object has been destroyed is written as "(gone)", so a stale handle shows
        // up in the comparison instead of being dereferenced.
        for (const Ref<GameObject>& w : m.waypoints)
            out.push_back(w ? w->name() : "(gone)");
        return out;
    }
};

TEST_F(Waypoints, ListsActiveDescendantsDepthFirstWithoutItself) {
    GameObject& root = CreateObject("Path");
    GameObject& a = CreateObject("A", &root.transform());
    CreateObject("A1", &a.transform());
    GameObject& b = CreateObject("B", &root.transform());
    CreateObject("B1", &b.transform());
    // B1 is never switched off itself; it drops out because its parent is inactive.
    b.setActive(false);
    CreateObject("C", &root.transform());
    WaypointsManager& m = root.addComponent<WaypointsManager>();
    EXPECT_EQ(names(m), (std::vector<std::string>{"A", "A1", "C"}));
    EXPECT_EQ(m.waypointAt(2)->name(), "C");
    EXPECT_EQ(m.waypointAt(3), nullptr);
    EXPECT_EQ(m.waypointAt(-1), nullptr);
}

TEST_F(Waypoints, NewestManagerIsTheInstance) {
    EXPECT_FALSE(WaypointsManager::instance->get());
    WaypointsManager& first = waypoints({{0, 0, 0}});
    EXPECT_EQ(WaypointsManager::instance->get(), &first);
    WaypointsManager& second = waypoints({{5, 0, 0}});
    EXPECT_EQ(WaypointsManager::instance->get(), &second);
}

TEST_F(Waypoints, RebuildsDuringTheFirstTwoSecondsOnly) {
    WaypointsManager& m = waypoints({{0, 0, 0}});
    ASSERT_EQ(m.waypoints.size(), 1u);
    step(25);  // 0.5 s
    CreateObject("Early", &m.transform());
    EXPECT_EQ(m.waypoints.size(), 1u);
    step(30);  // the rebuild at 1 s
    EXPECT_EQ(names(m), (std::vector<std::string>{"P0", "Early"}));
    EXPECT_TRUE(m.once);
    step(50);  // 2.1 s
    EXPECT_FALSE(m.once);
    CreateObject("Late", &m.transform());
    // 255 steps of 0.02 s make 5.1 s, long after the last rebuild, so "Late" never enters the
    // list.
    step(150);
    EXPECT_EQ(names(m), (std::vector<std::string>{"P0", "Early"}));
}

TEST_F(Waypoints, DropsWaypointsOntoTheMesh) {
    bakedGround();
    // Above the mesh, beside it within reach, and far beyond any mesh.
    WaypointsManager& m = waypoints({{3, 3, 0}, {25, 2, 0}, {300, 5, 0}});
    const Vec3 above = m.waypointAt(0)->transform().position();
    EXPECT_NEAR(above.y, 0.1f, 0.15f);
    EXPECT_EQ(above.x, 3.0f);
    EXPECT_EQ(above.z, 0.0f);
    const Vec3 beside = m.waypointAt(1)->transform().position();
    EXPECT_NEAR(beside.y, 0.1f, 0.15f);
    EXPECT_EQ(beside.x, 25.0f);
    // With no mesh in reach the waypoint keeps its exact position, height included.
    EXPECT_EQ(m.waypointAt(2)->transform().position(), Vec3(300, 5, 0));
}

}  // namespace
}  // namespace wh::test
