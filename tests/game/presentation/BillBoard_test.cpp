/*
 * Checks that a sign copies the rotation of the camera tagged MainCamera and leaves its own
 * position alone. The fixture creates the camera, each test adds the sign, and a frame must run
 * before the sign follows.
 */
#include "game/presentation/BillBoard.h"

#include "platform/render.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Billboards : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
        camera = &CreateObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
    }
    GameObject* camera = nullptr;
};

TEST_F(Billboards, TakesTheCamerasRotationEveryFrame) {
    GameObject& sign = CreateObject("Sign");
    sign.transform().setPosition({3, 1, 2});
    sign.addComponent<BillBoard>();
    for (const Vec3 euler : {Vec3(0, 30, 0), Vec3(20, -75, 0), Vec3(0, 180, 10)}) {
        camera->transform().setEulerAngles(euler);
        frames(1);
        const Vec3 f = sign.transform().forward();
        const Vec3 cf = camera->transform().forward();
        EXPECT_NEAR(glm::dot(f, cf), 1.0f, 1e-5f);
        // Matching forward vectors alone would miss a roll about the view axis. Comparing the up
        // vectors catches it, as in the last case with its 10 degrees of roll.
        EXPECT_NEAR(glm::dot(sign.transform().up(), camera->transform().up()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(sign.transform().position(), Vec3(3, 1, 2)) << "only the rotation changes";
}

TEST_F(Billboards, NoCameraLeavesItAlone) {
    // Removes the camera the fixture made, so the sign has nothing to follow and must keep its 45
    // degrees.
    DestroyImmediate(*camera);
    GameObject& sign = CreateObject("Sign");
    sign.transform().setEulerAngles({0, 45, 0});
    sign.addComponent<BillBoard>();
    frames(2);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace wh::test
