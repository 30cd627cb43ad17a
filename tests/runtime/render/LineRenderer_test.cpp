/*
 * Checks that line points are taken as world positions by default and as offsets from the object
 * once useWorldSpace is off.
 */
#include "platform/render.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Lines : public TestWorld {
protected:
    void SetUp() override { boot(); }
};

TEST_F(Lines, LineInLocalSpaceFollowsItsObject) {
    GameObject& o = CreateObject("Laser");
    o.transform().setPosition({1, 2, 3});
    auto& line = o.addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {0, 0, 4}};
    EXPECT_EQ(line.worldPosition(1), Vec3(0, 0, 4));
    line.useWorldSpace = false;
    // Local (0, 0, 4) plus the object's (1, 2, 3).
    EXPECT_EQ(line.worldPosition(1), Vec3(1, 2, 7));
}

}  // namespace
}  // namespace wh::test
