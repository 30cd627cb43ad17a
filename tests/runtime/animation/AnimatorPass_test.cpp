// The frame pass over many animators: which run on a frame is settled from the service's
// own records first, then they run in list order; what one run's event does to another
// animator must still hold in the same frame.
#include <vector>

#include "platform/animation.h"
#include "platform/render.h"
#include "runtime/animation/AnimationSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

AnimatorController walkLoop() {
    AnimatorController c;
    c.addState("Walk", 1.0f, true);
    return c;
}

// Turns other animators off (or their objects) when an event of its own animator fires.
class Switcher : public Component {
    WH_COMPONENT(Switcher)
public:
    std::vector<Ref<Animator>> others;
    bool wholeObject = false;
    int fired = 0;
    void switchOff() {
        ++fired;
        for (const Ref<Animator>& other : others) {
            Animator* a = other.get();
            if (!a) continue;
            if (wholeObject)
                a->gameObject().setActive(false);
            else
                a->setEnabled(false);
        }
    }
};

class AnimatorPass : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& o = CreateObject("Main Camera");
        o.setTag("MainCamera");
        eye = &o.addComponent<Camera>();
        eye->farClipPlane = 1000.0f;
    }
    Animator& walker(float z, bool distanceRates = true) {
        GameObject& o = CreateObject("Walker");
        o.transform().setPosition({0, 0, z});
        Animator& a = o.addComponent<Animator>(walkLoop());
        a.distanceRates = distanceRates;
        return a;
    }
    Camera* eye = nullptr;
};

TEST_F(AnimatorPass, AFarAnimatorTheCameraComesNearRunsOnTheNextFrame) {
    Animator& far = walker(900);
    frames(1);
    // 900 m: once in 8 frames.
    int runs = 0;
    for (int f = 0; f < 16; ++f) {
        const float before = far.normalizedTime();
        frames(1);
        runs += far.normalizedTime() != before ? 1 : 0;
    }
    EXPECT_EQ(runs, 2);

    // The camera walks up to 20 m from it: the very next frame it runs, with all the
    // time it had carried, and from then on every frame.
    eye->transform().setPosition({0, 0, 880});
    const float played = far.normalizedTime() + far.pendingSeconds();
    frames(1);
    EXPECT_FLOAT_EQ(far.pendingSeconds(), 0.0f);
    EXPECT_NEAR(far.normalizedTime(), played + 1.0f / 60.0f, 1e-5f);
    for (int f = 0; f < 10; ++f) {
        const float before = far.normalizedTime();
        frames(1);
        EXPECT_GT(far.normalizedTime(), before) << "frame " << f;
    }
}

TEST_F(AnimatorPass, AnEventThatStopsALaterAnimatorStopsItInTheSameFrame) {
    // Both run every frame (near); the first one's event, just past a quarter of its loop,
    // turns the second off before the second's turn in that frame.
    Animator& first = walker(10);
    Animator& second = walker(12);
    Switcher& s = first.gameObject().addComponent<Switcher>();
    s.others.emplace_back(second);
    AnimatorEvent quarter;
    quarter.normalizedTime = 0.26f;
    quarter.actions.add<&Switcher::switchOff>(s);
    first.addEvent("Walk", quarter);
    // 15 frames are 0.25 s: the event fires in the 16th.
    frames(15);
    EXPECT_EQ(s.fired, 0);
    EXPECT_NEAR(second.normalizedTime(), 0.25f, 1e-5f);
    frames(1);
    EXPECT_EQ(s.fired, 1);
    EXPECT_FALSE(second.isActiveAndEnabled());
    EXPECT_NEAR(second.normalizedTime(), 0.25f, 1e-5f) << "it did not run after the event";
    frames(10);
    EXPECT_NEAR(second.normalizedTime(), 0.25f, 1e-5f);
    // Back on, it goes on from where it stopped.
    second.setEnabled(true);
    frames(2);
    EXPECT_NEAR(second.normalizedTime(), 0.25f + 2.0f / 60.0f, 1e-5f);
}

TEST_F(AnimatorPass, AnEventThatDeactivatesFarObjectsLeavesThemStillAndTheRestOnTime) {
    // Far animators share out the frames; a near animator's event turns half of them off,
    // some of which are due in that very frame. The other half keep their rates and lose
    // no time.
    Animator& near = walker(10);
    std::vector<Animator*> off, on;
    for (int i = 0; i < 40; ++i)
        (i % 2 ? on : off).push_back(&walker(500.0f + float(i)));
    Switcher& s = near.gameObject().addComponent<Switcher>();
    for (Animator* a : off)
        s.others.emplace_back(*a);
    s.wholeObject = true;
    AnimatorEvent half;
    half.normalizedTime = 0.51f;
    half.actions.add<&Switcher::switchOff>(s);
    near.addEvent("Walk", half);
    frames(61);
    EXPECT_EQ(s.fired, 1);
    std::vector<float> stopped;
    for (Animator* a : off) {
        EXPECT_FALSE(a->gameObject().activeInHierarchy());
        stopped.push_back(a->normalizedTime());
    }
    frames(16);
    for (std::size_t i = 0; i < off.size(); ++i)
        EXPECT_FLOAT_EQ(off[i]->normalizedTime(), stopped[i]);
    for (std::size_t i = 0; i < on.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "animator " << i);
        // 77 frames given; at 500 m one runs on one frame in 8.
        EXPECT_NEAR(on[i]->normalizedTime() + on[i]->pendingSeconds(), 77.0f / 60.0f, 1e-4f);
        EXPECT_LE(on[i]->pendingSeconds(), 7.0f / 60.0f + 1e-4f);
    }
}

}  // namespace
}  // namespace wh::test
