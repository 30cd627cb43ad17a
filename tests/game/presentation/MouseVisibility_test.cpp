/*
 * Checks that the component shows a hidden cursor when its first frame runs, and not already at
 * the moment it is added.
 */
#include "game/presentation/MouseVisibility.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class CursorShown : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(CursorShown, ShownOnTheFirstFrame) {
    Device::setCursorVisible(false);
    CreateObject("Menu").addComponent<MouseVisibility>();
    EXPECT_FALSE(Device::cursorVisible());
    frames(1);
    EXPECT_TRUE(Device::cursorVisible());
}

}  // namespace
}  // namespace wh::test
