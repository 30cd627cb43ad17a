/*
 * Runs rigid bodies through whole fixture steps and checks where their transforms end up, mostly
 * confirming with rays or overlap queries that the physics world agrees. The cases build a small
 * scene, step it so the bodies join the world, change a transform, constraint, velocity or layer,
 * and look again. They cover falling, freezing, sleeping, teleporting, parenting, compound shapes
 * and copying. The initial step matters in several of them, because poses and offsets are captured
 * after it and later results are compared with those captures.
 */
#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, DynamicBodyFallsAndRestsOnGround) {
    ground();
    GameObject& b = dynamicBox("Crate", {0, 3, 0});
    steps(100);
    // The box is 1 m high and the ground's top is at y = 0, so a resting centre lies at 0.5.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(b.getComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

// Each case gives the same off-centre push to a fresh box and compares the pose before and after.
// The comparisons are exact, so even a tiny drift along a frozen axis fails.
TEST_F(Bodies, FrozenAxesStayPutUnderGravityAndImpulse) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* name;
        C flags;
        bool movesX, movesY, turns;
    };
    const Case cases[] = {
        {"nothing frozen", C::None, true, true, true},
        {"all frozen", C::FreezeAll, false, false, false},
        {"position frozen", C::FreezePosition, false, false, true},
        {"y frozen", C::FreezePositionY, true, false, true},
        {"rotation frozen", C::FreezeRotation, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = dynamicBox(c.name, {0, 10, 0});
        Rigidbody& rb = *o.getComponent<Rigidbody>();
        rb.constraints = c.flags;
        // One step puts the body into the world before its reference pose is read.
        steps(1);
        Vec3 p0 = o.transform().position();
        Quat q0 = o.transform().rotation();
        // Off-centre, so it also pushes a turn.
        rb.addImpulseAtPosition({3, 2, 0}, p0 + Vec3(0, 0.5f, 0.5f));
        steps(20);
        Vec3 p1 = o.transform().position();
        EXPECT_EQ(p1.x != p0.x, c.movesX);
        EXPECT_EQ(p1.y != p0.y, c.movesY);
        // The impulse has no z part, so z must hold still in every case, frozen or not.
        EXPECT_EQ(p1.z, p0.z);
        EXPECT_EQ(o.transform().rotation() != q0, c.turns);
        // The next case spawns its box at the same spot, so this one has to be gone at once or the
        // two would overlap.
        DestroyImmediate(o);
    }
}

// A crate that came to rest sleeps (Bullet no longer looks at it each step); what moves
// into it still wakes it, and rays meet it where it lies.
TEST_F(Bodies, SleepingCrateIsWokenByAKinematicPusherAndSeenByRays) {
    ground();
    GameObject& crate = dynamicBox("Crate", {0, 0.6f, 0});
    steps(200);
    // Counts sleeping dynamic bodies straight from Bullet's object array; static and kinematic
    // objects are left out, so the ground and the plank don't affect the number.
    auto sleeping = [] {
        int n = 0;
        auto& objects = PhysicsWorld::get().world().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (!objects[i]->isStaticOrKinematicObject() &&
                objects[i]->getActivationState() == ISLAND_SLEEPING)
                ++n;
        return n;
    };
    // If the crate were still awake here, the ray and wake-up checks below would prove nothing
    // about sleeping bodies.
    ASSERT_EQ(sleeping(), 1);
    const float restX = crate.transform().position().x;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    // A kinematic plank slides in from the left at 2.5 m/s.
    GameObject& plank = box("Plank", {-2, 0.5f, 0}, {1, 0.8f, 2});
    Rigidbody& rb = plank.addComponent<Rigidbody>();
    rb.isKinematic = true;
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.05 m per step. The plank's right face starts at x = -1.5 and the crate's left
        // face is near -0.5, so they meet after about 20 of the 50 steps. The plank spans y 0.1 to
        // 0.9 and so stays clear of the ground.
        plank.transform().setPosition({-2 + 0.05f * float(i), 0.5f, 0});
        steps(1);
    }
    // The plank's right face stands at x = 1: the crate was pushed past it.
    EXPECT_GT(crate.transform().position().x, restX + 0.9f);
    EXPECT_EQ(sleeping(), 0);
}

