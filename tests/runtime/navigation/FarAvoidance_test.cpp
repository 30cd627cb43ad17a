// Agents far from the main camera steer without avoidance sampling; near ones keep it.
#include "NavFixture.h"
#include "platform/navigation.h"
#include "platform/render.h"

namespace wh::test {
namespace {

class FarAvoidance : public NavFixture {
protected:
    bool samples(const NavMeshAgent& agent) {
        const dtCrowdAgent* ca = nav().crowdAgent(agent);
        return ca && (ca->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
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

TEST_F(FarAvoidance, WithoutACameraEveryAgentSamples) {
    bootPlane();
    NavMeshAgent& a = spawnAgent({0, 0, -9});
    frames(2);
    EXPECT_TRUE(samples(a));
}

}  // namespace
}  // namespace wh::test
