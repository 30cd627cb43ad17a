/*
 * Disabling starts a delayed event that still fires while its object is hidden. The tests wait in
 * frames of 1/64 s, so the 0.25 s delay is 16 frames, and a counter bound to the event records the
 * firings. Hiding the object and switching the component off both count as disabling.
 */
#include "game/presentation/OnDisableEvent.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

/// Counts the times its action ran.
class DisableCounter : public Component {
    WH_COMPONENT(DisableCounter)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

class DisableEvent : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
        // The counter sits on its own object so that hiding the panel leaves it active.
        GameObject& counterObject = CreateObject("Counter");
        counter = &counterObject.addComponent<DisableCounter>();
        object = &CreateObject("Panel");
        event = &object->addComponent<OnDisableEvent>();
        event->TimeDelayToExecute = 0.25f;
        event->TaskToPerform.add<&DisableCounter::Hit>(*counter);
    }
    GameObject* object = nullptr;
    OnDisableEvent* event = nullptr;
    DisableCounter* counter = nullptr;
};

TEST_F(DisableEvent, FiresAfterTheDelayWhileTheObjectStaysHidden) {
    frames(40);
    EXPECT_EQ(counter->hits, 0);
    object->setActive(false);
    frames(15);
    EXPECT_EQ(counter->hits, 0);
    frames(1);
    EXPECT_EQ(counter->hits, 1) << "the object is still hidden";
    EXPECT_FALSE(object->activeInHierarchy());
    frames(40);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(DisableEvent, EachDisablingFiresOnce) {
    object->setActive(false);
    // Enables the component again, so that the next line is a second disabling.
    object->setActive(true);
    event->setEnabled(false);
    frames(16);
    EXPECT_EQ(counter->hits, 2) << "hiding the object and switching the component off";
    frames(40);
    EXPECT_EQ(counter->hits, 2);
}

}  // namespace
}  // namespace wh::test
