/*
 * Checks how blood decals are placed, turned and capped, both by direct calls and through mouse or
 * touch input. Decals are counted by their tag in the scene, which can differ from the component's
 * own list until a frame has passed.
 */
#include "game/hunting/BloodSplatterScript.h"

#include "game/hunting/HuntingFixture.h"
#include "runtime/input/InputService.h"

namespace wh::test {
namespace {

class BloodDecals : public HuntingFixture {
protected:
    int decals() { return int(FindGameObjectsWithTag("blood").size()); }
};

TEST_F(BloodDecals, CapLeavesNineteenAfterTheTwentiethAndEveryLaterOne) {
    GameObject& decal = CreateTemplate("Blood");
    decal.setTag("blood");
    GameObject& where = CreateObject("Where");
    where.transform().setPosition({1, 0, 2});
    GameObject& turn = CreateObject("Turn");
    BloodSplatterScript& s = CreateObject("Splatter").addComponent<BloodSplatterScript>();
    s.bloodPrefab = &decal;
    s.bloodPosition = &where;
    s.bloodRotation = &turn;
    s.bloodLocalRotationYOffset = 30;
    step();
    // Each placement gets its own frame, so a removal caused by one has taken effect before the
    // next count.
    for (int i = 1; i <= 19; ++i) {
        s.placeBlood();
        step();
    }
    EXPECT_EQ(decals(), 19);
    s.placeBlood();
    // Right after the call the list holds 20 entries; the scene count is back at 19 once the frame
    // is over.
    EXPECT_EQ(int(s.bloodInstances.size()), 20);
    step();
    EXPECT_EQ(decals(), 19);
    for (int i = 0; i < 5; ++i) {
        s.placeBlood();
        step();
        EXPECT_EQ(decals(), 19);
    }
    // Each placement turned the rotation 30 degrees about up: 25 × 30 = 750 = 30 mod 360.
    EXPECT_NEAR(math::Angle(turn.transform().rotation(), math::AngleAxis(30, kUp)), 0, 0.05f);
    EXPECT_NEAR(glm::length(FindWithTag("blood")->transform().position() - Vec3(1, 0, 2)), 0,
                1e-4f);
}

TEST_F(BloodDecals, ClickOrFingerDownPlacesOneDecal) {
    GameObject& decal = CreateTemplate("Blood");
    decal.setTag("blood");
    BloodSplatterScript& s = CreateObject("Splatter").addComponent<BloodSplatterScript>();
    s.bloodPrefab = &decal;
    s.bloodPosition = &CreateObject("Where");
    s.bloodRotation = &CreateObject("Turn");
    step();
    InputService& input = InputService::get();
    input.feedMouseButton(0, true);
    step();
    EXPECT_EQ(decals(), 1);
    step();  // held, not pressed again
    EXPECT_EQ(decals(), 1);
    // The button is released before the touch begins, so the second decal can only come from the
    // finger.
    input.feedMouseButton(0, false);
    input.setTouchCount(1);
    input.feedTouch(0, {10, 10}, TouchPhase::Began);
    step();
    EXPECT_EQ(decals(), 2);
}

}  // namespace
}  // namespace wh::test
