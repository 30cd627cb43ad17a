#include <cstring>

#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

// Writes "label.enter:Other" (stay, exit) for every trigger hook it receives.
class TriggerLog : public Component {
    WH_COMPONENT(TriggerLog)
public:
    TriggerLog() = default;
    TriggerLog(std::string name, std::vector<std::string>* out)
        : label(std::move(name)), sink(out) {}
    std::string label;
    std::vector<std::string>* sink = nullptr;
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void note(const char* what, Collider& o) {
        if (sink) sink->push_back(label + "." + what + ":" + o.gameObject().name());
    }
};

using Journal = std::vector<std::string>;

class Triggers : public PhysicsFixture {
protected:
    // A static trigger box at the origin and a kinematic mover 5 m away on x.
    void SetUp() override {
        PhysicsFixture::SetUp();
        GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        zone.getComponent<BoxCollider>()->isTrigger = true;
        zone.addComponent<TriggerLog>("zone", &journal);
        GameObject& m = box("Mover", {5, 0, 0});
        m.addComponent<Rigidbody>().isKinematic = true;
        m.addComponent<TriggerLog>("mover", &journal);
        mover = m;
    }
    Ref<GameObject> mover;
};

TEST_F(Triggers, EnterStayExitSequenceOncePerStep) {
    steps(2);
    EXPECT_TRUE(journal.empty());
    mover->transform().setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Mover", "mover.enter:Zone"}));
    journal.clear();
    steps(2);
    EXPECT_EQ(journal, (Journal{"zone.stay:Mover", "mover.stay:Zone", "zone.stay:Mover",
                                "mover.stay:Zone"}));
    journal.clear();
    mover->transform().setPosition({5, 0, 0});
    steps(3);
    EXPECT_EQ(journal, (Journal{"zone.exit:Mover", "mover.exit:Zone"}));
}

TEST_F(Triggers, BoxesOverlappingOnlyInBoundsDoNotEnter) {
    // A sphere near the zone's corner: the boxes around both overlap, the shapes do not.
    GameObject& ball = CreateObject("Ball");
    ball.transform().setPosition({1.75f, 1.75f, 1.75f});
    ball.addComponent<SphereCollider>(Vec3(0), 1.0f);
    ball.addComponent<Rigidbody>().isKinematic = true;
    steps(2);
    EXPECT_TRUE(journal.empty());
    ball.transform().setPosition({1.4f, 1.4f, 1.4f});  // now 0.69 m from the corner
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Ball"}));
}

