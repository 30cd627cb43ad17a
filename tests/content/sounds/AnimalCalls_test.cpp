/*
 * Checks which call belongs to which animal slot and when an animal calls. Apart from the slot
 * table, the tests share a tiger whose interval bounds are both one second, so the moment of a
 * call can be predicted. They run simulated frames and count matching lines in the audio journal.
 */
#include "content/sounds/AnimalCalls.h"

#include <algorithm>

#include "platform/render.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::sounds::AnimalCaller;
using content::sounds::CallKind;
using content::sounds::CallKindOfSlot;

TEST(AnimalCalls, EachHuntedSlotHasItsSpeciesCall) {
    const std::pair<int, CallKind> cases[] = {
        {0, CallKind::Buffalo},       {6, CallKind::Tiger},    {10, CallKind::Tyrannosaurus},
        {11, CallKind::Velociraptor}, {12, CallKind::Buffalo}, {-1, CallKind::Buffalo},
    };
    for (const auto& [slot, kind] : cases)
        EXPECT_EQ(CallKindOfSlot(slot), kind) << slot;
}

class Calls : public TestWorld {
protected:
    void SetUp() override {
        boot();
        animal = &CreateObject("Tiger");
        content::sounds::GiveCall(*animal, CallKind::Tiger);
        caller = animal->getComponent<AnimalCaller>();
        // Exactly one second between calls.
        caller->minInterval = 1;
        caller->maxInterval = 1;
        // Enabling starts the countdown, so it is run again by hand once both bounds are set; a
        // wait picked under the former bounds could otherwise stand.
        caller->onEnable();
    }
    // The line holds the object name given in SetUp(), so renaming the tiger there would leave
    // this count at 0.
    int calls() const {
        const auto& j = AudioSystem::journal();
        return int(std::count(j.begin(), j.end(), "oneshot Tiger CallTiger"));
    }
    GameObject* animal = nullptr;
    AnimalCaller* caller = nullptr;
};

TEST_F(Calls, CallsFromItsOwnPositionalSourceAfterItsInterval) {
    AudioSource* s = animal->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    frames(57);  // 0.95 s
    EXPECT_EQ(calls(), 0);
    frames(6);  // 1.05 s
    EXPECT_EQ(calls(), 1);
    frames(60);
    EXPECT_EQ(calls(), 2);
}

TEST_F(Calls, SilentBeyondEarshotOfTheCamera) {
    GameObject& eye = CreateObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 0, 199});
    // 63 frames are 1.05 s, so the first call falls due at 199 m; the next 60 frames take in the
    // second, due at 201 m.
    frames(63);
    EXPECT_EQ(calls(), 1) << "199 m: just within 200 m";
    eye.transform().setPosition({0, 0, 201});
    frames(60);
    EXPECT_EQ(calls(), 1) << "201 m: out of earshot";
}

TEST_F(Calls, QuietWhileTheGameIsFrozen) {
    Time::setTimeScale(0);
    // At normal speed these 180 frames would be 3 s, time enough for several calls.
    frames(180);
    EXPECT_EQ(calls(), 0);
}

TEST_F(Calls, NonsenseIntervalsFallBackToSafeOnes) {
    // Both bounds are negative and the minimum lies above the maximum, so neither can serve as a
    // wait.
    caller->minInterval = -5;
    caller->maxInterval = -9;
    caller->onEnable();
    EXPECT_FLOAT_EQ(caller->untilNextCall(), 0.5f) << "never a call every frame";
}

}  // namespace
}  // namespace wh::test
