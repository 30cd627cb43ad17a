// Solid colliders below a character ride it as one broad-phase entry: rays still find
// each zone where it is, a zone moved on the body is honoured, and a character that
// stands still costs no sweep.
#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

class RiderGroups : public PhysicsFixture {
protected:
    // A character with a capsule at its feet and zones (boxes) at the given local places.
    GameObject& animal(const std::string& name, Vec3 at, std::vector<Vec3> zones) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        auto& cc = o.addComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.0f;
        cc.center = {0, 0.52f, 0};
        int i = 0;
        for (Vec3 z : zones) {
            GameObject& part = CreateObject(name + "Part" + std::to_string(i), &o.transform());
            GameObject& zone = CreateObject(name + "Zone" + std::to_string(i++), &part.transform());
            zone.transform().setLocalPosition(z);
            zone.addComponent<BoxCollider>(Vec3(0), Vec3(0.4f));
        }
        return o;
    }
    // Name of what a ray straight down from high above (x, z) meets first, or "".
    static std::string below(float x, float z) {
        RaycastHit hit;
        if (!Physics::raycast({x, 50, z}, {0, -1, 0}, hit, 100.0f)) return "";
        return hit.collider->gameObject().name();
    }
    PhysicsWorld& world() { return PhysicsWorld::get(); }
};

TEST_F(RiderGroups, RaysFindEachZoneWhereItIsAfterTheCharacterMoves) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}, {0, 3, -1}, {2, 3, 0}});
    steps(1);
    EXPECT_EQ(below(0, 1), "DeerZone0");
    EXPECT_EQ(below(0, -1), "DeerZone1");
    EXPECT_EQ(below(2, 0), "DeerZone2");
    deer.transform().setPosition({10, 0, 0});
    deer.transform().setRotation(math::AngleAxis(90.0f, Vec3(0, 1, 0)));
    steps(1);
    // Turned a quarter to the left: local +z now points along world +x.
    EXPECT_EQ(below(11, 0), "DeerZone0");
    EXPECT_EQ(below(9, 0), "DeerZone1");
    EXPECT_EQ(below(10, -2), "DeerZone2");
    EXPECT_EQ(below(0, 1), "");
}

TEST_F(RiderGroups, ZoneMovedOnTheBodyIsHonoured) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    steps(1);
    ASSERT_EQ(below(0, 1), "DeerZone0");
    // A dead pose lays the part down: the zone moves relative to its body.
    Transform& part = deer.transform().child(0);
    part.setLocalPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(below(3, 1), "DeerZone0");
    EXPECT_EQ(below(0, 1), "");
}

TEST_F(RiderGroups, AMovingCharacterIsOneBroadPhaseEntryWithAllItsZones) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}, {0, 3, -1}, {1, 3, 0}, {-1, 3, 0}});
    steps(2);
    const std::uint64_t before = world().placementCount();
    // A metre a step: each new box reaches 2 m ahead, so the boxes are placed again every
    // third step (steps 1, 4, 7 and 10).
    for (int i = 1; i <= 10; ++i) {
        deer.transform().setPosition({1.0f * float(i), 0, 0});
        steps(1);
    }
    // Each time the capsule and the one group, not the capsule and four zones.
    EXPECT_EQ(world().placementCount() - before, 8u);
    EXPECT_EQ(below(10, 1), "DeerZone0");
}

