/*
 * Checks how far a head turns from its rest direction toward a point or object. Limit, weight and
 * turn speed each hold the turn back, and angles are measured between forward vectors after the
 * frames have run. The component can sit on a body and turn a separate head bone, or turn its own
 * object when no bone is set.
 */
#include <vector>

#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HeadLook : public TestWorld {};

struct LookCase {
    const char* label;
    float bodyYaw;  // the body (the head's parent) turned about y, degrees
    Vec3 target;    // world point looked at, head at (0, 1, 0)
    float maxAngle;
    float weight;
    // The angle to the target is capped by maxAngle or scaled by weight: 135 behind becomes 60,
    // and 45 at half weight becomes 22.5. Targets share the head's height of 1, so the turn is
    // purely sideways.
    float expectedTurn;  // degrees the head turns away from its rest direction
};

TEST_F(HeadLook, TurnsTowardTargetWithinItsLimit) {
    const std::vector<LookCase> cases = {
        {"ahead-right within reach", 0, {10, 1, 10}, 70, 1, 45},
        {"behind, clamped", 0, {10, 1, -10}, 60, 1, 60},
        {"half weight", 0, {10, 1, 10}, 70, 0.5f, 22.5f},
        {"body turned: target straight ahead of it", 90, {10, 1, 0}, 70, 1, 0},
        {"body turned: target on its left", 90, {10, 1, 10}, 30, 1, 30},
        {"zero weight keeps the rest pose", 0, {10, 1, 10}, 70, 0, 0},
    };
    boot();
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& body = CreateObject("Hunter");
        body.transform().setRotation(math::Euler({0, c.bodyYaw, 0}));
        GameObject& head = CreateObject("Head", &body.transform());
        head.transform().setLocalPosition({0, 1, 0});
        auto& look = body.addComponent<HeadLookTarget>();
        look.headBone = head;
        look.setTargetPoint(c.target);
        look.maxAngle = c.maxAngle;
        look.weight = c.weight;
        frames(2);
        // Rest is the body's forward, not the world's: with the body at 90 degrees, a target along
        // +x needs no turn.
        const Vec3 rest = body.transform().forward();
        const Vec3 facing = head.transform().forward();
        const Vec3 toTarget = glm::normalize(c.target - head.transform().position());
        EXPECT_NEAR(math::Angle(rest, facing), c.expectedTurn, 0.3f);
        // Turned in the target's direction: what is left is the part the limit held back.
        EXPECT_NEAR(math::Angle(facing, toTarget), math::Angle(rest, toTarget) - c.expectedTurn,
                    0.3f);
    }
}

TEST_F(HeadLook, FollowsAMovingObjectAndReturnsToRestWithout) {
    boot();
    GameObject& bird = CreateObject("Bird");
    bird.transform().setPosition({0, 0, 10});
    GameObject& hunter = CreateObject("Hunter");
    auto& look = hunter.addComponent<HeadLookTarget>();
    look.setTarget(bird);
    frames(1);
    EXPECT_NEAR(math::Angle(hunter.transform().forward(), kForward), 0, 0.3f);
    bird.transform().setPosition({-10, 0, 10});
    frames(1);
    // Negative is to the left. A single frame covers the 45 degrees, so the default turnSpeed does
    // not spread the turn out.
    EXPECT_NEAR(math::SignedAngle(kForward, hunter.transform().forward(), kUp), -45, 0.3f);
    DestroyImmediate(bird);
    frames(1);
    // A destroyed target counts as no target, and the head is back at rest one frame later.
    EXPECT_FALSE(look.hasTarget());
    EXPECT_NEAR(math::Angle(hunter.transform().forward(), kForward), 0, 0.3f);
}

TEST_F(HeadLook, TurnSpeedLimitsDegreesPerSecond) {
    boot();
    GameObject& head = CreateObject("Head");
    auto& look = head.addComponent<HeadLookTarget>();
    look.turnSpeed = 60;
    look.maxAngle = 90;
    look.setTargetPoint({10, 0, 0});  // 90 degrees right
    frames(30);                       // 0.5 s
    EXPECT_NEAR(math::Angle(head.transform().forward(), kForward), 30, 0.5f);
    // 90 frames in total are 1.5 s, and 60 * 1.5 = 90 degrees, just enough to face the point.
    frames(60);
    EXPECT_NEAR(math::Angle(head.transform().forward(), kForward), 90, 0.5f);
}

}  // namespace
}  // namespace wh::test
