/*
 * Checks that one frame is enough for the gun script to copy the gun's position and heading to a
 * separate muzzle object.
 */
#include "game/hunting/thirdPersonGunScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ThirdPersonGun : public TestWorld {};

TEST_F(ThirdPersonGun, MuzzlePointFollowsTheGunEveryFrame) {
    boot();
    GameObject& point = CreateObject("Muzzle");
    GameObject& gun = CreateObject("Gun");
    gun.addComponent<thirdPersonGunScript>().muzzlePoint = point;
    gun.transform().setPosition(Vec3{3, 1, -2});
    gun.transform().setEulerAngles(Vec3{0, 90, 0});
    frames(1);
    // Compared with a tolerance, because the pose passes through floating-point transforms.
    EXPECT_NEAR(glm::length(point.transform().position() - Vec3{3, 1, -2}), 0.0f, 1e-4f);
    EXPECT_NEAR(point.transform().eulerAngles().y, 90.0f, 0.01f);
}

}  // namespace
}  // namespace wh::test
