/*
 * Checks how the rig behaves when views change hands. Hidden and shown again it starts at its
 * proper place, while a target that jumps in plain view is followed smoothly. As a view for a
 * camera brain, it leaves obstacle avoidance to the brain's camera and keeps its own position.
 */
#include "platform/physics.h"
#include "platform/virtual_camera.h"
#include "runtime/vehicle/FollowRigFixture.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Default settings: 8 m behind and 3 m above the target, heading of the target.
TEST_F(FollowRig, ShownAgainItStartsAtItsViewInsteadOfCatchingUp) {
    frames(10);
    ASSERT_NEAR(camPos().z, -8.0f, 1e-3f);
    rig->gameObject().setActive(false);
    target->transform().setPosition({0, 0, 60});
    frames(5);
    rig->gameObject().setActive(true);
    frames(1);
    // The target moved to z = 60 while the rig was hidden, so 8 m behind it is 52.
    EXPECT_NEAR(camPos().z, 52.0f, 1e-3f);
    EXPECT_NEAR(camPos().y, 3.0f, 1e-3f);
}

TEST_F(FollowRig, WithoutAHandOverItStillSmoothsTheFollow) {
    frames(10);
    target->transform().setPosition({0, 0, 60});
    frames(1);
    EXPECT_LT(camPos().z, 40.0f) << "a moving target is followed, not jumped to";
}

TEST_F(FollowRig, ItsBrainViewKeepsOutOfWhatStandsBehindTheTarget) {
    MakeVirtualView(rig->gameObject(), 10);
    GameObject& wall = CreateObject("Wall");
    wall.transform().setPosition({0, 2, -5});
    // The box is 1 m thick around z = -5, so its near face is at -4.5, between the target at 0 and
    // the rig at -8.
    wall.addComponent<BoxCollider>(Vec3(0), Vec3(8, 6, 1));
    GameObject& eye = CreateObject("Main Camera");
    eye.addComponent<Camera>();
    eye.addComponent<CameraBrain>();
    frames(2);
    VirtualCamera* view = rig->getComponent<VirtualCamera>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->collisionPivot.get(), target);
    EXPECT_GT(eye.transform().position().z, -4.5f) << "in front of the wall's face";
    EXPECT_NEAR(camPos().z, -8.0f, 1e-3f) << "the rig itself stays on its line";
}

}  // namespace
}  // namespace wh::test