TEST_F(Bodies, TeleportedBodyContinuesFromNewPlace) {
    GameObject& b = dynamicBox("Crate", {0, 50, 0});
    steps(5);
    b.transform().setPosition({20, 40, 0});
    steps(1);
    // The new x must survive the step; a body that wrote its old simulated pose back would return
    // to 0.
    EXPECT_NEAR(b.transform().position().x, 20.0f, 1e-4f);
    EXPECT_LT(b.transform().position().y, 40.0f);
    // With the upper bound of 40 this shows the body kept falling from the new height by a
    // plausible amount for a single step.
    EXPECT_GT(b.transform().position().y, 39.0f);
}

// A fully frozen body must not be pinned in world space: when its parent moves, it keeps its local
// offset and its collider goes along.
TEST_F(Bodies, ReparentedFrozenBodyFollowsItsParent) {
    ground();
    GameObject& trailer = box("Trailer", {0, 1, 0}, {3, 1, 6});
    trailer.addComponent<Rigidbody>().isKinematic = true;
    GameObject& animal = dynamicBox("Animal", {0, 2.1f, 0});
    Rigidbody& rb = *animal.getComponent<Rigidbody>();
    steps(1);
    rb.constraints = RigidbodyConstraints::FreezeAll;
    animal.transform().setParent(&trailer.transform());
    // Read after parenting, so it is the offset relative to the trailer that the loop has to
    // preserve.
    Vec3 offset = animal.transform().localPosition();
    for (int i = 1; i <= 50; ++i) {
        trailer.transform().setPosition({0.1f * float(i), 1, 0.05f * float(i)});
        steps(1);
    }
    // A plain sum is enough because the trailer is only moved, never turned. It ends at (5, 1,
    // 2.5).
    Vec3 expected = trailer.transform().position() + offset;
    EXPECT_NEAR(glm::distance(animal.transform().position(), expected), 0.0f, 1e-4f);
    // A ray finds the body where the animal now is, not where it started.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(expected + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Animal");
}

