/*
 * Checks that a pressed knob takes the pointer's height and keeps its own x, and that it stays put
 * before the press and after the release.
 */
#include "game/menu/MoveImage.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HeightDrag : public TestWorld {};

TEST_F(HeightDrag, FollowsThePointersHeightOnlyWhilePressed) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Image& knob = ui::MakeImage(canvas.transform(), "Knob", {60, 60}, {-140, 0});
    auto& move = knob.gameObject().addComponent<MoveImage>();
    Transform& t = knob.transform();
    // The knob sits 140 left of the canvas centre: 640 - 140 = 500.
    frames(1);
    ASSERT_NEAR(t.position().x, 500, 1e-3f);

    InputService::get().feedPointerPosition({900, 222});
    frames(1);
    EXPECT_NEAR(t.position().y, 360, 1e-3f) << "not pressed: stays";

    // The handlers are called directly, without pointer events; the new height shows after the
    // next frame.
    move.OnPointerDown();
    frames(1);
    EXPECT_NEAR(t.position().x, 500, 1e-3f);
    EXPECT_NEAR(t.position().y, 222, 1e-3f);
    EXPECT_EQ(move.mp, Vec2(900, 222));

    InputService::get().feedPointerPosition({10, 600});
    frames(1);
    EXPECT_NEAR(t.position().x, 500, 1e-3f);
    EXPECT_NEAR(t.position().y, 600, 1e-3f);

    move.OnPointerUp();
    InputService::get().feedPointerPosition({10, 100});
    frames(1);
    EXPECT_NEAR(t.position().y, 600, 1e-3f) << "released: stays";
}

}  // namespace
}  // namespace wh::test
