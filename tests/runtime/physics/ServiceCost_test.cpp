// The physics service's cheaper paths must answer exactly as the long ones did: the
// table of parked colliders per transform, trigger delivery that copies no lists per
// event (and nests when a callback ends another pair), and the shortcuts of the step's
// second sync.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

using Journal = std::vector<std::string>;

// Writes "label.enter:Other" (stay, exit) for every trigger hook it receives.
class PairLog : public Component {
    WH_COMPONENT(PairLog)
public:
    PairLog() = default;
    PairLog(std::string name, Journal* out) : label(std::move(name)), sink(out) {}
    std::string label;
    Journal* sink = nullptr;
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void note(const char* what, Collider& o) {
        if (sink) sink->push_back(label + "." + what + ":" + o.gameObject().name());
    }
};

// When the object named by enters, switches off the collider of the object named victim.
class SwitchOff : public Component {
    WH_COMPONENT(SwitchOff)
public:
    SwitchOff() = default;
    SwitchOff(std::string who, std::string name) : by(std::move(who)), victim(std::move(name)) {}
    std::string by, victim;
    void onTriggerEnter(Collider& o) override {
        if (o.gameObject().name() != by) return;
        if (GameObject* v = Find(victim)) v->getComponent<BoxCollider>()->setEnabled(false);
    }
};

TEST(ParkedHeads, FindsWhatWasPutAndForgetsWhatWasErasedAcrossGrowth) {
    using physics_detail::ColliderState;
    using physics_detail::ParkedHeads;
    // Keys are only compared, never read: addresses inside one array stand in for
    // transforms, packed as closely as an allocator would put them.
    std::vector<std::unique_ptr<std::array<char, 48>>> keys;
    std::vector<ColliderState> heads(3000);
    for (int i = 0; i < 3000; ++i)
        keys.push_back(std::make_unique<std::array<char, 48>>());
    const auto key = [&](int i) { return reinterpret_cast<const Transform*>(keys[i].get()); };
    ParkedHeads table;
    EXPECT_EQ(table.find(key(0)), nullptr);
    table.erase(key(0));  // erasing from an empty table is harmless
    for (int i = 0; i < 3000; ++i)
        table.at(key(i)) = &heads[i];
    EXPECT_EQ(table.size(), 3000u);
    // Every third one goes, scattered through the runs the probing made.
    for (int i = 0; i < 3000; i += 3)
        table.erase(key(i));
    EXPECT_EQ(table.size(), 2000u);
    int found = 0, wrong = 0, stale = 0;
    for (int i = 0; i < 3000; ++i) {
        ColliderState* h = table.find(key(i));
        if (i % 3 == 0) {
            stale += h != nullptr;
        } else {
            found += h != nullptr;
            wrong += h && h != &heads[i];
        }
    }
    EXPECT_EQ(found, 2000);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(stale, 0);
    // A head replaced in place stays one entry.
    table.at(key(1)) = &heads[7];
    EXPECT_EQ(table.find(key(1)), &heads[7]);
    EXPECT_EQ(table.size(), 2000u);
    // Erased keys come back as new entries holding nothing until set.
    EXPECT_EQ(table.at(key(0)), nullptr);
    EXPECT_EQ(table.size(), 2001u);
}

class ServiceCost : public PhysicsFixture {
protected:
    PhysicsWorld& world() { return PhysicsWorld::get(); }
    GameObject& visitor(const std::string& name, Vec3 at) {
        GameObject& o = box(name, at);
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<PairLog>(name, &pairs);
        return o;
    }
    Journal pairs;
};