// Here the parent is moved by the simulation rather than by setPosition, so the child has to
// follow a pose that is only known once the step has run.
TEST_F(Bodies, FrozenBodyRidesInMovingDynamicBody) {
    GameObject& trailer = dynamicBox("Trailer", {0, 5, 0}, {3, 1, 6});
    Rigidbody& trb = *trailer.getComponent<Rigidbody>();
    trb.useGravity = false;
    GameObject& animal = dynamicBox("Animal", {0, 6.5f, 0});
    animal.getComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    animal.transform().setParent(&trailer.transform());
    steps(1);
    Vec3 seat = animal.transform().localPosition();
    trb.setVelocity({4, 0, 2});
    steps(50);
    // 50 steps of 0.02 s at 4 m/s make about 4 m; the bound leaves some slack.
    EXPECT_GT(trailer.transform().position().x, 3.5f);
    EXPECT_NEAR(glm::distance(animal.transform().localPosition(), seat), 0.0f, 1e-4f);
    // The body itself is at most one step behind its seat.
    RaycastHit hit;
    // One step of lag is 0.08 m in x and 0.04 m in z, well inside the animal's half width of 0.5,
    // so a ray through its centre still hits.
    ASSERT_TRUE(Physics::raycast(animal.transform().position() + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Animal");
}

// A collider on a child without its own Rigidbody becomes part of the parent's body, yet queries
// still report the child's own object and layer.
TEST_F(Bodies, ChildCollidersFormOneCompoundBody) {
    ground();
    GameObject& truck = dynamicBox("Truck", {0, 2, 0}, {2, 1, 2});
    GameObject& cab = CreateObject("Cab", &truck.transform());
    cab.transform().setLocalPosition({0, 0, 2});
    cab.addComponent<BoxCollider>(Vec3(0), Vec3(2, 1, 2));
    steps(150);
    // Two boxes side by side land flat and move together.
    EXPECT_NEAR(truck.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(cab.transform().position().y, 0.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(cab.transform().position() + Vec3(0, 5, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Cab");
    // The collider hit belongs to the cab, but the body behind it is the truck's.
    EXPECT_EQ(hit.rigidbody(), truck.getComponent<Rigidbody>());
    // Each part keeps its own object's layer inside the compound.
    cab.setLayer(9);
    // The mask leaves out layer 9, so the ray passes through the cab to the ground. No step runs
    // after setLayer, so the query must see the new layer immediately.
    ASSERT_TRUE(Physics::raycast(cab.transform().position() + Vec3(0, 5, 0), {0, -1, 0}, hit, 100,
                                 Physics::kDefaultRaycastLayers & ~(1u << 9)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // The sphere lies wholly inside the truck's box, which is not on layer 9; a layer shared by
    // the whole compound would wrongly give a result here.
    auto near = Physics::overlapSphere(truck.transform().position(), 0.2f, 1u << 9);
    EXPECT_TRUE(near.empty());
    near = Physics::overlapSphere(cab.transform().position(), 0.2f, 1u << 9);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], cab.getComponent<BoxCollider>());
}

TEST_F(Bodies, CenterOfMassSitsBetweenEqualParts) {
    ground();
    GameObject& truck = dynamicBox("Truck", {0, 2, 0}, {2, 1, 2});
    GameObject& cab = CreateObject("Cab", &truck.transform());
    cab.transform().setLocalPosition({0, 0, 2});
    cab.addComponent<BoxCollider>(Vec3(0), Vec3(2, 1, 2));
    auto* rb = truck.getComponent<Rigidbody>();
    // Until the first step the body has no computed centre of mass and reports its transform's
    // position.
    EXPECT_EQ(rb->worldCenterOfMass(), truck.transform().position()) << "before joining the world";
    steps(1);
    Vec3 com = rb->worldCenterOfMass();
    // Both boxes have the same size, so they weigh the same: with parts at z = 0 and z = 2 the
    // centre lies at z = 1.
    Vec3 mid = (truck.transform().position() + cab.transform().position()) * 0.5f;
    EXPECT_NEAR(com.x, mid.x, 1e-4f);
    EXPECT_NEAR(com.y, mid.y, 1e-4f);
    EXPECT_NEAR(com.z, mid.z, 1e-4f);
}

TEST_F(Bodies, PartMovedWithinItsBodyIsHonoured) {
    GameObject& crane = CreateObject("Crane");
    crane.addComponent<Rigidbody>().isKinematic = true;
    GameObject& hook = box("Hook", {0, 0, 0});
    hook.transform().setParent(&crane.transform());
    steps(1);
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
    hook.transform().setLocalPosition({4, 0, 0});
    steps(1);
    // The crane never moved, only its child did, so the compound must notice changed local poses
    // and not just a changed body pose.
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({4, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Hook");
    // The ray starts at y = 5 and the hook's top is at 0.5, which leaves 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The copy takes over the mass but must have a simulated body of its own, falling at its own x.
TEST_F(Bodies, CopiedBodyGetsItsOwnState) {
    GameObject& b = dynamicBox("Crate", {0, 10, 0});
    b.getComponent<Rigidbody>()->mass = 7;
    GameObject& copy = Instantiate(b, Vec3(5, 10, 0), kIdentity);
    EXPECT_EQ(copy.getComponent<Rigidbody>()->mass, 7.0f);
    steps(10);
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().y, b.transform().position().y, 1e-5f);
    EXPECT_LT(copy.transform().position().y, 10.0f);
}

}  // namespace
}  // namespace wh::test
