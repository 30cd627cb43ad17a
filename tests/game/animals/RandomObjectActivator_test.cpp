/*
 * Checks a component that, each time it is enabled, draws one object from its list, switches it on
 * and spins it at a speed drawn between 10 and 15 degrees per second. The host is built inactive
 * so that its list is filled before the first enable; each test then activates it. Objects
 * switched on by earlier draws stay on.
 */
#include "game/animals/RandomObjectActivator.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class Activator : public AnimalsFixture {
protected:
    RandomObjectActivator& activator(int n) {
        GameObject& o = CreateObject("Activator");
        o.setActive(false);
        RandomObjectActivator& a = o.addComponent<RandomObjectActivator>();
        for (int i = 0; i < n; ++i) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "Thing";
            name += std::to_string(i);
            GameObject& t = CreateObject(name);
            t.setActive(false);
            a.objectsToActivate.emplace_back(&t);
        }
        return a;
    }
    static int activeCount(const RandomObjectActivator& a) {
        int n = 0;
        for (const Ref<GameObject>& o : a.objectsToActivate)
            n += o->activeSelf() ? 1 : 0;
        return n;
    }
    // Heading in degrees: 0 along +z, 90 along +x. It wraps at ±180, far above the 15 degrees a
    // one-second spin can reach.
    static float yaw(const GameObject& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(Activator, EmptyListOnlyWarns) {
    RandomObjectActivator& a = activator(0);
    a.gameObject().setActive(true);
    step(3);
    EXPECT_EQ(log.count(LogLevel::Warning, "No objects assigned to objectsToActivate array."), 1);
    EXPECT_FALSE(a.chosen());
}

TEST_F(Activator, EachEnableSwitchesOnOneAndTheEarlierStayOn) {
    RandomObjectActivator& a = activator(4);
    a.gameObject().setActive(true);
    // No step is needed: the draw happens within the activation itself.
    EXPECT_EQ(activeCount(a), 1);
    ASSERT_TRUE(a.chosen());
    EXPECT_TRUE(a.chosen()->activeSelf());
    GameObject* first = a.chosen().get();
    // A redraw may pick the same entry again, so the loop repeats, with a cap that keeps it from
    // running forever.
    int enables = 1;
    // Enable again until another entry is drawn; the first one stays on.
    while (a.chosen().get() == first && enables < 50) {
        a.setEnabled(false);
        a.setEnabled(true);
        ++enables;
    }
    EXPECT_NE(a.chosen().get(), first);
    EXPECT_TRUE(first->activeSelf());
    // Redrawing the first entry switches on nothing new, so exactly two are on: the first and the
    // one that ended the loop.
    EXPECT_EQ(activeCount(a), 2);
}

TEST_F(Activator, SpinsTheChosenObjectAtTenToFifteenDegreesPerSecond) {
    for (int run = 0; run < 4; ++run) {
        reboot();
        RandomObjectActivator& a = activator(3);
        a.gameObject().setActive(true);
        const float speed = a.spinSpeed();
        EXPECT_GE(speed, 10.0f);
        EXPECT_LE(speed, 15.0f);
        GameObject& spun = *a.chosen();
        step(50);  // 1 s
        // The object starts at heading 0, so after one second its yaw in degrees equals the speed.
        EXPECT_NEAR(yaw(spun), speed, 0.5f);
        // Switching the component off stops the spin.
        a.setEnabled(false);
        const float held = yaw(spun);
        step(50);
        EXPECT_FLOAT_EQ(yaw(spun), held);
    }
}

TEST_F(Activator, MissingEntryIsReportedAndNothingSpins) {
    RandomObjectActivator& a = activator(1);
    // The destroyed object's entry stays in the list, and as the only one it is certain to be
    // drawn.
    DestroyImmediate(*a.objectsToActivate[0]);
    a.gameObject().setActive(true);
    step(5);
    EXPECT_FALSE(a.chosen());
    EXPECT_EQ(log.count(LogLevel::Warning, "is missing"), 1);
}

}  // namespace
}  // namespace wh::test
