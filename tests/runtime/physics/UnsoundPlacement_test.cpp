// Placements and motions that are not finite or absurdly far never reach Bullet: the
// object stays where it last was sound and one line names it.
#include <cmath>
#include <limits>

#include "runtime/physics/PhysicsFixture.h"

namespace wh::test {
namespace {

class UnsoundPlacement : public PhysicsFixture {};

// One unsound number with the label that SCOPED_TRACE prints when its case fails.
struct BadValue {
    const char* name;
    float value;
};
// 3e38 is finite but close to the largest float, so a check for infinity and NaN alone would let
// it through.
const BadValue kBadValues[] = {
    {"inf", std::numeric_limits<float>::infinity()},
    {"-inf", -std::numeric_limits<float>::infinity()},
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"3e38", 3e38f},
};

// Casts 20 m straight down and compares only the first collider met, so anything lying above the
// named object makes this false.
bool hitsAt(Vec3 origin, const char* name) {
    RaycastHit hit;
    return Physics::raycast(origin, {0, -1, 0}, hit, 20.0f) && hit.collider &&
           hit.collider->gameObject().name() == name;
}

TEST_F(UnsoundPlacement, StaticColliderKeepsItsLastSoundPlace) {
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        reboot();
        // Warnings are counted exactly below, so lines left from the previous value must not be
        // included.
        log.clear();
        GameObject& crate = box("Crate", {5, 0, 0});
        steps(1);
        ASSERT_TRUE(hitsAt({5, 5, 0}, "Crate"));
        crate.transform().setPosition({bad.value, 0, 0});
        steps(3);
        EXPECT_TRUE(hitsAt({5, 5, 0}, "Crate"));
        // The bad position stays set for three steps but is reported once, not once per step.
        EXPECT_EQ(log.count(LogLevel::Warning, "Crate: BoxCollider placement"), 1);
        // Sound again: it follows at once.
        crate.transform().setPosition({-5, 0, 0});
        steps(1);
        EXPECT_TRUE(hitsAt({-5, 5, 0}, "Crate"));
        // The collider must have moved, not been duplicated: its former place is now empty.
        EXPECT_FALSE(hitsAt({5, 5, 0}, "Crate"));
    }
}

// The box is 4 m long in x and 1 m in z, so a ray near its end tells whether the orientation was
// kept.
TEST_F(UnsoundPlacement, UnsoundRotationIsRefused) {
    GameObject& crate = box("Crate", {0, 0, 0}, {4, 1, 1});
    steps(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    crate.transform().setRotation(Quat(nan, 0, 0, 0));
    steps(2);
    // Still the long box along x, unturned.
    EXPECT_TRUE(hitsAt({1.8f, 5, 0}, "Crate"));
    EXPECT_EQ(log.count(LogLevel::Warning, "Crate: BoxCollider placement"), 1);
}

// The bad scale sits on the parent, so the crate's own local values are all sound and only its
// combined scale is not. The warning still names the crate, whose collider is affected.
TEST_F(UnsoundPlacement, ColliderUnderAnUnsoundScaleKeepsItsShape) {
    GameObject& holder = CreateObject("Holder");
    GameObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    crate.transform().setParent(&holder.transform());
    steps(1);
    holder.transform().setLocalScale({1, std::numeric_limits<float>::infinity(), 1});
    steps(2);
    EXPECT_TRUE(hitsAt({0, 5, 0}, "Crate"));
    // The box reaches only to x = 0.5, so a hit at x = 3 would mean its shape had grown.
    EXPECT_FALSE(hitsAt({3, 5, 0}, "Crate"));
    EXPECT_EQ(log.count(LogLevel::Warning, "Crate: BoxCollider"), 1);
}

// Velocities, spin and forces with one bad component are refused as a whole, leaving the earlier
// sound velocity in force.
TEST_F(UnsoundPlacement, BodyVelocityIsRefused) {
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        reboot();
        log.clear();
        GameObject& o = dynamicBox("Ball", {0, 100, 0});
        Rigidbody& rb = *o.getComponent<Rigidbody>();
        // Without gravity the only motion is the velocity set below, so the distance travelled can
        // be checked.
        rb.useGravity = false;
        steps(1);
        rb.setVelocity({2, 0, 0});
        rb.setVelocity({bad.value, 0, 0});
        // The x here is a sound 0; if only the bad component were dropped, the speed of 2 would be
        // lost.
        rb.setVelocity({0, bad.value, 0});
        rb.setAngularVelocity({0, 0, bad.value});
        rb.addForce({bad.value, 0, 0});
        EXPECT_EQ(rb.velocity(), Vec3(2, 0, 0));
        EXPECT_EQ(rb.angularVelocity(), Vec3(0, 0, 0));
        steps(10);
        // Ten steps of 0.02 s at 2 m/s.
        EXPECT_NEAR(o.transform().position().x, 0.4f, 1e-3f);
        EXPECT_EQ(log.count(LogLevel::Warning, "Ball: Rigidbody velocity"), 1);
        // One line for the whole run of refusals, not one per call.
        EXPECT_EQ(log.count(LogLevel::Warning, "Ball: Rigidbody"), 1);
    }
}

