/*
 * Checks where a target's marker goes on screen and when its arrow shows. The placement cases call
 * static functions with a view-projection matrix and a world point, so they need no running
 * application. The component tests then add the conditions of a live target and an enabled
 * indicator.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A camera at the origin looking down +z, 60 degrees tall, 16:9.
Mat4 camera() {
    Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    Mat4 view = glm::lookAt(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    return proj * view;
}

struct PlaceCase {
    const char* label;
    Vec3 point;
    bool onScreen;
    // 0 points up and 90 to the screen's right, so left is -90.
    float arrowDegrees;  // checked when off screen
    Vec2 ndcSign;        // expected sign of the ndc (0 = about zero)
};

// The view is about 1.03 wide to each side per metre of depth: 3 at depth 20 gives an ndc of 0.15,
// on screen, while 50 at depth 10 gives 4.9, off it. Behind the camera w is negative, so a plain
// divide would mirror the point to the left and inside the screen.
TEST(ScreenPlacementOf, PointsAroundTheCamera) {
    // With the camera looking down +z, glm's right-handed view puts world -x on screen right.
    const std::vector<PlaceCase> cases = {
        {"ahead", {0, 0, 20}, true, 0, {0, 0}},
        {"ahead, slightly to the screen's right", {-3, 0, 20}, true, 0, {1, 0}},
        {"far to the screen's right", {-50, 0, 10}, false, 90, {1, 0}},
        {"far to the screen's left", {50, 0, 10}, false, -90, {-1, 0}},
        {"high above", {0, 60, 10}, false, 0, {0, 1}},
        {"behind, screen-right side", {-5, 0, -10}, false, 90, {1, 0}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenPlacement p = OffscreenTargetIndicator::place(camera(), c.point, 0.1f);
        EXPECT_EQ(p.onScreen, c.onScreen);
        EXPECT_EQ(OffscreenTargetIndicator::isOnScreen(camera(), c.point), c.onScreen);
        for (int axis = 0; axis < 2; ++axis) {
            if (c.ndcSign[axis] > 0) {
                EXPECT_GT(p.ndc[axis], 0.05f);
            } else if (c.ndcSign[axis] < 0) {
                EXPECT_LT(p.ndc[axis], -0.05f);
            } else {
                EXPECT_NEAR(p.ndc[axis], 0, 0.05f);
            }
        }
        if (!c.onScreen) {
            EXPECT_NEAR(p.arrowDegrees, c.arrowDegrees, 1);
            // The larger axis sits at 1 - 0.1 = 0.9.
            EXPECT_NEAR(std::max(std::abs(p.ndc.x), std::abs(p.ndc.y)), 0.9f, 1e-4f)
                << "pinned to the border, inset by the margin";
        }
    }
}

class Indicator : public TestWorld {};

TEST_F(Indicator, ShownOnlyForAnOffScreenLivingTarget) {
    boot();
    GameObject& deer = CreateObject("Deer");
    deer.transform().setPosition({0, 0, 30});
    auto& ind = CreateObject("Arrow").addComponent<OffscreenTargetIndicator>();
    ind.target = deer;
    EXPECT_FALSE(ind.visibleFor(camera())) << "on screen: no arrow";
    ind.showWhenOnScreen = true;
    EXPECT_TRUE(ind.visibleFor(camera()));
    ind.showWhenOnScreen = false;
    // Straight behind, the point still projects to the screen centre, so only its depth tells that
    // it is out of view.
    deer.transform().setPosition({0, 0, -30});
    EXPECT_TRUE(ind.visibleFor(camera()));
    ind.setEnabled(false);
    EXPECT_FALSE(ind.visibleFor(camera()));
    ind.setEnabled(true);
    DestroyImmediate(deer);
    // No frame runs after the destruction, so the dead target must be noticed on the call itself.
    EXPECT_FALSE(ind.visibleFor(camera()));
}

}  // namespace
}  // namespace wh::test
