/*
 * Covers the handover from intro cameras to the player's view. The first test hides a cover
 * object, which switches off the listed cameras that have no brain, and then restores them through
 * its list. The second starts the game and checks that the intro cameras lose their priority and
 * that the brain cuts instead of blending.
 */
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/SpawnLevelManager.h"
#include "platform/virtual_camera.h"
#include "tests/game/hunting/MasterControllerFixture.h"

namespace wh::test {
namespace {

class IntroCameras : public HuntWorld {};

TEST_F(IntroCameras, HidingTheCoverKeepsOnlyBrainCamerasAndStartBringsAllBack) {
    boot();
    GameObject& plain = CreateObject("PlainCamera");
    plain.addComponent<Camera>();
    GameObject& driven = CreateObject("BrainCamera");
    driven.addComponent<Camera>();
    driven.addComponent<CameraBrain>();
    GameObject& off = CreateObject("OffCamera");
    off.addComponent<Camera>();
    off.setActive(false);
    // The cover comes last because its list is filled from the cameras active at that moment;
    // OffCamera is already inactive and stays out.
    GameObject& cover = CreateObject("Cover");
    auto& list = cover.addComponent<CameraList>();
    frames(1);
    ASSERT_EQ(list.cameras.size(), 2u) << "only the cameras active at creation";
    cover.setActive(false);
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_TRUE(driven.activeSelf());
    list.ActiveAllCameras();
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_TRUE(driven.activeSelf());
    EXPECT_FALSE(off.activeSelf()) << "a camera that was off is not in the list";
}

TEST_F(IntroCameras, StartOfPlayHandsTheViewToThePlayer) {
    bootLevel();
    GameObject& levelObject = CreateObject("Level1");
    levelObject.setActive(false);
    auto& organized = levelObject.addComponent<LevelManagerSpawnerOrganized>();
    for (int i = 0; i < 2; ++i) {
        GameObject& cam = CreateObject("IntroCam" + std::to_string(i));
        auto& vcam = cam.addComponent<VirtualCamera>();
        // A priority above zero makes the drop to 0 visible after StartGame.
        vcam.priority = 20;
        organized.vrCameras.push_back(Ref<VirtualCamera>(vcam));
    }
    level().VistarigControlled = true;
    // The spawner sits on the controller's own object and points at the level, which ties
    // StartGame to the two intro cameras.
    auto& spawner = level().gameObject().addComponent<SpawnLevelManager>();
    spawner.CurrentLevel = levelObject;
    GameObject& brainObject = CreateObject("Brain");
    auto& brain = brainObject.addComponent<CameraBrain>();
    refs.body->brain = brain;
    frames(1);
    level().StartGame();
    EXPECT_EQ(organized.vrCameras[0]->priority, 0);
    EXPECT_EQ(organized.vrCameras[1]->priority, 0);
    EXPECT_EQ(brain.blendUpdateMethod, BrainUpdate::FixedUpdate);
    EXPECT_EQ(brain.defaultBlend.style, BlendStyle::Cut);
}

}  // namespace
}  // namespace wh::test
