#include "game/transport/changeCameraPositons.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The camera starts 20 m from the glide point; the watched target sits off to the side.
class CameraGlide : public TestWorld {
protected:
    void SetUp() override {
        boot();
        target = &CreateObject("Bullet");
        target->transform().setPosition({5, 0, 10});
        cam = &CreateObject("Camera");
        cam->transform().setPosition({0, 0, -20});
        point = &CreateObject("Point");
        glide = &point->addComponent<changeCameraPositons>();
        glide->bulletObject = Ref<GameObject>(*target);
        glide->CameraObject = Ref<GameObject>(*cam);
    }
    float gap() const {
        return glm::length(cam->transform().position() - point->transform().position());
    }
    float lookError() const {
        Vec3 want = glm::normalize(target->transform().position() - cam->transform().position());
        return math::Angle(cam->transform().forward(), want);
    }
    GameObject* target = nullptr;
    GameObject* cam = nullptr;
    GameObject* point = nullptr;
    changeCameraPositons* glide = nullptr;
};

TEST_F(CameraGlide, ConvergesWithoutOvershootWhileWatchingTheTarget) {
    EXPECT_EQ(glide->speed, 30.0f);
    frames(1);
    EXPECT_LT(lookError(), 0.01f);
    float last = gap();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_LT(gap(), last) << i;
        ASSERT_LT(lookError(), 0.01f) << i;
        ASSERT_LE(cam->transform().position().z, 0.0f) << "never overshoots";
        last = gap();
    }
    EXPECT_LT(gap(), 0.1f);
}

TEST_F(CameraGlide, SmoothingTimeIsFrameTimeTimesSpeed) {
    // About 0.5 s at 60 frames per second: critically damped from rest, after 0.5 s
    // (1 + 2) e^-2 = 41 % of the way is left.
    frames(30);
    float halfSecond = gap();
    EXPECT_NEAR(halfSecond / 20.0f, 0.406f, 0.03f);
    // A slower setting lags further behind over the same time.
    app_.reset();
    SetUp();
    glide->speed = 60;
    frames(30);
    EXPECT_GT(gap(), halfSecond * 1.5f);
}

TEST_F(CameraGlide, FrozenTimeHoldsTheCamera) {
    frames(5);
    Vec3 held = cam->transform().position();
    Time::setTimeScale(0);
    frames(10);
    EXPECT_EQ(cam->transform().position(), held);
    EXPECT_LT(lookError(), 0.01f);
}

}  // namespace
}  // namespace wh::test
