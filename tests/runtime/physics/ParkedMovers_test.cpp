// Characters and triggers that keep still are parked like still solids: the sync stops
// looking at them until they or a parent move. A parked one must still be met by sweeps
// and rays where it is, and a parked trigger must still report who comes and goes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

// Writes "enter:Other" (stay, exit) for every trigger hook it receives.
class Visitors : public Component {
    WH_COMPONENT(Visitors)
public:
    Visitors() = default;
    explicit Visitors(std::vector<std::string>* out) : sink(out) {}
    std::vector<std::string>* sink = nullptr;
    void onTriggerEnter(Collider& o) override { sink->push_back("enter:" + o.gameObject().name()); }
    void onTriggerExit(Collider& o) override { sink->push_back("exit:" + o.gameObject().name()); }
};

class ParkedMovers : public PhysicsFixture {
protected:
    PhysicsWorld& world() { return PhysicsWorld::get(); }
    // A 2 m tall, 0.5 m radius capsule with its feet on the ground at (x, 0, z).
    CharacterController& walker(const std::string& name, Vec3 feet) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(feet + Vec3(0, 1, 0));
        return o.addComponent<CharacterController>();
    }
    static std::string hitAt(Vec3 from) {
        RaycastHit hit;
        return Physics::raycast(from, {0, -1, 0}, hit, 20.0f) ? hit.collider->gameObject().name()
                                                              : std::string("none");
    }
    // Settles cc on the ground with still moves, then leaves it alone until it is parked.
    void settle(CharacterController& cc) {
        for (int i = 0; i < 3; ++i) {
            cc.move({0, -0.04f, 0});
            steps(1);
        }
        steps(3);
        ASSERT_TRUE(cc.isGrounded());
    }
};

TEST_F(ParkedMovers, StillCharacterParksAfterTwoQuietSyncsNotOne) {
    walker("Walker", {0, 0, 0});
    // The first sync places it; the second finds it where it was (one quiet sync), the
    // third again (two): parked then, not before.
    steps(2);
    EXPECT_EQ(world().parkedCount(), 0u);
    steps(1);
    EXPECT_EQ(world().parkedCount(), 1u);
    const std::uint64_t visits = world().colliderVisits();
    steps(20);
    EXPECT_EQ(world().colliderVisits(), visits);
}

TEST_F(ParkedMovers, CharacterWalkingInsideEveryStepIsNeverParked) {
    ground();
    CharacterController& cc = walker("Walker", {0, 0, 0});
    // Its own step hook moves it: every step has a sync before the move and one after.
    cc.gameObject().addComponent<StepHook>([&] { cc.move({0.05f, -0.01f, 0}); });
    for (int i = 0; i < 30; ++i) {
        steps(1);
        ASSERT_EQ(world().parkedCount(), 0u) << "step " << i;
    }
    EXPECT_NEAR(cc.transform().position().x, 1.5f, 0.01f);
}