TEST_F(ServiceCost, PairEndedInsideADeliveryIsReportedAndTheOuterDeliveryGoesOn) {
    // The zone's first component ends another pair while the zone hears of a new one: the
    // exits are delivered from inside that delivery, and the zone's later component still
    // hears of the new pair, and only it (not the other object's components).
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    zone.addComponent<SwitchOff>("Comer", "Resident");
    zone.addComponent<PairLog>("zone", &pairs);
    visitor("Resident", {-1, 0, 0});
    GameObject& comer = visitor("Comer", {8, 0, 0});
    steps(1);
    ASSERT_EQ(pairs, (Journal{"zone.enter:Resident", "Resident.enter:Zone"}));
    pairs.clear();
    comer.transform().setPosition({1, 0, 0});
    steps(1);
    EXPECT_EQ(pairs, (Journal{"zone.stay:Resident", "Resident.stay:Zone", "zone.exit:Resident",
                              "Resident.exit:Zone", "zone.enter:Comer", "Comer.enter:Zone"}));
}

TEST_F(ServiceCost, CollidersParkingAndWakingInAnyOrderAreMetWhereTheyAre) {
    // Twelve boxes 3 m apart; every third one is moved each step and never parks, so the
    // awake list keeps gaps between the ones that do. Waking some in no particular order
    // and parking them again must leave every box where rays find it.
    std::vector<GameObject*> crates;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = box("Crate" + std::to_string(i), {3.0f * i, 0, 0});
        crates.push_back(&o);
        if (i % 3 == 0) {
            Transform* t = &o.transform();
            o.addComponent<StepHook>([t] {
                const Vec3 p = t->position();
                t->setPosition({p.x, p.y > 0 ? 0.0f : 0.01f, p.z});
            });
        }
    }
    const auto hitAt = [](Vec3 from) {
        RaycastHit hit;
        return Physics::raycast(from, {0, -1, 0}, hit, 10.0f) ? hit.collider->gameObject().name()
                                                              : std::string("none");
    };
    steps(15);
    EXPECT_EQ(world().parkedCount(), 8u);
    for (int i : {7, 2, 10})
        crates[std::size_t(i)]->transform().setPosition({3.0f * i, 0, 5});
    steps(1);
    EXPECT_EQ(world().parkedCount(), 5u);
    for (int i : {7, 2, 10}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hitAt({3.0f * i, 3, 5}), "Crate" + std::to_string(i));
        EXPECT_EQ(hitAt({3.0f * i, 3, 0}), "none");
    }
    steps(15);
    EXPECT_EQ(world().parkedCount(), 8u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const float z = (i == 7 || i == 2 || i == 10) ? 5.0f : 0.0f;
        EXPECT_EQ(hitAt({3.0f * i, 3, z}), "Crate" + std::to_string(i));
    }
}

TEST_F(ServiceCost, BodyMovedBetweenTheStepsTwoSyncsIsMetByThatStepsTriggers) {
    // A character's move in its step hook brings the world up to date first; a kinematic
    // crate moved by a later hook of the same step must still be where the trigger pass
    // of that step looks, coming in and going out.
    GameObject& walker = CreateObject("Walker");
    walker.transform().setPosition({-20, 1, 0});
    auto& cc = walker.addComponent<CharacterController>();
    walker.addComponent<StepHook>([&cc] { cc.move({0.01f, 0, 0}); });
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    zone.addComponent<PairLog>("zone", &pairs);
    GameObject& crate = box("Crate", {6, 0, 0});
    crate.addComponent<Rigidbody>().isKinematic = true;
    Vec3 target{6, 0, 0};
    GameObject& mover = CreateObject("Mover");
    mover.addComponent<StepHook>([&crate, &target] { crate.transform().setPosition(target); });
    steps(3);
    const std::uint64_t sweeps = world().sweepCount();
    ASSERT_TRUE(pairs.empty());
    target = {0.5f, 0, 0};
    steps(1);
    // The walker really moved (and so synced) before the crate did, this very step.
    EXPECT_GT(world().sweepCount(), sweeps);
    EXPECT_EQ(pairs, (Journal{"zone.enter:Crate"}));
    pairs.clear();
    target = {6, 0, 0};
    steps(1);
    EXPECT_EQ(pairs, (Journal{"zone.exit:Crate"}));
}

}  // namespace
}  // namespace wh::test
