/*
 * Checks three duties of the third-person hunter: turning with the camera, telling the animator
 * whether a rifle is held, and placing another object at the hunter's position with a given
 * rotation. Each test builds just the parts its duty needs, so the first one also covers a hunter
 * without an Animator.
 */
#include "game/hunting/AdvanceSniperThirdPerson.h"

#include "platform/rifle_kit.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ThirdPersonHunter : public TestWorld {};

TEST_F(ThirdPersonHunter, MissingAnimatorIsLoggedAndTheCharacterStillTurns) {
    boot();
    GameObject& camera = CreateObject("Camera");
    camera.transform().setEulerAngles(Vec3{0, 45, 0});
    GameObject& hunter = CreateObject("Hunter");
    hunter.addComponent<AdvanceSniperThirdPerson>().CameraObject = camera;
    frames(1);
    // One error is expected, and the yaw check after it proves that the lack of an animator does
    // not cut the turn short.
    EXPECT_EQ(log.count(LogLevel::Error, "Animator component not found."), 1);
    EXPECT_NEAR(hunter.transform().eulerAngles().y, 45.0f, 0.01f);
}

TEST_F(ThirdPersonHunter, RifleFlagUnlessThePistolIsInHand) {
    boot();
    GameObject& hunter = CreateObject("Hunter");
    Animator& animator = hunter.addComponent<Animator>();
    AnimatorController controller;
    controller.addBool("Rifle");
    animator.setController(controller);
    auto& third = hunter.addComponent<AdvanceSniperThirdPerson>();
    GameObject& rig = CreateObject("Rig");
    GameObject& pistolObject = CreateObject("Pistol", &rig.transform());
    Gun& pistol = pistolObject.addComponent<Gun>();
    pistol.isPistol = true;
    GameObject& rifleObject = CreateObject("Rifle", &rig.transform());
    Gun& rifle = rifleObject.addComponent<Gun>();
    GunHandler& guns = rig.addComponent<GunHandler>();
    // The order matters: index 0 is the pistol and index 1 the rifle, and currentIndex selects
    // between them below.
    guns.guns = {Ref<Gun>(pistol), Ref<Gun>(rifle)};
    frames(1);
    third.updateCharacterAnimator();
    EXPECT_FALSE(animator.getBool("Rifle"));
    guns.currentIndex = 1;
    // The flag is refreshed by this call, so it has to follow the change of currentIndex.
    third.updateCharacterAnimator();
    EXPECT_TRUE(animator.getBool("Rifle"));
}

TEST_F(ThirdPersonHunter, SetRotationPlacesAnObjectHere) {
    boot();
    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition(Vec3{1, 2, 3});
    auto& third = hunter.addComponent<AdvanceSniperThirdPerson>();
    GameObject& other = CreateObject("Other");
    const Quat turn = math::AngleAxis(30, Vec3{0, 1, 0});
    third.setRotation(other, turn);
    // The other object was created without a position, so a distance of zero means that it was
    // moved to the hunter.
    EXPECT_NEAR(glm::length(other.transform().position() - Vec3{1, 2, 3}), 0.0f, 1e-4f);
    EXPECT_NEAR(other.transform().eulerAngles().y, 30.0f, 0.01f);
    // Zeroing the y component of a pure yaw leaves no turn at all.
    third.setRotation(other, turn, false, true, false);
    EXPECT_NEAR(other.transform().eulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace wh::test
