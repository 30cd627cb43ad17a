// Agents far from the main camera steer without avoidance sampling and step less
// often, with the skipped time carried over; near ones keep both.
#include "NavFixture.h"
#include "platform/navigation.h"
#include "platform/render.h"

namespace wh::test {
namespace {

class FarAvoidance : public NavFixture {
protected:
    // Whether the agent's band lets it sample (it still skips sampling while it has
    // nothing to avoid; see CrowdSampling).
    bool samples(const NavMeshAgent& agent) {
        return nav().bandAvoidance(agent) != AvoidanceQuality::None;
    }
};

TEST_F(FarAvoidance, OnlyAgentsBeyondTheDistanceFromTheCameraStopSampling) {
    bootPlane();
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, 155});
    NavMeshAgent& near = spawnAgent({0, 0, 9}, "Near");  // 146 m away
    NavMeshAgent& far = spawnAgent({0, 0, -9}, "Far");   // 164 m away
    frames(2);
    EXPECT_TRUE(samples(near));
    EXPECT_FALSE(samples(far));
    // Both still walk where they are sent.
    ASSERT_TRUE(far.setDestination({5, 0, -9}));
    advance(3.0);
    EXPECT_LT(flatDistance(far.transform().position(), {5, 0, -9}), 0.2f);
    cam.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(samples(far));
}

// The camera stands on the z axis; an agent at z = 0 is `distance` metres from it.
struct BandCase {
    float distance;
    bool far;
};

TEST_F(FarAvoidance, BandEdgesOnBothSides) {
    // The agent stands a few centimetres above or below the camera's height, so the
    // cases keep a tenth of a metre from the 150 m border.
    const BandCase cases[] = {{120.0f, false}, {149.9f, false}, {150.1f, true}, {300.0f, true}};
    bootPlane();
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        NavMeshAgent& a = spawnAgent({0, 0, 0});
        frames(2);
        EXPECT_EQ(nav().isFar(a), c.far);
        EXPECT_EQ(samples(a), !c.far);
        a.gameObject().setActive(false);
    }
}

TEST_F(FarAvoidance, FarAgentComesBackOnlyInsideTheMargin) {
    bootPlane();
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, 151});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(2);
    ASSERT_TRUE(nav().isFar(a));
    // 150 - 5 m: still far just outside 145 m, near again just inside it, and then
    // near up to 150 m.
    const BandCase cases[] = {{149.0f, true}, {145.1f, true}, {144.9f, false}, {149.9f, false}};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.distance);
        cam.transform().setPosition({0, 0, c.distance});
        frames(1);
        EXPECT_EQ(nav().isFar(a), c.far);
    }
}

TEST_F(FarAvoidance, FarCrowdsStepEveryFourthFrameWithTheTimeCarried) {
    bootPlane();
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, 160});
    NavMeshAgent& far = spawnAgent({-8, 0, -8}, "Far");
    far.speed = 2;
    far.acceleration = 200;
    frames(1);
    ASSERT_TRUE(nav().isFar(far));
    // The near one is seated after the camera came close to its spot only.
    NavMeshAgent& near = spawnAgent({-8, 0, 8}, "Near");
    near.speed = 2;
    near.acceleration = 200;
    cam.transform().setPosition({0, 0, 140});
    frames(1);
    ASSERT_FALSE(nav().isFar(near));
    ASSERT_TRUE(nav().isFar(far));
    ASSERT_TRUE(far.setDestination({8, 0, -8}));
    ASSERT_TRUE(near.setDestination({8, 0, 8}));

    const std::uint64_t farSteps = nav().stepsOf(far), nearSteps = nav().stepsOf(near);
    frames(60);
    EXPECT_EQ(nav().stepsOf(near) - nearSteps, 60u);
    EXPECT_EQ(nav().stepsOf(far) - farSteps, 15u);
    // One second at 2 m/s either way: the far one moved in quarter-second jumps.
    const float nearWalked = near.transform().position().x + 8;
    const float farWalked = far.transform().position().x + 8;
    EXPECT_GT(nearWalked, 1.7f);
    EXPECT_LT(nearWalked, 2.05f);
    EXPECT_GT(farWalked, 1.5f);
    EXPECT_LT(farWalked, 2.05f);
}

TEST_F(FarAvoidance, FarAgentsAreDealtOverTheGroups) {
    bootPlane();
    nav().settings().farUpdateInterval = 2;
    nav().rebuild(true);
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, 300});
    NavMeshAgent& a = spawnAgent({-4, 0, 0});
    NavMeshAgent& b = spawnAgent({4, 0, 0});
    frames(1);
    ASSERT_TRUE(nav().isFar(a));
    ASSERT_TRUE(nav().isFar(b));
    // Each of the two groups steps on every other frame, never both in one frame.
    const std::uint64_t a0 = nav().stepsOf(a), b0 = nav().stepsOf(b);
    frames(1);
    const std::uint64_t a1 = nav().stepsOf(a), b1 = nav().stepsOf(b);
    EXPECT_EQ((a1 - a0) + (b1 - b0), 1u);
    frames(1);
    EXPECT_EQ(nav().stepsOf(a) - a0, 1u);
    EXPECT_EQ(nav().stepsOf(b) - b0, 1u);
}

TEST_F(FarAvoidance, WithoutACameraEveryAgentSamples) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({0, 0, -9});
    frames(2);
    EXPECT_TRUE(samples(a));
}

TEST_F(FarAvoidance, FarAgentMovedByOthersIsSeatedThereWhenItsGroupSteps) {
    bootPlane();
    GameObject& cam = CreateObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, 300});
    NavMeshAgent& a = spawnAgent({0, 0, 0});
    frames(4);
    ASSERT_TRUE(nav().isFar(a));
    a.transform().setPosition({3, 0, 2});
    // Within four frames its group has stepped once: seated where it was put.
    frames(4);
    ASSERT_NE(nav().crowdAgent(a), nullptr);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[0], 3.0f, 0.01f);
    EXPECT_NEAR(nav().crowdAgent(a)->npos[2], 2.0f, 0.01f);
    EXPECT_LT(flatDistance(a.transform().position(), {3, 0, 2}), 0.01f);
    // And sent off from there.
    ASSERT_TRUE(a.setDestination({-3, 0, 2}));
    advance(5.0);
    EXPECT_LT(flatDistance(a.transform().position(), {-3, 0, 2}), 0.3f);
}

}  // namespace
}  // namespace wh::test
