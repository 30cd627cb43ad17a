#include <cstring>

#include "runtime/physics/PhysicsFixture.h"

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

}  // namespace
}  // namespace wh::test
