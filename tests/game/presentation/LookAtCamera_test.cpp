/*
 * A sign must turn its forward axis toward a camera. The fixture boots a world with one tagged
 * camera on the +z axis, each test adds the component to a sign and runs a frame, and the forward
 * vector is compared with the unit direction from sign to camera. Moving the camera between frames
 * tells continuous following from a kept orientation.
 */
#include "game/presentation/LookAtCamera.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class FacingCamera : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
        GameObject& c = CreateObject("Main Camera");
        c.setTag("MainCamera");
        camera = &c.addComponent<Camera>();
        c.transform().setPosition({0, 0, 10});
    }
    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    Camera* camera = nullptr;
};

TEST_F(FacingCamera, FollowsTheMainCameraEveryFrame) {
    GameObject& sign = CreateObject("Sign");
    sign.transform().setPosition({0, 0, 0});
    LookAtCamera& look = sign.addComponent<LookAtCamera>();
    frames(1);
    EXPECT_EQ(look.lookAtCamera.get(), camera) << "the main camera is taken";
    expectNear(sign.transform().forward(), {0, 0, 1});
    camera->transform().setPosition({10, 0, 0});
    frames(1);
    expectNear(sign.transform().forward(), {1, 0, 0});
}

TEST_F(FacingCamera, OnlyOnAwakeKeepsTheFirstOrientation) {
    GameObject& sign = CreateObject("Sign");
    sign.transform().setPosition({0, 0, 0});
    sign.addComponent<LookAtCamera>().lookOnlyOnAwake = true;
    frames(1);
    expectNear(sign.transform().forward(), {0, 0, 1});
    // Following from here would turn forward to nearly (0, 1, 0), so a result still at (0, 0, 1)
    // after five frames shows that the orientation was kept.
    camera->transform().setPosition({0, 10, 0.001f});
    frames(5);
    expectNear(sign.transform().forward(), {0, 0, 1});
}

TEST_F(FacingCamera, AChosenCameraWinsOverTheMainOne) {
    GameObject& other = CreateObject("Other");
    Camera& second = other.addComponent<Camera>();
    other.transform().setPosition({-5, 0, 0});
    GameObject& sign = CreateObject("Sign");
    sign.addComponent<LookAtCamera>().lookAtCamera = Ref<Camera>(second);
    frames(1);
    expectNear(sign.transform().forward(), {-1, 0, 0});
}

}  // namespace
}  // namespace wh::test