TEST_F(RiderGroups, SmallMovesStayInsideTheBoxesYetRaysFollowTheZones) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    steps(2);
    // The first move trades the tight box Bullet made on joining for one with slack.
    deer.transform().setPosition({0.01f, 0, 0});
    steps(1);
    const std::uint64_t before = world().placementCount();
    // 3 cm a step for four steps: 12 cm in all, inside the 20 cm slack.
    for (int i = 1; i <= 4; ++i) {
        deer.transform().setPosition({0.03f * float(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(world().placementCount(), before);
    // The zone (0.4 m wide) now spans x in [-0.08, 0.32]: a ray just inside its new right
    // edge meets it, one just past it (still inside the box Bullet holds) does not.
    EXPECT_EQ(below(0.31f, 1), "DeerZone0");
    EXPECT_EQ(below(0.33f, 1), "");
    EXPECT_EQ(below(-0.07f, 1), "DeerZone0");
    EXPECT_EQ(below(-0.09f, 1), "");
    // Two more steps take it 17 cm from where it was boxed (Bullet's contact margin is on
    // both boxes alike): still inside. At 23 cm it has left the slack, so both the capsule
    // and the group are boxed again.
    for (int i = 5; i <= 6; ++i) {
        deer.transform().setPosition({0.03f * float(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(world().placementCount(), before);
    deer.transform().setPosition({0.24f, 0, 0});
    steps(1);
    EXPECT_EQ(world().placementCount(), before + 2);
    EXPECT_EQ(below(0.43f, 1), "DeerZone0");
    EXPECT_EQ(below(0.45f, 1), "");
    EXPECT_EQ(below(0.05f, 1), "DeerZone0");
    EXPECT_EQ(below(0.03f, 1), "");
}

TEST_F(RiderGroups, ZonesOfAStillCharacterCostNoPlacement) {
    animal("Deer", {0, 0, 0}, {{0, 3, 1}, {0, 3, -1}});
    steps(2);
    const std::uint64_t before = world().placementCount();
    steps(10);
    EXPECT_EQ(world().placementCount(), before);
}

TEST_F(RiderGroups, ZoneStandsAloneOnceItsCharacterGoes) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}, {0, 3, -1}});
    steps(1);
    Destroy(*deer.getComponent<CharacterController>());
    steps(1);
    EXPECT_EQ(below(0, 1), "DeerZone0");
    deer.transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(below(5, 1), "DeerZone0");
    EXPECT_EQ(below(0, 1), "");
    // A destroyed zone is gone from rays at once.
    DestroyImmediate(*Find("Deer/DeerPart1/DeerZone1"));
    EXPECT_EQ(below(5, -1), "");
}

// Between syncs in which nothing below a character changed its zones are passed by; a
// layer change or a move out from under it, with nothing else touched, is still seen.
TEST_F(RiderGroups, LayerChangeAndLeavingTheCharacterAreSeenWhileItsPartsKeepStill) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    steps(3);
    GameObject& zone = *Find("Deer/DeerPart0/DeerZone0");
    RaycastHit hit;
    const std::uint32_t layer5 = 1u << 5;
    EXPECT_FALSE(Physics::raycast({0, 50, 1}, {0, -1, 0}, hit, 100.0f, layer5));
    zone.setLayer(5);
    steps(1);
    ASSERT_TRUE(Physics::raycast({0, 50, 1}, {0, -1, 0}, hit, 100.0f, layer5));
    EXPECT_EQ(hit.collider->gameObject().name(), "DeerZone0");
    // Out from under the deer, keeping its place: the deer walks off without it.
    zone.transform().setParent(nullptr, true);
    steps(1);
    deer.transform().setPosition({6, 0, 0});
    steps(1);
    EXPECT_EQ(below(0, 1), "DeerZone0");
    EXPECT_EQ(below(6, 1), "");
}

// A character that comes or goes sends only the colliders below it searching again.
TEST_F(RiderGroups, ACharacterGoingElsewhereLeavesOtherZonesAlone) {
    animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    GameObject& doe = animal("Doe", {10, 0, 0}, {{0, 3, 1}});
    steps(3);
    // Both characters stand still: parked, as their zones are not yet (nor passed by).
    ASSERT_EQ(world().parkedCount(), 2u);
    const std::uint64_t before = world().colliderVisits();
    Destroy(*doe.getComponent<CharacterController>());
    // Gone at the end of the first frame; in the second the doe's zone looks again (and
    // stands alone) while the deer's, unchanged, is passed by.
    steps(2);
    EXPECT_EQ(world().colliderVisits() - before, 1u);
    EXPECT_EQ(below(10, 1), "DoeZone0");
    EXPECT_EQ(below(0, 1), "DeerZone0");
}

TEST_F(RiderGroups, CharacterWalksThroughItsOwnZonesButNotAnothers) {
    ground();
    GameObject& deer = animal("Deer", {0, 0.01f, 0}, {{0, 0.5f, 0.5f}});
    animal("Elk", {0, 0.01f, 3}, {{0, 0.5f, -0.8f}});
    steps(1);
    auto& cc = *deer.getComponent<CharacterController>();
    cc.move({0, -0.1f, 0});
    // The elk's zone stands 2.2 m ahead; the deer's own zone moves with it.
    for (int i = 0; i < 40; ++i)
        cc.move({0, 0, 0.1f});
    const float z = deer.transform().position().z;
    EXPECT_GT(z, 1.0f);
    EXPECT_LT(z, 2.2f);
    EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Sides));
}

