// A moving object's broad-phase box reaches ahead along its latest move, so a steady
// mover keeps its box for a few moves; queries still meet only the shape itself.
#include <string>

#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

class PlacementLead : public PhysicsFixture {
protected:
    PhysicsWorld& world() { return PhysicsWorld::get(); }
};

TEST_F(PlacementLead, NewBoxesPerTenStepsFollowTheStepLength) {
    struct Case {
        float perStep;  // metres along x each step
        std::uint64_t placements;
    };
    // 1 m: a box 2 m ahead lasts two more steps. 1.2 m: the lead stops at 2 m (2.4 would
    // last two more), so it lasts one. 3 m: past any lead, a box every step. 7 cm: 0.14 m
    // ahead plus the 0.2 m slack lasts four more. Backwards as forwards.
    const Case cases[] = {{1.0f, 4}, {1.2f, 5}, {3.0f, 10}, {-1.0f, 4}, {0.07f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perStep);
        reboot();
        GameObject& o = CreateObject("Walker");
        o.addComponent<CharacterController>();
        steps(2);
        const std::uint64_t before = world().placementCount();
        for (int i = 1; i <= 10; ++i) {
            o.transform().setPosition({c.perStep * float(i), 0, 0});
            steps(1);
        }
        EXPECT_EQ(world().placementCount() - before, c.placements);
    }
}

TEST_F(PlacementLead, RaysMeetTheShapeNotTheBoxAheadOfIt) {
    GameObject& o = CreateObject("Walker");
    o.addComponent<CharacterController>();
    steps(2);
    o.transform().setPosition({1, 0, 0});
    steps(1);
    // The box now reaches to x = 3.7; the capsule spans x in [0.5, 1.5].
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast({1.4f, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_FALSE(Physics::raycast({1.6f, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_FALSE(Physics::raycast({3.0f, 10, 0}, {0, -1, 0}, hit, 20.0f));
    // Stepping back inside the box costs no new one, and rays follow the capsule.
    const std::uint64_t before = world().placementCount();
    o.transform().setPosition({2.5f, 0, 0});
    steps(1);
    EXPECT_EQ(world().placementCount(), before);
    EXPECT_TRUE(Physics::raycast({2.9f, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_FALSE(Physics::raycast({1.4f, 10, 0}, {0, -1, 0}, hit, 20.0f));
}

}  // namespace
}  // namespace wh::test