TEST_F(Triggers, EveryKindOfMoverEnters) {
    struct Case {
        const char* name;
        bool zoneIsTrigger;
        void (*make)(GameObject&);
    };
    const Case cases[] = {
        {"character controller", true,
         [](GameObject& o) { o.addComponent<CharacterController>(); }},
        {"dynamic body without gravity", true,
         [](GameObject& o) {
             o.addComponent<SphereCollider>();
             o.addComponent<Rigidbody>().useGravity = false;
         }},
        {"trigger on the mover, solid zone", false,
         [](GameObject& o) {
             o.addComponent<SphereCollider>().isTrigger = true;
             o.addComponent<Rigidbody>().isKinematic = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        journal.clear();
        GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        zone.getComponent<BoxCollider>()->isTrigger = c.zoneIsTrigger;
        zone.addComponent<TriggerLog>("zone", &journal);
        GameObject& m = CreateObject("Mover");
        m.transform().setPosition({5, 0, 0});
        c.make(m);
        steps(1);
        m.transform().setPosition({0.8f, 0, 0});
        steps(1);
        EXPECT_EQ(journal, (Journal{"zone.enter:Mover"}));
    }
}

TEST_F(Triggers, ChildColliderReportsToItsBodyToo) {
    GameObject& truck = CreateObject("Truck");
    truck.transform().setPosition({5, 0, 0});
    truck.addComponent<Rigidbody>().isKinematic = true;
    truck.addComponent<TriggerLog>("truck", &journal);
    GameObject& bed = box("Bed", {5, 0, 2});
    bed.transform().setParent(&truck.transform());
    bed.addComponent<TriggerLog>("bed", &journal);
    steps(1);
    truck.transform().setPosition({0, 0, -2});  // the bed now sits in the zone
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Bed", "bed.enter:Zone", "truck.enter:Zone"}));
}

TEST_F(Triggers, StaticColliderWithoutBodyNeverTriggers) {
    box("Rock", {0.5f, 0, 0});
    steps(3);
    EXPECT_TRUE(journal.empty());
}

// A character's hit zones ride it without moving by themselves: a still trigger meets
// the character's capsule, never the zones, while a trigger on a moving body meets both.
TEST_F(Triggers, StillTriggerMeetsACharactersCapsuleButNotItsZones) {
    GameObject& deer = CreateObject("Deer");
    deer.transform().setPosition({0, 0, 6});
    auto& cc = deer.addComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.0f;
    GameObject& head = CreateObject("Head", &deer.transform());
    head.transform().setLocalPosition({0, 0, -2.5f});
    head.addComponent<BoxCollider>(Vec3(0), Vec3(0.6f));
    steps(2);
    // The head reaches into the zone (z from -1 to 1), the capsule stays out of it.
    deer.transform().setPosition({0, 0, 3.2f});
    steps(2);
    EXPECT_TRUE(journal.empty());
    // Now the capsule too.
    deer.transform().setPosition({0, 0, 1.2f});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Deer"}));
    journal.clear();
    // The capsule leaves while the head is still in: the character has left.
    deer.transform().setPosition({0, 0, 3.2f});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.exit:Deer"}));
    journal.clear();
    deer.transform().setPosition({0, 0, 6});
    steps(1);
    // A trigger carried by a body meets the head, but never a part of its own body.
    GameObject& cart = CreateObject("Cart");
    cart.transform().setPosition({10, 0, 0});
    cart.addComponent<Rigidbody>().isKinematic = true;
    cart.addComponent<BoxCollider>(Vec3(0), Vec3(1)).isTrigger = true;
    cart.addComponent<TriggerLog>("cart", &journal);
    GameObject& wheel = CreateObject("Wheel", &cart.transform());
    wheel.addComponent<SphereCollider>(Vec3(0), 0.4f);
    steps(1);
    EXPECT_TRUE(journal.empty());
    cart.transform().setPosition({0, 0, 3.5f});  // over the head, clear of the zone
    steps(1);
    EXPECT_EQ(journal, (Journal{"cart.enter:Head"}));
}

TEST_F(Triggers, TwoTriggersPairOnlyWhenOneMoves) {
    GameObject& still = box("Still", {0.5f, 0, 0});
    still.getComponent<BoxCollider>()->isTrigger = true;
    steps(2);
    EXPECT_TRUE(journal.empty());
    GameObject& carried = box("Carried", {8, 0, 0});
    carried.getComponent<BoxCollider>()->isTrigger = true;
    carried.addComponent<Rigidbody>().isKinematic = true;
    steps(1);
    carried.transform().setPosition({0.2f, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Carried"}));
}

TEST_F(Triggers, ExitWhenTheOtherSideGoesAway) {
    struct Case {
        const char* name;
        void (*leave)(GameObject&);
    };
    const Case cases[] = {
        {"collider disabled",
         [](GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& o) { o.setActive(false); }},
        {"object destroyed", [](GameObject& o) { DestroyImmediate(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& m = box("Visitor", {0.5f, 0, 0});
        m.addComponent<Rigidbody>().isKinematic = true;
        steps(1);
        journal.clear();
        c.leave(m);
        steps(2);
        EXPECT_EQ(journal, (Journal{"zone.exit:Visitor"}));
        journal.clear();
    }
}

class Thrower : public Component {
    WH_COMPONENT(Thrower)
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(Triggers, HookThatThrowsIsContained) {
    mover->addComponent<Thrower>();
    mover->transform().setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.enter:Mover", "mover.enter:Zone"}));
    EXPECT_TRUE(log.contains("boom"));
}

class Rebalance : public PhysicsFixture {};

// While colliders keep coming every step the broad phase is re-balanced once every ten
// steps, not on every change; what came is met by rays at once all the same.
TEST_F(Rebalance, ComingAndGoingEveryStepRebalancesOnceInTenSteps) {
    ground();
    steps(20);
    PhysicsWorld& w = PhysicsWorld::get();
    const std::uint64_t before = w.rebalanceCount();
    for (int i = 0; i < 30; ++i) {
        box("Crate" + std::to_string(i), {float(i), 0.5f, 0});
        steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({float(i), 5, 0}, {0, -1, 0}, hit, 10));
        EXPECT_EQ(hit.collider->gameObject().name(), "Crate" + std::to_string(i));
    }
    // Thirty steps of arrivals: at the first one and ten, twenty and thirty steps later.
    EXPECT_EQ(w.rebalanceCount() - before, 4u);
    // The steps just after an arrival owe one more, made ten steps after the last; then
    // nothing more is owed.
    steps(9);
    EXPECT_EQ(w.rebalanceCount() - before, 4u);
    steps(1);
    EXPECT_EQ(w.rebalanceCount() - before, 5u);
    steps(20);
    EXPECT_EQ(w.rebalanceCount() - before, 5u);
}

class Determinism : public PhysicsFixture {
public:
    // Positions and rotations of a tumbling pile after n steps.
    std::vector<float> pile(int n) {
        ground();
        std::vector<Ref<GameObject>> crates;
        for (int i = 0; i < 40; ++i) {
            GameObject& c = dynamicBox(
                "Crate", {float(i % 4) * 0.7f, 1 + float(i) * 0.8f, float(i % 3) * 0.4f});
            c.transform().setEulerAngles({float(i * 17 % 90), float(i * 31 % 360), 0});
            crates.push_back(c);
        }
        steps(n);
        std::vector<float> out;
        for (auto& c : crates) {
            Vec3 p = c->transform().position();
            Quat q = c->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    }
};

TEST_F(Determinism, TwoRunsGiveIdenticalPositions) {
    std::vector<float> first = pile(150);
    restart();
    std::vector<float> second = pile(150);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The pile really moved, so the comparison means something.
    EXPECT_LT(first[1], 1.0f);
    EXPECT_LT(first[39 * 7 + 1], 1 + 39 * 0.8f - 5);
}

class Gravity : public PhysicsFixture {};

TEST_F(Gravity, DefaultPullsDownAndCanBeChanged) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Physics::setGravity({0, -2, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -2, 0));
    GameObject& b = dynamicBox("Crate", {0, 10, 0});
    GameObject& floating = dynamicBox("Balloon", {5, 10, 0});
    floating.getComponent<Rigidbody>()->useGravity = false;
    steps(50);
    // One second at 2 m/s²: about a metre (the integrator is a step ahead).
    EXPECT_NEAR(b.transform().position().y, 9.0f, 0.05f);
    EXPECT_EQ(floating.transform().position().y, 10.0f);
}

TEST_F(Triggers, PartnersLeavingOneByOneEachExitOnce) {
    // Three visitors stay a while, so the pairs are renewed step after step before any
    // of them goes.
    std::vector<Ref<GameObject>> visitors;
    for (int i = 0; i < 3; ++i) {
        GameObject& v = box("Visitor" + std::to_string(i), {-0.5f + 0.5f * float(i), 0, 0});
        v.addComponent<Rigidbody>().isKinematic = true;
        visitors.emplace_back(v);
    }
    steps(5);
    journal.clear();
    DestroyImmediate(*visitors[1]);
    EXPECT_EQ(journal, (Journal{"zone.exit:Visitor1"}));
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone.stay:Visitor0", "zone.stay:Visitor2"}));
    journal.clear();
    DestroyImmediate(*visitors[2]);
    DestroyImmediate(*visitors[0]);
    EXPECT_EQ(journal, (Journal{"zone.exit:Visitor2", "zone.exit:Visitor0"}));
    journal.clear();
    steps(2);
    EXPECT_TRUE(journal.empty());
}

class Removal : public PhysicsFixture {};

TEST_F(Removal, ManyCollidersLeavingInAnyOrderLeaveTheRestInPlace) {
    // A row of crates 2 m apart; every third goes, in a scrambled order, some by
    // destruction and some by disabling, then the rays show exactly who is left.
    constexpr int kCount = 90;
    std::vector<Ref<GameObject>> crates;
    for (int i = 0; i < kCount; ++i)
        crates.emplace_back(box("Crate" + std::to_string(i), {2.0f * float(i), 0, 0}));
    steps(1);
    for (int k = 0; k < kCount; ++k) {
        const int i = (k * 41) % kCount;
        if (i % 3 != 0) continue;
        if (i % 2 == 0)
            DestroyImmediate(*crates[std::size_t(i)]);
        else
            crates[std::size_t(i)]->getComponent<BoxCollider>()->setEnabled(false);
    }
    // A newcomer after the gaps: it must be found too.
    box("Newcomer", {2.0f * kCount, 0, 0});
    steps(1);
    for (int i = 0; i <= kCount; ++i) {
        SCOPED_TRACE(i);
        RaycastHit hit;
        const bool found = Physics::raycast({2.0f * float(i), 10, 0}, {0, -1, 0}, hit, 20.0f);
        const bool left = i < kCount && i % 3 == 0;
        ASSERT_EQ(found, !left);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name(),
                      i == kCount ? std::string("Newcomer") : "Crate" + std::to_string(i));
        }
    }
    // A disabled one comes back where it was.
    crates[3]->getComponent<BoxCollider>()->setEnabled(true);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({6, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate3");
}

TEST_F(Removal, ChildColliderLeavingReshapesOnlyItsBody) {
    // Two bodies of two boxes each; one box of the first goes. The first body now only
    // blocks where its other box is; the second is untouched.
    auto body = [&](const std::string& name, float x) -> GameObject& {
        GameObject& b = CreateObject(name);
        b.transform().setPosition({x, 0, 0});
        Rigidbody& rb = b.addComponent<Rigidbody>();
        rb.isKinematic = true;
        for (int k = 0; k < 2; ++k) {
            GameObject& part = CreateObject(name + "Part" + std::to_string(k), &b.transform());
            part.transform().setLocalPosition({float(k) * 2.0f, 0, 0});
            part.addComponent<BoxCollider>();
        }
        return b;
    };
    GameObject& a = body("A", 0);
    body("B", 10);
    steps(1);
    DestroyImmediate(a.transform().child(1).gameObject());
    steps(1);
    auto hitAt = [](float x) {
        RaycastHit hit;
        return Physics::raycast({x, 10, 0}, {0, -1, 0}, hit, 20.0f)
                   ? hit.collider->gameObject().name()
                   : std::string("none");
    };
    EXPECT_EQ(hitAt(0), "APart0");
    EXPECT_EQ(hitAt(2), "none");
    EXPECT_EQ(hitAt(10), "BPart0");
    EXPECT_EQ(hitAt(12), "BPart1");
}

class StillColliders : public PhysicsFixture {
protected:
    PhysicsWorld& world() { return PhysicsWorld::get(); }
    static std::string hitAt(Vec3 from) {
        RaycastHit hit;
        return Physics::raycast(from, {0, -1, 0}, hit, 20.0f) ? hit.collider->gameObject().name()
                                                              : std::string("none");
    }
};

TEST_F(StillColliders, StillCollidersAreParkedAndOnlyTheMovingOneIsLookedAt) {
    for (int i = 0; i < 50; ++i)
        box("Crate" + std::to_string(i), {2.0f * float(i), 0, 0});
    GameObject& mover = box("Mover", {0, 0, 10});
    auto stepMoving = [&](int n) {
        for (int k = 0; k < n; ++k) {
            mover.transform().translate({0.01f, 0, 0}, Space::World);
            steps(1);
        }
    };
    // The first sync places them; ten unchanged syncs after it park them, not nine.
    stepMoving(10);
    EXPECT_EQ(world().parkedCount(), 0u);
    stepMoving(1);
    EXPECT_EQ(world().parkedCount(), 50u);
    const std::uint64_t before = world().colliderVisits();
    stepMoving(5);
    EXPECT_EQ(world().colliderVisits() - before, 5u);
    // Parked colliders are still there for queries, and the mover is where it went.
    EXPECT_EQ(hitAt({20, 10, 0}), "Crate10");
    EXPECT_EQ(hitAt({0.16f, 10, 10}), "Mover");
    // Leaving while parked: gone at once, the rest stay parked.
    Find("Crate10")->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(world().parkedCount(), 49u);
    steps(1);
    EXPECT_EQ(hitAt({20, 10, 0}), "none");
    EXPECT_EQ(hitAt({22, 10, 0}), "Crate11");
}

TEST_F(StillColliders, MovingAParentWakesAndMovesItsParkedChildren) {
    GameObject& shelf = CreateObject("Shelf");
    for (int k = 0; k < 3; ++k) {
        GameObject& part = CreateObject("Part" + std::to_string(k), &shelf.transform());
        part.transform().setLocalPosition({2.0f * float(k), 0, 0});
        part.addComponent<BoxCollider>();
    }
    steps(12);
    ASSERT_EQ(world().parkedCount(), 3u);
    EXPECT_EQ(shelf.transform().parkedBelow_, 3u);
    shelf.transform().setPosition({0, 0, 5});
    EXPECT_EQ(world().parkedCount(), 0u);
    EXPECT_EQ(shelf.transform().parkedBelow_, 0u);
    steps(1);
    EXPECT_EQ(hitAt({4, 10, 5}), "Part2");
    EXPECT_EQ(hitAt({4, 10, 0}), "none");
    steps(11);
    EXPECT_EQ(world().parkedCount(), 3u);
}

TEST_F(StillColliders, ChildTakenOutFromUnderAParentThatThenGoesStaysWhereItWas) {
    GameObject& shelf = CreateObject("Shelf");
    shelf.transform().setPosition({3, 0, 0});
    GameObject& part = CreateObject("Part", &shelf.transform());
    part.addComponent<BoxCollider>();
    steps(12);
    ASSERT_EQ(world().parkedCount(), 1u);
    part.transform().setParent(nullptr);
    EXPECT_EQ(shelf.transform().parkedBelow_, 0u);
    DestroyImmediate(shelf);
    steps(12);
    EXPECT_EQ(world().parkedCount(), 1u);
    EXPECT_EQ(hitAt({3, 10, 0}), "Part");
}

TEST_F(StillColliders, BodyAddedAboveParkedCollidersCarriesThem) {
    ground(-5);
    GameObject& cart = CreateObject("Cart");
    for (int k = 0; k < 2; ++k) {
        GameObject& part = CreateObject("Part" + std::to_string(k), &cart.transform());
        part.transform().setLocalPosition({2.0f * float(k), 0, 0});
        part.addComponent<BoxCollider>();
    }
    steps(12);
    ASSERT_EQ(world().parkedCount(), 2u);
    cart.addComponent<Rigidbody>();
    steps(100);
    // Two seconds of falling onto the ground 5 m below: resting on it.
    EXPECT_NEAR(cart.transform().position().y, -4.5f, 0.05f);
    EXPECT_EQ(hitAt({2, 10, 0}), "Part1");
}

TEST_F(StillColliders, FieldsOfAStillColliderAreReadAgainAfterSyncTransforms) {
    GameObject& crate = box("Crate", {0, 0, 0});
    steps(12);
    ASSERT_EQ(world().parkedCount(), 1u);
    EXPECT_EQ(hitAt({3, 10, 0}), "none");
    crate.getComponent<BoxCollider>()->size = {8, 1, 8};
    Physics::syncTransforms();
    EXPECT_EQ(hitAt({3, 10, 0}), "Crate");
}

}  // namespace
}  // namespace wh::test
