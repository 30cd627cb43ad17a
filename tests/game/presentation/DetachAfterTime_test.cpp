/*
 * Checks a timed release: after a delay a chosen object is unparented and given a rigid body so
 * that it falls, and one second later it is destroyed. An object that has no parent gets no rigid
 * body but is destroyed at the same moment. The delay counts from the component's first frame, so
 * the tests run that frame separately or add one to the count.
 */
#include "game/presentation/DetachAfterTime.h"

#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: the two-second delay is 128 frames, the removal 64 more.
class Detach : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
};

TEST_F(Detach, TheChildFallsFreeThenGoes) {
    GameObject& truck = CreateObject("Truck");
    GameObject& part = CreateObject("Bumper", &truck.transform());
    part.transform().setPosition({0, 5, 0});
    part.addComponent<BoxCollider>();
    truck.addComponent<DetachAfterTime>().transformToDetach = Ref<GameObject>(part);
    Ref<GameObject> bumper(part);
    frames(1);  // the first frame
    // Frame 127 of 128, so the part is still attached and has no body yet.
    frames(127);
    EXPECT_EQ(part.transform().parent(), &truck.transform());
    EXPECT_EQ(part.getComponent<Rigidbody>(), nullptr);
    frames(1);
    EXPECT_EQ(part.transform().parent(), nullptr) << "a root object now";
    EXPECT_NE(part.getComponent<Rigidbody>(), nullptr) << "it falls under physics";
    const float heightAtRelease = part.transform().position().y;
    frames(63);
    ASSERT_TRUE(bumper);
    EXPECT_LT(part.transform().position().y, heightAtRelease) << "falling";
    frames(1);
    EXPECT_FALSE(bumper);
    // Only the detached part is removed; the object carrying the component stays.
    EXPECT_TRUE(Ref<GameObject>(truck));
}

TEST_F(Detach, ARootObjectGoesWithoutARigidBody) {
    GameObject& o = CreateObject("Loose");
    // The component names its own object, which is already a root, so there is no parent to leave.
    o.addComponent<DetachAfterTime>().transformToDetach = Ref<GameObject>(o);
    Ref<GameObject> loose(o);
    // The first frame plus the 128 of the delay, the moment a child would have been released.
    frames(129);
    ASSERT_TRUE(loose);
    EXPECT_EQ(o.getComponent<Rigidbody>(), nullptr);
    frames(63);
    EXPECT_TRUE(loose);
    frames(1);
    EXPECT_FALSE(loose) << "gone detachDelay + 1 s after the first frame";
}

TEST_F(Detach, NothingToDetachIsNoFault) {
    GameObject& o = CreateObject("Empty");
    o.addComponent<DetachAfterTime>();
    // 200 frames run past both the release and the removal time, so a missing target is tested at
    // both.
    frames(200);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_TRUE(Ref<GameObject>(o));
}

}  // namespace
}  // namespace wh::test
