#include "game/menu/MoveAndClampImage.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ClampedDrag : public TestWorld {
protected:
    // A 400 x 200 frame centred at screen (740, 410) holding a 100 x 40 handle at its
    // centre; the handle's pointer events drive the component as scene data binds them.
    void build() {
        boot();
        Canvas& canvas = ui::MakeCanvas("Canvas");
        Image& frame = ui::MakeImage(canvas.transform(), "Frame", {400, 200}, {100, 50});
        Image& handle = ui::MakeImage(frame.transform(), "Handle", {100, 40});
        handleObject = &handle.gameObject();
        drag = &handleObject->addComponent<MoveAndClampImage>();
        auto& events = handleObject->addComponent<PointerEvents>();
        const Ref<MoveAndClampImage> target = *drag;
        const MessageArg none{std::monostate{}};
        events.onDown.add<&MoveAndClampImage::OnPointerDown>(target, none);
        events.onUp.add<&MoveAndClampImage::OnPointerUp>(target, none);
    }
    void pointerTo(Vec2 p) {
        InputService::get().feedPointerPosition(p);
        frames(2);
    }
    void button(bool down) {
        InputService::get().feedMouseButton(0, down);
        frames(2);
    }
    Vec2 centre() const { return Vec2(handleObject->transform().position()); }

    GameObject* handleObject = nullptr;
    MoveAndClampImage* drag = nullptr;
};

TEST_F(ClampedDrag, FollowsThePointerWithItsCentreKeptInsideTheFrame) {
    build();
    EXPECT_EQ(drag->rectTransform.get(), handleObject->getComponent<RectTransform>());
    // Pressed 20 px right of and 10 px below the centre: that offset is kept.
    pointerTo({760, 400});
    button(true);
    ASSERT_TRUE(drag->isPressed);
    EXPECT_NEAR(drag->offset.x, -20, 1e-3f);
    EXPECT_NEAR(drag->offset.y, 10, 1e-3f);

    struct Step {
        Vec2 pointer;
        Vec2 centre;
    };
    // The frame spans x 540..940 and y 310..510: the centre stays 50 and 20 inside.
    const Step steps[] = {
        {{900, 400}, {880, 410}},    // inside, just short of the right limit
        {{910, 400}, {890, 410}},    // exactly on the limit
        {{911, 400}, {890, 410}},    // one pixel past the right edge's limit
        {{2000, 1000}, {890, 490}},  // far beyond the top right corner
        {{0, 0}, {590, 330}},        // far beyond the bottom left corner
        {{700, 330}, {680, 340}},    // back inside
    };
    for (const Step& s : steps) {
        pointerTo(s.pointer);
        EXPECT_NEAR(centre().x, s.centre.x, 1e-3f) << "pointer " << s.pointer.x;
        EXPECT_NEAR(centre().y, s.centre.y, 1e-3f) << "pointer " << s.pointer.y;
    }

    button(false);
    EXPECT_FALSE(drag->isPressed);
    pointerTo({800, 450});
    EXPECT_NEAR(centre().x, 680, 1e-3f) << "released, it stays";
    EXPECT_NEAR(centre().y, 340, 1e-3f);
}

}  // namespace
}  // namespace wh::test
