/*
 * Drives a vertical drag through simulated pointer input, once on a UI image and once on a 3D
 * object with a box collider. A press on the object stores the pointer position, moving the
 * pointer while the button is held copies its y to the object, and a release ends the drag. Input
 * is fed first and takes effect when the following frames run, so the checks come after a frames()
 * call.
 */
#include "game/menu/VerticalDrag.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class VerticalDragging : public TestWorld {};

TEST_F(VerticalDragging, PressRemembersThePointerAndDragMovesOnlyY) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
    // The slab rests at (640, 360) and is 200 by 100, so the press at (650, 370) lands on it
    // although it is off centre.
    Image& slab = ui::MakeImage(canvas.transform(), "Slab", {200, 100});
    auto& drag = slab.gameObject().addComponent<VerticalDrag>();
    Transform& t = slab.transform();
    InputService& input = InputService::get();

    input.feedPointerPosition({650, 370});
    input.feedMouseButton(0, true);
    frames(2);
    EXPECT_EQ(drag.initialPosition, Vec3(650, 370, 0));
    EXPECT_NEAR(t.position().y, 360, 1e-3f) << "a press alone does not move it";

    input.feedPointerPosition({700, 520});
    frames(2);
    EXPECT_NEAR(t.position().x, 640, 1e-3f);
    // The y becomes the pointer's own 520, not 360 plus the 150 the pointer travelled. The 10
    // units between the press and the slab's centre are therefore not kept as a grab offset.
    EXPECT_NEAR(t.position().y, 520, 1e-3f);

    input.feedMouseButton(0, false);
    input.feedPointerPosition({700, 100});
    frames(2);
    EXPECT_NEAR(t.position().y, 520, 1e-3f) << "no drag after the release";
}

TEST_F(VerticalDragging, ObjectIsPressedThroughItsColliderAndDraggedWhileHeld) {
    boot();
    GameObject& cameraObject = CreateObject("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>();
    cameraObject.transform().setPosition({0, 0, -10});
    GameObject& rock = CreateObject("Rock");
    rock.transform().setPosition({0.5f, 0, 3});
    // The box is 2 wide around x = 0.5, so it spans x from -0.5 to 1.5 and covers the camera's
    // centre line, which the later press at (640, 360) goes through.
    rock.addComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{2, 2, 2});
    auto& drag = rock.addComponent<VerticalDrag>();
    InputService& input = InputService::get();
    frames(1);

    // A press beside the rock (far left of the screen) neither presses nor drags it.
    input.feedPointerPosition({20, 360});
    input.feedMouseButton(0, true);
    frames(1);
    input.feedPointerPosition({20, 200});
    frames(2);
    // Still the zero default, so the press that missed was not recorded either.
    EXPECT_EQ(drag.initialPosition, Vec3(0, 0, 0));
    EXPECT_EQ(rock.transform().position(), Vec3(0.5f, 0, 3));
    input.feedMouseButton(0, false);
    frames(1);

    input.feedPointerPosition({640, 360});
    input.feedMouseButton(0, true);
    frames(1);
    EXPECT_EQ(drag.initialPosition, Vec3(640, 360, 0));
    input.feedPointerPosition({600, 420});
    frames(1);
    // Screen pixels are written straight into world y: pointer y 420 puts the rock at world y 420,
    // while x and z keep their values.
    EXPECT_EQ(rock.transform().position(), Vec3(0.5f, 420, 3)) << "y is the pointer's screen y";

    input.feedMouseButton(0, false);
    frames(1);
    input.feedPointerPosition({600, 100});
    frames(2);
    EXPECT_EQ(rock.transform().position().y, 420) << "released: the drag is over";
}

}  // namespace
}  // namespace wh::test