TEST_F(RiderGroups, StandingControllerSweepsOnlyToProbeTheGroundNowAndThen) {
    ground();
    GameObject& deer = animal("Deer", {0, 0.01f, 0}, {});
    steps(1);
    auto& cc = *deer.getComponent<CharacterController>();
    cc.move({0, -0.1f, 0});
    ASSERT_TRUE(cc.isGrounded());
    const std::uint64_t before = world().sweepCount();
    for (int i = 0; i < PhysicsWorld::kStillProbeEvery - 1; ++i)
        EXPECT_TRUE(any(cc.move(Vec3(0)), CollisionFlags::Below));
    EXPECT_EQ(world().sweepCount(), before);
    EXPECT_EQ(cc.velocity(), Vec3(0));
    // The tenth still move probes the ground again.
    cc.move(Vec3(0));
    EXPECT_GT(world().sweepCount(), before);
    // Moved from outside: the next still move sweeps at once.
    const std::uint64_t probed = world().sweepCount();
    cc.move(Vec3(0));
    EXPECT_EQ(world().sweepCount(), probed);
    deer.transform().setPosition({0, 2, 0});
    cc.move(Vec3(0));
    EXPECT_GT(world().sweepCount(), probed);
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(RiderGroups, ZonesThatKeepTheirPlaceOnAWalkingCharacterAreParked) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}, {0, 3, -1}, {2, 3, 0}});
    float x = 0;
    auto walk = [&](int n) {
        for (int k = 0; k < n; ++k) {
            x += 0.05f;
            deer.transform().setPosition({x, 0, 0});
            steps(1);
        }
    };
    walk(10);
    EXPECT_EQ(world().parkedCount(), 0u);
    walk(1);
    EXPECT_EQ(world().parkedCount(), 3u);
    // Walking on, only the capsule is looked at; rays find the zones on the move.
    const std::uint64_t before = world().colliderVisits();
    walk(10);
    EXPECT_EQ(world().colliderVisits() - before, 10u);
    EXPECT_EQ(below(x, 1), "DeerZone0");
    EXPECT_EQ(below(x + 2, 0), "DeerZone2");
    // A part of the body moving (a dead pose) wakes the zone on it, not the others.
    deer.transform().child(2).setLocalPosition({0, 0, 3});
    EXPECT_EQ(world().parkedCount(), 2u);
    walk(1);
    EXPECT_EQ(below(x + 2, 3), "DeerZone2");
    EXPECT_EQ(below(x + 2, 0), "");
    // A new layer on a parked zone is seen by queries that ask for layers.
    deer.transform().child(0).child(0).gameObject().setLayer(9);
    walk(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast({x, 50, 1}, {0, -1, 0}, hit, 100.0f, 1u << 9));
}

TEST_F(RiderGroups, ParkedZonesStandAloneOnceTheirCharacterGoes) {
    GameObject& deer = animal("Deer", {4, 0, 0}, {{0, 3, 1}, {0, 3, -1}});
    steps(12);
    // The two zones and the still character.
    ASSERT_EQ(world().parkedCount(), 3u);
    deer.getComponent<CharacterController>()->setEnabled(false);
    EXPECT_EQ(world().parkedCount(), 0u);
    steps(1);
    EXPECT_EQ(below(4, 1), "DeerZone0");
    // Standing alone they are plain still colliders: moving the old character moves them.
    deer.transform().setPosition({8, 0, 0});
    steps(1);
    EXPECT_EQ(below(8, -1), "DeerZone1");
    EXPECT_EQ(below(4, -1), "");
}

TEST_F(RiderGroups, OnlyGroupsOfCharactersThatMayHaveMovedAreLookedAt) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    animal("Doe", {10, 0, 0}, {{0, 3, 1}});
    animal("Elk", {20, 0, 0}, {{0, 3, 1}});
    steps(14);
    ASSERT_EQ(world().parkedCount(), 6u);
    // A herd standing still: no group is looked at.
    std::uint64_t before = world().groupVisits();
    steps(5);
    EXPECT_EQ(world().groupVisits() - before, 0u);
    // One walking: its group once a step, none of the others.
    before = world().groupVisits();
    for (int i = 1; i <= 5; ++i) {
        deer.transform().setPosition({0.5f * float(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(world().groupVisits() - before, 5u);
    EXPECT_EQ(below(2.5f, 1), "DeerZone0");
    // Stopped: looked at while its character is still awake (two syncs), then not.
    before = world().groupVisits();
    steps(2);
    EXPECT_EQ(world().groupVisits() - before, 2u);
    before = world().groupVisits();
    steps(5);
    EXPECT_EQ(world().groupVisits() - before, 0u);
}

TEST_F(RiderGroups, ParkedCharacterScaledScalesItsParkedZonesInTheSameStep) {
    GameObject& deer = animal("Deer", {0, 0, 0}, {{0, 3, 1}});
    steps(14);
    ASSERT_EQ(world().parkedCount(), 2u);
    deer.transform().setLocalScale({2, 2, 2});
    steps(1);
    // The zone now sits at (0, 6, 2) and is 0.8 m wide.
    EXPECT_EQ(below(0, 2.35f), "DeerZone0");
    EXPECT_EQ(below(0, 2.45f), "");
    EXPECT_EQ(below(0, 1), "");
}

}  // namespace
}  // namespace wh::test