// The guard against absurd values must leave fast but usable speeds alone, so 900 m/s comes back
// unchanged and without a warning of any kind.
TEST_F(UnsoundPlacement, LargeButSoundVelocityIsKept) {
    GameObject& o = dynamicBox("Ball", {0, 100, 0});
    Rigidbody& rb = *o.getComponent<Rigidbody>();
    steps(1);
    rb.setVelocity({900, 0, 0});
    EXPECT_EQ(rb.velocity(), Vec3(900, 0, 0));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// For a dynamic body the simulation owns the pose, so the transform itself is repaired, not just
// the body kept in place.
TEST_F(UnsoundPlacement, DynamicBodyTeleportedToNowhereCarriesOnFromItsLastPlace) {
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        reboot();
        log.clear();
        ground();
        GameObject& o = dynamicBox("Crate", {3, 0.5f, 0});
        // Lets the crate settle on the ground, which makes y = 0.5 the last sound height to return
        // to.
        steps(20);
        o.transform().setPosition({3, bad.value, 0});
        steps(5);
        // The body's resting pose is written back over the unsound one.
        const Vec3 p = o.transform().position();
        EXPECT_NEAR(p.x, 3.0f, 0.01f);
        EXPECT_NEAR(p.y, 0.5f, 0.02f);
        EXPECT_EQ(log.count(LogLevel::Warning, "Crate: Rigidbody placement"), 1);
    }
}

TEST_F(UnsoundPlacement, ControllerMoveIsRefused) {
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        reboot();
        log.clear();
        ground();
        GameObject& o = CreateObject("Walker");
        o.transform().setPosition({0, 0.01f, 0});
        auto& cc = o.addComponent<CharacterController>();
        cc.center = {0, 1, 0};
        steps(1);
        // Goes down further than the 0.01 m gap, so the walker ends in contact and counts as
        // grounded.
        cc.move({0, -0.1f, 0});
        ASSERT_TRUE(cc.isGrounded());
        cc.move({bad.value, 0, 0});
        cc.move({0, 0, bad.value});
        // A refused move must leave the result of the last sound move untouched, including the
        // grounded flag.
        EXPECT_TRUE(cc.isGrounded());
        EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-4f);
        // Two refused moves in a row give a single line.
        EXPECT_EQ(log.count(LogLevel::Warning, "Walker: CharacterController move"), 1);
        // A sound move after the refusals goes through.
        cc.move({1, 0, 0});
        EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-3f);
    }
}

// The walker's transform holds NaN when it is asked to move, so the move has to start from the
// remembered place.
TEST_F(UnsoundPlacement, ControllerOnAnUnsoundPlaceMovesFromItsLastSoundOne) {
    ground();
    GameObject& o = CreateObject("Walker");
    auto& cc = o.addComponent<CharacterController>();
    cc.center = {0, 1, 0};
    o.transform().setPosition({2, 0.01f, 0});
    steps(1);
    cc.move({0, -0.1f, 0});
    o.transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    steps(1);
    cc.move({1, 0, 0});
    // Last sound x of 2 plus the move of 1. Had the move started from the transform, x would be
    // NaN, which no tolerance accepts.
    EXPECT_NEAR(o.transform().position().x, 3.0f, 1e-3f);
    EXPECT_EQ(log.count(LogLevel::Warning, "Walker: CharacterController placement"), 1);
}

}  // namespace
}  // namespace wh::test
