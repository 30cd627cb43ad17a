#include <cmath>

#include "runtime/physics/PhysicsFixture.h"

namespace wh::test {
namespace {

class Controllers : public PhysicsFixture {
protected:
    // A 2 m tall, 0.5 m radius capsule standing with its feet at height y.
    CharacterController& walker(Vec3 feet) {
        GameObject& o = CreateObject("Walker");
        o.transform().setPosition(feet + Vec3(0, 1, 0));
        return o.addComponent<CharacterController>();
    }
    // Moves by velocity (m/s) plus a steady fall for n physics steps.
    void walk(CharacterController& cc, Vec3 velocity, int n) {
        for (int i = 0; i < n; ++i) {
            cc.move((velocity + Vec3(0, -2, 0)) * 0.02f);
            steps(1);
        }
    }
    float feet(const CharacterController& cc) { return cc.transform().position().y - 1; }
};

TEST_F(Controllers, GroundedOnPlaneOnlyAfterLanding) {
    ground();
    CharacterController& cc = walker({0, 0.5f, 0});
    EXPECT_FALSE(cc.isGrounded());
    // 0.5 m up at 2 m/s of fall: 12 steps fall 0.48 m, the 13th lands.
    walk(cc, {0, 0, 0}, 12);
    EXPECT_FALSE(cc.isGrounded());
    walk(cc, {0, 0, 0}, 2);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(feet(cc), 0.0f, 0.05f);
    EXPECT_GE(feet(cc), 0.0f);
    // A move straight up leaves the ground.
    EXPECT_FALSE(any(cc.move({0, 0.5f, 0}), CollisionFlags::Below));
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(Controllers, WallBlocksAndReportsSides) {
    ground();
    box("Wall", {3, 1, 0}, {1, 2, 10});  // face at x = 2.5
    CharacterController& cc = walker({0, 0, 0});
    walk(cc, {0, 0, 0}, 2);
    walk(cc, {5, 0, 0}, 60);
    EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_LT(cc.transform().position().x, 2.0f);
    EXPECT_GT(cc.transform().position().x, 1.9f);
    // Sliding along it still moves sideways.
    float z0 = cc.transform().position().z;
    walk(cc, {5, 0, 5}, 10);
    EXPECT_GT(cc.transform().position().z, z0 + 0.8f);
    EXPECT_LT(cc.transform().position().x, 2.0f);
}

// Colliders the character carries (an animal's hit zones) move with it and never block
// it; the same box standing free in its way does.
TEST_F(Controllers, OwnChildCollidersNeverBlock) {
    ground();
    CharacterController& cc = walker({0, 0, 0});
    GameObject& carried = CreateObject("Zone", &cc.transform());
    carried.transform().setLocalPosition({0, 0, 0.6f});
    carried.addComponent<BoxCollider>(Vec3(0), Vec3(0.4f));
    walk(cc, {0, 0, 0}, 2);
    walk(cc, {0, 0, 5}, 10);
    EXPECT_NEAR(cc.transform().position().z, 1.0f, 0.05f);
    box("Post", {0, 1, 2.5f}, {0.4f, 2, 0.4f});  // near face at z = 2.3
    walk(cc, {0, 0, 5}, 20);
    EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_LT(cc.transform().position().z, 1.85f);
}

TEST_F(Controllers, ClimbsSlopesUpToTheLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {40, true}, {50, false}, {65, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        reboot();
        ground();
        // A long ramp whose foot is at x = 2, rising along +x.
        GameObject& ramp = CreateObject("Ramp");
        float a = glm::radians(c.degrees);
        Vec3 dir{std::cos(a), std::sin(a), 0};
        ramp.transform().setRotation(math::AngleAxis(c.degrees, {0, 0, 1}));
        ramp.transform().setPosition(Vec3(2, 0, 0) + dir * 10.0f +
                                     Vec3(std::sin(a), -std::cos(a), 0) * 0.5f);
        ramp.addComponent<BoxCollider>(Vec3(0), Vec3(20, 1, 6));
        CharacterController& cc = walker({0, 0, 0});
        cc.slopeLimit = 45;
        walk(cc, {0, 0, 0}, 2);
        walk(cc, {3, 0, 0}, 100);
        if (c.climbs) {
            EXPECT_GT(feet(cc), 1.0f);
        } else {
            EXPECT_LT(feet(cc), 0.35f);
            EXPECT_LT(cc.transform().position().x, 2.5f);
        }
    }
}

TEST_F(Controllers, StepsUpLowLedgesNotHighOnes) {
    struct Case {
        float ledge;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.45f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        reboot();
        ground();
        box("Ledge", {4, c.ledge * 0.5f, 0}, {4, c.ledge, 6});  // from x = 2 to 6
        CharacterController& cc = walker({0, 0, 0});
        cc.stepOffset = 0.3f;
        walk(cc, {0, 0, 0}, 2);
        walk(cc, {3, 0, 0}, 50);
        if (c.climbs) {
            EXPECT_NEAR(feet(cc), c.ledge, 0.05f);
            EXPECT_GT(cc.transform().position().x, 2.6f);
        } else {
            EXPECT_LT(cc.transform().position().x, 1.6f);
            EXPECT_LT(feet(cc), 0.05f);
        }
    }
}

TEST_F(Controllers, DisabledControllerNeitherMovesNorBlocks) {
    ground();
    CharacterController& cc = walker({0, 0, 0});
    cc.setEnabled(false);
    Vec3 before = cc.transform().position();
    EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc.transform().position(), before);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 3.5f));
    cc.setEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 3.5f));
    EXPECT_EQ(hit.collider.get(), &cc);
    EXPECT_NEAR(cc.bounds().center.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace wh::test
