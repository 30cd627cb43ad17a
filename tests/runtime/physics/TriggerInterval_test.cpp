// A trigger may be tested only every few steps (a far animal's bite zone): what it
// touched at its last test stays touched until the next, and enter and exit come at
// most that many steps late.
#include <string>
#include <utility>
#include <vector>

#include "runtime/physics/PhysicsFixture.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::test {
namespace {

class IntervalLog : public Component {
    WH_COMPONENT(IntervalLog)
public:
    IntervalLog() = default;
    explicit IntervalLog(std::vector<std::string>* out) : sink(out) {}
    std::vector<std::string>* sink = nullptr;
    void onTriggerEnter(Collider&) override { sink->push_back("enter"); }
    void onTriggerStay(Collider&) override { sink->push_back("stay"); }
    void onTriggerExit(Collider&) override { sink->push_back("exit"); }
};

class TriggerInterval : public PhysicsFixture {
protected:
    // A trigger box at the origin tested every `every` steps and a kinematic mover 5 m
    // away on x.
    BoxCollider& setUpZone(int every) {
        GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        BoxCollider& c = *zone.getComponent<BoxCollider>();
        c.isTrigger = true;
        c.triggerTestEvery = every;
        zone.addComponent<IntervalLog>(&journal);
        GameObject& m = box("Mover", {5, 0, 0});
        m.addComponent<Rigidbody>().isKinematic = true;
        mover = m;
        return c;
    }
    // Steps until the journal's last entry is what, at most limit steps; the count.
    int stepsUntil(const std::string& what, int limit) {
        for (int i = 1; i <= limit; ++i) {
            journal.clear();
            steps(1);
            if (!journal.empty() && journal.back() == what) return i;
        }
        return -1;
    }
    std::vector<std::string> journal;
    Ref<GameObject> mover;
};

TEST_F(TriggerInterval, EveryFourthStepEntersLateStaysAndExitsLate) {
    setUpZone(4);
    steps(4);
    PhysicsWorld& w = PhysicsWorld::get();
    const std::uint64_t tests = w.triggerTestCount();
    steps(8);
    EXPECT_EQ(w.triggerTestCount() - tests, 2u);

    mover->transform().setPosition({0.5f, 0, 0});
    const int enteredAfter = stepsUntil("enter", 8);
    EXPECT_GE(enteredAfter, 1);
    EXPECT_LE(enteredAfter, 4);
    // Between its tests the trigger still holds the mover: a stay every step, no exit.
    journal.clear();
    steps(6);
    EXPECT_EQ(journal, std::vector<std::string>(6, "stay"));

    mover->transform().setPosition({5, 0, 0});
    const int leftAfter = stepsUntil("exit", 8);
    EXPECT_GE(leftAfter, 1);
    EXPECT_LE(leftAfter, 4);
    journal.clear();
    steps(8);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerInterval, OutOfRangeIntervalsCountAsTheNearestAllowed) {
    struct Case {
        int every;
        std::uint64_t testsIn128;
    };
    // 1 and below: every step; above 64: every 64th.
    const Case cases[] = {{1, 128}, {0, 128}, {-5, 128}, {2, 64}, {64, 2}, {100000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        reboot();
        setUpZone(c.every);
        steps(3);
        PhysicsWorld& w = PhysicsWorld::get();
        const std::uint64_t tests = w.triggerTestCount();
        steps(128);
        EXPECT_EQ(w.triggerTestCount() - tests, c.testsIn128);
    }
}

TEST_F(TriggerInterval, ResidentLeavingWhileTheTriggerRestsExitsAtOnce) {
    setUpZone(64);
    mover->transform().setPosition({0.5f, 0, 0});
    ASSERT_GT(stepsUntil("enter", 70), 0);
    steps(2);
    // Gone (not just moved away): nothing is left to hold the pair, whatever the interval.
    journal.clear();
    mover->setActive(false);
    steps(1);
    EXPECT_EQ(journal, std::vector<std::string>{"exit"});
}

}  // namespace
}  // namespace wh::test
