/*
 * Checks what the primitive truck is made of and how it stands. The tests build a truck with
 * default or changed options, then look for its components and children, work its rear door
 * through the animator, or let it drop onto a ground plane and measure the height it rests at.
 */
#include "platform/render.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class PrimitiveTruck : public TestWorld {
protected:
    void SetUp() override { boot(); }
};

TEST_F(PrimitiveTruck, CarriesTheDoorAnimatorAndTheDrivingParts) {
    GameObject& t = MakePrimitiveTruck();
    auto* animator = t.getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->getBool("OpenDoor"));
    animator->setBool("OpenDoor", true);
    // The flag changes at once, but the state has to pass through a transition; 60 frames leave
    // time for it to end.
    frames(60);
    EXPECT_TRUE(animator->getBool("OpenDoor"));
    EXPECT_TRUE(animator->isInState("DoorOpen"));
    animator->setBool("OpenDoor", false);
    frames(60);
    EXPECT_TRUE(animator->isInState("DoorClosed"));
    EXPECT_NE(t.getComponent<Rigidbody>(), nullptr);
    EXPECT_NE(t.getComponent<VehicleCameraConfig>(), nullptr);
    EXPECT_GE(t.getComponentsInChildren<BoxCollider>().size(), 3u);
    auto* vc = t.getComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    int steered = 0, driven = 0;
    for (const VehicleWheel& w : vc->wheels) {
        // The flags are bools, so each adds 0 or 1 and the sums count wheels.
        steered += w.steer;
        driven += w.drive;
        // Ties steering to the front axle: wheels ahead of the origin must steer and those behind
        // it must not.
        EXPECT_EQ(w.steer, w.position.z > 0) << w.name;
    }
    EXPECT_EQ(steered, 2);
    EXPECT_EQ(driven, 2);
}

TEST_F(PrimitiveTruck, OptionsLeaveOutTheirParts) {
    TruckOptions o;
    o.withDoorAnimator = false;
    o.withCameraConfig = false;
    o.withVisuals = false;
    GameObject& t = MakePrimitiveTruck(o);
    EXPECT_EQ(t.getComponent<Animator>(), nullptr);
    EXPECT_EQ(t.getComponent<VehicleCameraConfig>(), nullptr);
    EXPECT_TRUE(t.getComponentsInChildren<MeshRenderer>().empty());
    EXPECT_EQ(t.transform().find("RearDoor"), nullptr);
}

TEST_F(PrimitiveTruck, RestsAtItsStatedHeightWhateverItsMass) {
    for (float mass : {1200.0f, 2500.0f, 6000.0f}) {
        SCOPED_TRACE(mass);
        // A fresh app for each mass keeps the last round's truck and ground out of this one.
        app_.reset();
        boot();
        CreateObject("Ground").addComponent<GroundCollider>();
        TruckOptions o;
        o.mass = mass;
        o.position = {0, 0.8f, 0};
        GameObject& t = MakePrimitiveTruck(o);
        for (int i = 0; i < 150; ++i)
            app().frame(0.02f);
        // A fixed linear spring would give five times as far under 6000 kg as under 1200 kg, so
        // one height for all three masses needs springs that scale with the load.
        EXPECT_NEAR(t.transform().position().y, 0.5f, 0.03f);
    }
}

}  // namespace
}  // namespace wh::test