TEST_F(ParkedMovers, CharacterWalkingEveryFourthStepParksBetweenItsMoves) {
    ground();
    CharacterController& cc = walker("Walker", {0, 0, 0});
    int step = 0;
    cc.gameObject().addComponent<StepHook>([&] {
        if (step++ % 4 == 0) cc.move({0.2f, -0.01f, 0});
    });
    steps(8);
    // Moves at hook steps 0, 4, 8...: the step's own sync after a move sees it moved, the
    // next finds it still, the one after parks it; the next move wakes it.
    std::vector<std::size_t> parked;
    for (int i = 0; i < 8; ++i) {
        steps(1);
        parked.push_back(world().parkedCount());
    }
    EXPECT_EQ(parked, (std::vector<std::size_t>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_NEAR(cc.transform().position().x, 0.8f, 0.01f);
}

TEST_F(ParkedMovers, ParkedCharacterMovedAnyWayIsMetAtItsNewPlace) {
    enum class How { Move, SetPosition, Parent };
    const std::pair<How, const char*> cases[] = {
        {How::Move, "move"}, {How::SetPosition, "setPosition"}, {How::Parent, "parent"}};
    for (const auto& [how, label] : cases) {
        SCOPED_TRACE(label);
        reboot();
        ground();
        GameObject& rig = CreateObject("Rig");
        CharacterController& still = walker("Still", {0, 0, 0});
        still.transform().setParent(&rig.transform());
        CharacterController& runner = walker("Runner", {6, 0, 0});
        settle(still);
        settle(runner);
        ASSERT_EQ(world().parkedCount(), 2u);
        EXPECT_EQ(hitAt({0, 10, 0}), "Still");
        // Moved 3 m towards the runner, then in the same step the runner walks 4 m towards
        // it and a ray looks where it went.
        std::string seen;
        float runnerX = 0;
        runner.gameObject().addComponent<StepHook>([&, how = how] {
            if (!seen.empty()) return;
            if (how == How::Move)
                still.move({3, 0, 0});
            else if (how == How::SetPosition)
                still.transform().setPosition({3, 1, 0});
            else
                rig.transform().setPosition({3, 0, 0});
            runner.move({-4, 0, 0});
            runnerX = runner.transform().position().x;
            seen = hitAt({3, 10, 0});
        });
        steps(1);
        EXPECT_EQ(seen, "Still");
        // Blocked by the capsule at x = 3 (1 m between the centres, minus the skin).
        EXPECT_GT(runnerX, 3.9f);
        EXPECT_LT(runnerX, 4.05f);
        EXPECT_EQ(hitAt({0, 10, 0}), "Ground");
    }
}

TEST_F(ParkedMovers, CharacterMovedBetweenFramesIsMetAtItsNewPlaceNextStep) {
    ground();
    CharacterController& still = walker("Still", {0, 0, 0});
    settle(still);
    ASSERT_EQ(world().parkedCount(), 1u);
    still.transform().setPosition({-5, 1, 2});
    EXPECT_EQ(world().parkedCount(), 0u);
    steps(1);
    EXPECT_EQ(hitAt({-5, 10, 2}), "Still");
    EXPECT_EQ(hitAt({0, 10, 0}), "Ground");
}

TEST_F(ParkedMovers, StillTriggerParksAfterTwoQuietSyncsAndKeepsItsRate) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    steps(2);
    EXPECT_EQ(world().parkedCount(), 0u);
    steps(1);
    EXPECT_EQ(world().parkedCount(), 1u);
    // Parked, it is still tested every step (and every third when asked).
    const std::uint64_t tests = world().triggerTestCount();
    steps(12);
    EXPECT_EQ(world().triggerTestCount() - tests, 12u);
    zone.getComponent<BoxCollider>()->triggerTestEvery = 3;
    const std::uint64_t tests3 = world().triggerTestCount();
    steps(12);
    EXPECT_EQ(world().triggerTestCount() - tests3, 4u);
}

TEST_F(ParkedMovers, ParkedTriggerSeesACharacterWalkInAndOut) {
    ground();
    GameObject& zone = box("Zone", {4, 1, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    std::vector<std::string> seen;
    zone.addComponent<Visitors>(&seen);
    CharacterController& cc = walker("Walker", {0, 0, 0});
    settle(cc);
    ASSERT_EQ(world().parkedCount(), 2u);
    // Into the box (its face at x = 3, the capsule's at x + 0.5), then out past x = 5.5.
    for (int i = 0; i < 40 && seen.empty(); ++i) {
        cc.move({0.1f, -0.01f, 0});
        steps(1);
    }
    EXPECT_EQ(seen, std::vector<std::string>{"enter:Walker"});
    EXPECT_NEAR(cc.transform().position().x, 2.6f, 0.11f);
    for (int i = 0; i < 40 && seen.size() < 2; ++i) {
        cc.move({0.1f, -0.01f, 0});
        steps(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
    EXPECT_NEAR(cc.transform().position().x, 5.6f, 0.11f);
}

TEST_F(ParkedMovers, ParkedTriggerMovedOntoAParkedCharacterAndAway) {
    ground();
    GameObject& zone = box("Zone", {10, 1, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    std::vector<std::string> seen;
    zone.addComponent<Visitors>(&seen);
    CharacterController& cc = walker("Walker", {0, 0, 0});
    settle(cc);
    ASSERT_EQ(world().parkedCount(), 2u);
    zone.transform().setPosition({0, 1, 0});
    steps(1);
    EXPECT_EQ(seen, std::vector<std::string>{"enter:Walker"});
    steps(5);
    EXPECT_EQ(world().parkedCount(), 2u);
    EXPECT_EQ(seen.size(), 1u);
    zone.transform().setPosition({10, 1, 0});
    steps(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
}

TEST_F(ParkedMovers, MovingACarrierWakesItsCharacterAndBiteZoneButNotItsHitZones) {
    ground();
    GameObject& animal = CreateObject("Animal");
    animal.setLayer(8);  // rays on layer 0 see only the zone
    animal.transform().setPosition({0, 1, 0});
    animal.addComponent<CharacterController>();
    GameObject& torso = CreateObject("Torso", &animal.transform());
    GameObject& zone = CreateObject("HitBody", &torso.transform());
    zone.addComponent<BoxCollider>(Vec3(0), Vec3(1.2f, 1.2f, 1.2f));
    GameObject& jaws = CreateObject("Jaws", &animal.transform());
    jaws.transform().setLocalPosition({0, 0, 2});
    jaws.addComponent<SphereCollider>(Vec3(0), 0.5f).isTrigger = true;
    steps(14);
    ASSERT_EQ(world().parkedCount(), 3u);
    EXPECT_EQ(animal.transform().parkedBelow_, 2u);
    EXPECT_EQ(torso.transform().parkedBelow_, 1u);
    animal.transform().setPosition({20, 1, 0});
    // The zone keeps its place on the animal and stays parked; the rest wake.
    EXPECT_EQ(world().parkedCount(), 1u);
    EXPECT_EQ(animal.transform().parkedBelow_, 0u);
    EXPECT_EQ(torso.transform().parkedBelow_, 1u);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({20, 10, 0}, {0, -1, 0}, hit, 20.0f, 1u << 0));
    EXPECT_EQ(hit.collider->gameObject().name(), "HitBody");
    EXPECT_EQ(hitAt({0, 10, 0}), "Ground");
    std::vector<Collider*> bite =
        Physics::overlapSphere({20, 1, 2}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(bite.size(), 1u);
    EXPECT_EQ(bite[0]->gameObject().name(), "Jaws");
    // A part between the zone and the animal moving wakes the zone.
    torso.transform().setLocalPosition({0, 0.5f, 0});
    EXPECT_EQ(world().parkedCount(), 0u);
}

TEST_F(ParkedMovers, CharacterMovingItselfWakesItsBiteZoneButNotItsHitZones) {
    GameObject& animal = CreateObject("Animal");
    animal.setLayer(8);
    animal.transform().setPosition({0, 1, 0});
    CharacterController& cc = animal.addComponent<CharacterController>();
    GameObject& torso = CreateObject("Torso", &animal.transform());
    CreateObject("HitBody", &torso.transform())
        .addComponent<BoxCollider>(Vec3(0), Vec3(1.2f, 1.2f, 1.2f));
    GameObject& jaws = CreateObject("Jaws", &animal.transform());
    jaws.transform().setLocalPosition({0, 0, 2});
    jaws.addComponent<SphereCollider>(Vec3(0), 0.5f).isTrigger = true;
    steps(14);
    ASSERT_EQ(world().parkedCount(), 3u);
    cc.move({0, 0, 3});
    EXPECT_EQ(world().parkedCount(), 1u);
    EXPECT_EQ(animal.transform().parkedBelow_, 0u);
    EXPECT_EQ(torso.transform().parkedBelow_, 1u);
    steps(1);
    std::vector<Collider*> bite =
        Physics::overlapSphere({0, 1, 5}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(bite.size(), 1u);
    EXPECT_EQ(bite[0]->gameObject().name(), "Jaws");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 3}, {0, -1, 0}, hit, 20.0f, 1u << 0));
    EXPECT_EQ(hit.collider->gameObject().name(), "HitBody");
}

TEST_F(ParkedMovers, CharacterAndTriggerCarriedByAFallingBodyFollowItEveryStep) {
    ground();
    GameObject& cart = CreateObject("Cart");
    cart.transform().setPosition({0, 6, 0});
    cart.addComponent<BoxCollider>(Vec3(0), Vec3(1, 0.2f, 1));
    cart.addComponent<Rigidbody>();
    GameObject& rider = CreateObject("Rider", &cart.transform());
    rider.transform().setLocalPosition({3, 0, 0});
    rider.addComponent<CharacterController>();
    GameObject& sensor = CreateObject("Sensor", &cart.transform());
    sensor.transform().setLocalPosition({-3, 0, 0});
    sensor.addComponent<BoxCollider>(Vec3(0), Vec3(0.1f, 0.1f, 0.1f)).isTrigger = true;
    // Right after each step (no sync since) both are where the body fell to in it.
    int looked = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        const float y = cart.transform().position().y;
        if (y < 1.5f || y > 5.5f) continue;
        ++looked;
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, hit, 20.0f)) << "step " << i;
        EXPECT_EQ(hit.collider->gameObject().name(), "Rider");
        // The capsule's top, 1 m above its centre.
        EXPECT_NEAR(hit.point.y, y + 1.0f, 0.01f) << "step " << i;
        std::vector<Collider*> near =
            Physics::overlapSphere({-3, y, 0}, 0.02f, Physics::kAllLayers, QueryTriggers::Collide);
        ASSERT_EQ(near.size(), 1u) << "step " << i;
        EXPECT_EQ(near[0]->gameObject().name(), "Sensor");
    }
    EXPECT_GT(looked, 10);
    EXPECT_EQ(world().parkedCount(), 0u);
}

}  // namespace
}  // namespace wh::test
