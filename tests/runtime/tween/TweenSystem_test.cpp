/*
 * Steps tweens through a booted test world and checks when their callbacks run, which values they
 * pass and when they stop. track() starts a tween on the shared owner object, collects its values
 * and counts completions; tests then move time on with frames() or advance() and compare. Frames
 * last 1/60 s, which the expected numbers rely on.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/tween.h"
#include "runtime/tween/TweenSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Tweens : public TestWorld {
protected:
    void SetUp() override {
        boot();
        owner = &CreateObject("ScrollBar");
    }
    GameObject* owner = nullptr;
    std::vector<float> values;
    int completes = 0;
    TweenHandle track(float from, float to, float seconds) {
        // The returned handle lets a test add a delay or an easing before the first frame runs.
        return Tween::value(*owner, from, to, seconds, [this](float v) { values.push_back(v); })
            .onComplete([this] { ++completes; });
    }
};

TEST_F(Tweens, EaseInBackFirstMovesAwayThenLandsOnTarget) {
    track(0.95f, 0.4f, 3).delay(0.5f).ease(Ease::InBack);
    advance(4);
    ASSERT_FALSE(values.empty());
    auto firstMove = std::find_if(values.begin(), values.end(), [](float v) { return v != 0.95f; });
    ASSERT_NE(firstMove, values.end());
    EXPECT_GT(*firstMove, 0.95f) << "starts by moving away from the target";
    EXPECT_GE(values.front(), 0.95f);
    float highest = *std::max_element(values.begin(), values.end());
    // In-back pulls away by about a tenth of the distance: 0.1 * 0.55 above 0.95 is about 1.005,
    // so 0.99 is passed with room to spare.
    EXPECT_GT(highest, 0.95f + 0.04f);
    EXPECT_FLOAT_EQ(values.back(), 0.4f);
    EXPECT_EQ(completes, 1);
    std::size_t n = values.size();
    advance(1);
    EXPECT_EQ(values.size(), n) << "a finished tween reports no more";
}

TEST_F(Tweens, DelayHoldsTheFirstUpdate) {
    track(0, 10, 1).delay(0.5f);
    frames(29);  // 0.483 s
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(Tween::isTweening(*owner));
    // Frame 30 would land right on the 0.5 s delay, where rounding could decide the result, so the
    // test checks at 29 and 31. At 31 the tween is 1/60 s old and reads about 0.167.
    frames(2);  // 0.517 s
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 10 * (31.0f / 60 - 0.5f), 0.01f);
}

TEST_F(Tweens, DurationEndsExactlyOnTheTarget) {
    track(2, 4, 0.5f);
    frames(29);  // 0.483 s
    EXPECT_EQ(completes, 0);
    EXPECT_LT(values.back(), 4);
    frames(2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(values.back(), 4);
}

TEST_F(Tweens, DestroyedOwnerGetsNoMoreCallbacks) {
    track(0, 1, 2);
    advance(0.5);
    ASSERT_FALSE(values.empty());
    Destroy(*owner);
    frames(1);  // the owner goes at the end of this frame
    std::size_t n = values.size();
    advance(3);
    EXPECT_EQ(values.size(), n);
    EXPECT_EQ(completes, 0);
    // Shows that the tween was removed, not merely silenced.
    EXPECT_EQ(TweenSystem::get().liveCount(), 0u);
}

// A component whose callbacks write its own field, as scroll bars and fades do.
class Fader : public Component {
    WH_COMPONENT(Fader)
public:
    float alpha = 0;
    int* sink = nullptr;
    void onStart() override {
        // The component itself is the owner, not its game object. The callback writes through
        // this, so it must stop when the component goes, even if the object lives on.
        Tween::value(*this, 0, 1, 2, [this](float v) {
            alpha = v;
            ++*sink;
        });
    }
};

TEST_F(Tweens, DestroyedOwningComponentGetsNoMoreCallbacks) {
    int updates = 0;
    Fader& fader = owner->addComponent<Fader>();
    // Must be set before the first tween update, which writes through the pointer without a null
    // check.
    fader.sink = &updates;
    advance(0.5);
    ASSERT_GT(updates, 0);
    Destroy(fader);
    frames(1);  // the component goes at the end of this frame; its object stays
    int seen = updates;
    advance(3);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(TweenSystem::get().liveCount(), 0u);
    EXPECT_FALSE(Tween::isTweening(*owner));
}

TEST_F(Tweens, CancelStopsOneTweenOrAllOfAnOwner) {
    GameObject& other = CreateObject("Other");
    int otherUpdates = 0;
    TweenId a = track(0, 1, 1).id();
    TweenId b = Tween::value(*owner, 0, 1, 1).id();
    Tween::value(other, 0, 1, 1, [&](float) { ++otherUpdates; });
    frames(1);
    Tween::cancel(a);
    EXPECT_FALSE(Tween::isTweening(a));
    EXPECT_TRUE(Tween::isTweening(b));
    std::size_t n = values.size();
    frames(5);
    EXPECT_EQ(values.size(), n);
    Tween::cancelAll(*owner);
    EXPECT_FALSE(Tween::isTweening(b));
    EXPECT_FALSE(Tween::isTweening(*owner));
    EXPECT_TRUE(Tween::isTweening(other));
    frames(5);
    // One update per frame: 1 + 5 + 5 frames. Cancelling the first owner's tweens must not cost
    // this one a single update.
    EXPECT_EQ(otherUpdates, 11);
    EXPECT_EQ(completes, 0);
}

TEST_F(Tweens, CancelCanRunTheCompleteCallback) {
    TweenId id = track(0, 1, 1).id();
    Tween::cancel(id, true);
    // The second call finds the tween gone and must not complete it again. No frame has run yet,
    // so the empty values list also shows that cancelling does not send the end value.
    Tween::cancel(id, true);
    EXPECT_EQ(completes, 1);
    frames(3);
    EXPECT_TRUE(values.empty());
}

TEST_F(Tweens, RealTimeTweenRunsWhileGameIsFrozen) {
    float scaled = -1, real = -1;
    Tween::value(*owner, 0, 1, 0.5f, [&](float v) { scaled = v; });
    Tween::value(*owner, 0, 1, 0.5f, [&](float v) { real = v; }).unscaled();
    Time::setTimeScale(0);
    advance(1);
    EXPECT_FLOAT_EQ(real, 1);
    // The variable began at -1, so 0 means the frozen tween was still called, with its start
    // value.
    EXPECT_FLOAT_EQ(scaled, 0) << "scaled time stands still";
}

TEST_F(Tweens, CompleteCallbackCanChainAnotherTween) {
    float second = -1;
    track(0, 1, 0.25f).onComplete([&] {
        Tween::value(*owner, 5, 6, 0.25f, [&](float v) { second = v; });
    });
    advance(0.3);
    EXPECT_GE(second, 5);
    advance(0.3);
    EXPECT_FLOAT_EQ(second, 6);
}

TEST_F(Tweens, ThrowingCallbackIsLoggedAndStopsOnlyItsTween) {
    int good = 0;
    Tween::value(*owner, 0, 1, 1, [](float) { throw std::runtime_error("boom"); });
    Tween::value(*owner, 0, 1, 1, [&](float) { ++good; });
    // Three frames separate the outcomes: the throwing tween is logged once and not called again,
    // while its neighbour gets all three updates.
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error, "update callback failed: boom"), 1);
    EXPECT_EQ(good, 3);
}

}  // namespace
}  // namespace wh::test
