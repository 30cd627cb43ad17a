/*
 * Each enabling starts its own delayed event, and a later disabling does not cancel it. The
 * fixture prepares a hidden panel with the delay set and a counter as the event's task, so a test
 * decides when the first enabling happens. Frame counts then place each firing on an exact frame.
 */
#include "game/presentation/OnEnableEvent.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

/// Counts the times its action ran.
class EnableCounter : public Component {
    WH_COMPONENT(EnableCounter)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

// Frames of 1/64 s and a delay of 1/4 s: the event is due on the 16th frame.
class EnableEvent : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
        GameObject& counterObject = CreateObject("Counter");
        counter = &counterObject.addComponent<EnableCounter>();
        object = &CreateObject("Panel");
        // Hidden before the component is added, so that adding it does not count as an enabling.
        object->setActive(false);
        event = &object->addComponent<OnEnableEvent>();
        event->TimeDelayToExecute = 0.25f;
        event->TaskToPerform.add<&EnableCounter::Hit>(*counter);
    }
    GameObject* object = nullptr;
    OnEnableEvent* event = nullptr;
    EnableCounter* counter = nullptr;
};

TEST_F(EnableEvent, FiresOnceForEachEnablingAfterTheDelay) {
    frames(40);
    EXPECT_EQ(counter->hits, 0) << "never enabled, never fired";
    object->setActive(true);
    frames(15);
    EXPECT_EQ(counter->hits, 0);
    frames(1);
    EXPECT_EQ(counter->hits, 1);
    frames(40);
    EXPECT_EQ(counter->hits, 1) << "one enabling fires once";
}

TEST_F(EnableEvent, TwoEnablingsWithinTheDelayFireTwice) {
    object->setActive(true);
    frames(4);
    object->setActive(false);
    object->setActive(true);
    // 4 + 12 makes 16 frames since the first enabling but 12 since the second; four more bring the
    // second to 16.
    frames(12);
    EXPECT_EQ(counter->hits, 1);
    frames(4);
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(EnableEvent, SetTimeDelayValueChangesTheNextDelay) {
    event->setTimeDelayValue(0.5f);
    object->setActive(true);
    frames(31);
    EXPECT_EQ(counter->hits, 0);
    frames(1);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EnableEvent, ABrokenDelayFiresAtOnceWithAWarning) {
    event->setTimeDelayValue(-3);
    object->setActive(true);
    frames(1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "TimeDelayToExecute"), 1);
}

}  // namespace
}  // namespace wh::test
