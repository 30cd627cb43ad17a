#include "game/menu/VerticalDrag.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class VerticalDragging : public TestWorld {};

TEST_F(VerticalDragging, PressRemembersThePointerAndDragMovesOnlyY) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Canvas");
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
    EXPECT_NEAR(t.position().y, 520, 1e-3f);

    input.feedMouseButton(0, false);
    input.feedPointerPosition({700, 100});
    frames(2);
    EXPECT_NEAR(t.position().y, 520, 1e-3f) << "no drag after the release";
}

}  // namespace
}  // namespace wh::test
