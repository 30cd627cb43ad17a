/*
 * Checks that disabling hides a minimap icon only until it is enabled again, while removing it is
 * final.
 */
#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Minimap : public TestWorld {};

TEST_F(Minimap, IconHidesForGoodOnceRemoved) {
    boot();
    GameObject& deer = CreateObject("Deer");
    deer.transform().setPosition({4, 2, -7});
    auto& icon = deer.addComponent<MinimapIcon>();
    EXPECT_TRUE(icon.visible());
    // The map plane is x and z; the height of 2 is dropped.
    EXPECT_EQ(icon.mapPosition(), Vec2(4, -7));
    icon.setEnabled(false);
    EXPECT_FALSE(icon.visible());
    icon.setEnabled(true);
    icon.removeIcon();
    EXPECT_FALSE(icon.visible());
    icon.setEnabled(false);
    icon.setEnabled(true);
    EXPECT_FALSE(icon.visible());
}

}  // namespace
}  // namespace wh::test
