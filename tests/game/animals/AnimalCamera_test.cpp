/*
 * Checks that ActivateCamera() passes its flag on to the active state of the camera object, and
 * that it stays quiet when that object is gone.
 */
#include "game/animals/AnimalCamera.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

using AnimalCameraSwitch = AnimalsFixture;

TEST_F(AnimalCameraSwitch, ShowsAndHidesItsCamera) {
    GameObject& camera = CreateObject("AnimalCam");
    AnimalCamera& c = CreateObject("Animal").addComponent<AnimalCamera>();
    c._animalCamera = &camera;
    // Hiding comes first because a new object starts active, so showing it first would prove
    // nothing.
    c.ActivateCamera(false);
    EXPECT_FALSE(camera.activeSelf());
    c.ActivateCamera(true);
    EXPECT_TRUE(camera.activeSelf());
}

TEST_F(AnimalCameraSwitch, WithoutCameraDoesNothing) {
    AnimalCamera& c = CreateObject("Animal").addComponent<AnimalCamera>();
    GameObject& gone = CreateObject("Gone");
    c._animalCamera = &gone;
    DestroyImmediate(gone);
    c.ActivateCamera(true);
    step();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace wh::test
