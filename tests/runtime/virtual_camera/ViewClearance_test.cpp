#include <cmath>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A target at the origin with a collider of its own, a camera wanted 8 m behind it at
// eye height, and (when placed) a wall whose near face stands 3.5 m behind the target.
class Clearance : public TestWorld {
protected:
    void SetUp() override {
        boot();
        target = &CreateObject("Truck");
        target->addComponent<BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4));
        frames(1);
    }
    void wall() {
        GameObject& w = CreateObject("Wall");
        w.transform().setPosition({0, 1, -4});
        w.addComponent<BoxCollider>(Vec3(0), Vec3(6, 4, 1));
        frames(1);
    }
    GameObject* target = nullptr;
    const Vec3 pivot{0, 1.2f, 0};
    const Vec3 wanted{0, 1.2f, -8};
};

TEST_F(Clearance, OpenViewStaysWhereItIsWanted) {
    Vec3 at = ClearViewPosition(pivot, wanted, 0.3f, Physics::kDefaultRaycastLayers, target);
    EXPECT_FLOAT_EQ(at.z, -8.0f);
}

TEST_F(Clearance, BoxBehindTheTargetPullsTheCameraInFrontOfIt) {
    wall();
    Vec3 at = ClearViewPosition(pivot, wanted, 0.3f, Physics::kDefaultRaycastLayers, target);
    // The wall's near face is at z = -3.5; the camera keeps its 0.3 m clearance.
    EXPECT_NEAR(at.z, -3.2f, 0.02f);
    EXPECT_NEAR(at.y, 1.2f, 1e-4f);
}

TEST_F(Clearance, TheTargetsOwnBodyNeverCounts) {
    // Without the ignore the probe starts inside the truck and stops at once.
    Vec3 ignored = ClearViewPosition(pivot, wanted, 0.3f, Physics::kDefaultRaycastLayers, target);
    EXPECT_FLOAT_EQ(ignored.z, -8.0f);
    GameObject& trailer = CreateObject("Trailer", &target->transform());
    trailer.transform().setLocalPosition({0, 1, -5});
    trailer.addComponent<BoxCollider>(Vec3(0), Vec3(2, 2, 2));
    frames(1);
    Vec3 child = ClearViewPosition(pivot, wanted, 0.3f, Physics::kDefaultRaycastLayers, target);
    EXPECT_FLOAT_EQ(child.z, -8.0f);
}

TEST_F(Clearance, ThinPostBesideTheCentreLineStillStopsTheView) {
    GameObject& post = CreateObject("Post");
    // At the probe's edge: the centre ray passes 0.23 m from it.
    post.transform().setPosition({0.28f, 1.2f, -5});
    post.addComponent<BoxCollider>(Vec3(0), Vec3(0.1f, 4, 0.1f));
    frames(1);
    Vec3 at = ClearViewPosition(pivot, wanted, 0.3f, Physics::kDefaultRaycastLayers, target);
    EXPECT_GT(at.z, -5.0f);
}

TEST_F(Clearance, BrainKeepsItsCameraOutOfTheWall) {
    wall();
    GameObject& cam = CreateObject("Main Camera");
    cam.addComponent<Camera>();
    cam.addComponent<CameraBrain>();
    GameObject& view = CreateObject("Follow");
    view.transform().setPosition(wanted);
    auto& v = view.addComponent<VirtualCamera>();
    v.collisionPivot = *target;
    v.collisionPivotOffset = {0, 1.2f, 0};
    frames(1);
    EXPECT_NEAR(cam.transform().position().z, -3.2f, 0.02f);
    // The virtual camera itself is left where its rig put it.
    EXPECT_FLOAT_EQ(view.transform().position().z, -8.0f);
}

TEST_F(Clearance, CameraObjectBecomesABrainView) {
    GameObject& o = CreateObject("IntroCamera");
    Camera& own = o.addComponent<Camera>();
    own.fieldOfView = 45;
    VirtualCamera& v = MakeVirtualView(o, 20);
    EXPECT_FALSE(own.enabled());
    EXPECT_EQ(v.priority, 20);
    EXPECT_FLOAT_EQ(v.lens.fieldOfView, 45.0f);
    EXPECT_EQ(&MakeVirtualView(o, 5), &v);
}

}  // namespace
}  // namespace wh::test
