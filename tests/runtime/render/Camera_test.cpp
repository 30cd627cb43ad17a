/*
 * Checks how the main camera is chosen and how cameras map between world and screen. The fixture
 * boots a world before each test, and one helper builds the cameras. The projection tests start
 * from pixels worked out by hand, then hold the inverse mapping, the pick ray and the GL matrices
 * to that same forward mapping.
 */
#include "platform/render.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Cameras : public TestWorld {
protected:
    void SetUp() override { boot(); }
    // Depth is assigned after the component is added, so allCameras() has to sort by the current
    // depth, not by the one a camera had when it joined.
    Camera& camera(const char* name, const char* tag = "Untagged", float depth = 0) {
        GameObject& o = CreateObject(name);
        o.setTag(tag);
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

TEST_F(Cameras, MainPrefersTaggedEnabledCameraElseFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera("First", "Untagged", 5);
    Camera& tagged = camera("Tagged", "MainCamera", 1);
    Camera& other = camera("Other");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first) << "first enabled, whatever its depth";
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &other);
    // The tagged camera wins again although it is now the last one enabled: the tag outranks
    // enable order.
    tagged.setEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    Destroy(tagged.gameObject());
    frames(1);
    EXPECT_EQ(Camera::main(), &other);
}

TEST_F(Cameras, AllCamerasComeInDepthOrder) {
    Camera& back = camera("Back", "Untagged", 2);
    Camera& front = camera("Front", "Untagged", -1);
    Camera& mid = camera("Mid", "Untagged", 0);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&front, &mid, &back}));
}

TEST_F(Cameras, ScreenPointOfKnownPoints) {
    Camera& c = camera("Cam");  // 1280 × 720, 60° vertical
    // Half the view's height 10 m ahead: 10 * tan(30°) = 5.77 m, which must land on the top row,
    // 720. Times 1280/720 it is 10.26 m, the right edge.
    const float top = 10 * std::tan(glm::radians(30.0f));
    struct Case {
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, top, 10}, {640, 720, 10}},
        {{0, -top, 10}, {640, 0, 10}},
        {{top * 1280.0f / 720.0f, 0, 10}, {1280, 360, 10}},
    };
    for (const Case& k : cases) {
        Vec3 s = c.worldToScreenPoint(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, k.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, k.screen.z, 1e-4f);
    }
    EXPECT_LT(c.worldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(Cameras, WorldToScreenRoundTripsThroughPointAndRay) {
    Camera& c = camera("Cam");
    c.transform().setPosition({3, 2, -4});
    c.transform().setRotation(math::Euler({15, 40, 0}));
    c.fieldOfView = 50;
    const Vec3 points[] = {{3, 2, 6}, {8, 0, 3}, {-2, 5, 20}, {10, 1, 1}};
    for (Vec3 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        Vec3 s = c.worldToScreenPoint(p);
        ASSERT_GT(s.z, 0);
        Vec3 back = c.screenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - p), 0, 1e-3f);
        ScreenRay ray = c.screenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        Vec3 toP = p - ray.origin;
        float along = glm::dot(toP, ray.direction);
        EXPECT_NEAR(glm::length(ray.getPoint(along) - p), 0, 1e-3f) << "the ray passes through";
        // Measured along the view direction, because the near plane is flat: off the centre, the
        // ray's origin lies further from the eye than nearClipPlane.
        EXPECT_NEAR(glm::dot(ray.origin - c.transform().position(), c.transform().forward()),
                    c.nearClipPlane, 1e-4f)
            << "it starts on the near plane";
    }
}

TEST_F(Cameras, GlMatricesAgreeWithScreenPoint) {
    Camera& c = camera("Cam");
    c.transform().setPosition({1, 1, 1});
    c.transform().setRotation(math::Euler({0, 90, 0}));
    Vec3 p{6, 2, 0.5f};
    Vec4 clip = c.projectionMatrix() * c.worldToCameraMatrix() * Vec4(p, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    Vec3 s = c.worldToScreenPoint(p);
    // NDC runs from -1 to 1, so (ndc + 1) * half the size gives pixels: 0 becomes 640 across and
    // 360 up.
    EXPECT_NEAR((ndc.x + 1) * 640, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 360, s.y, 1e-2f);
}

}  // namespace
}  // namespace wh::test
