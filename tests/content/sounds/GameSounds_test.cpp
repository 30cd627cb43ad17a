/*
 * Checks the shared set of sound clips and the places where they are used. The first test looks at
 * the clips themselves: length, sample range and names. The others boot a world and check that
 * fitting a truck hands out the right clips, that door sounds follow a real change of state, and
 * that a panel cue waits until the panel is shown. Played sounds are read from the audio journal,
 * where one-shots from doors and panels appear under the name GameSounds.
 */
#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <set>

#include "content/sounds/EngineSound.h"
#include "content/sounds/ImpactSound.h"
#include "content/sounds/PlayOnShow.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/FinalDestination.h"
#include "platform/animation.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::sounds::GameSounds;

TEST(GameSounds, EveryClipIsMadeOnceWithAFittingLength) {
    const GameSounds& set = GameSounds::get();
    // Both calls must yield the same object, so the clips are not built again on a second request.
    EXPECT_EQ(&set, &GameSounds::get());
    struct Expect {
        const AudioClip* clip;
        float shortest, longest;  // seconds
    };
    const Expect expects[] = {
        {&set.engine, 0.9f, 1.1f},     {&set.thuds[0], 0.3f, 0.6f}, {&set.thuds[2], 0.3f, 0.6f},
        {&set.doorOpen, 0.4f, 0.8f},   {&set.doorShut, 0.3f, 0.7f}, {&set.loading, 0.6f, 1.2f},
        {&set.checkpoint, 0.3f, 0.7f}, {&set.complete, 1.2f, 2.0f}, {&set.fail, 0.8f, 1.4f},
        {&set.click, 0.02f, 0.1f},
    };
    for (const Expect& e : expects) {
        ASSERT_TRUE(e.clip->valid());
        EXPECT_GE(e.clip->length(), e.shortest) << e.clip->name();
        EXPECT_LE(e.clip->length(), e.longest) << e.clip->name();
        const auto& s = e.clip->samples();
        // Samples must stay within -1 to 1, and the highest must pass 0.05, so a clip that is all
        // zeros fails even when its length is right.
        const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        EXPECT_GE(*lo, -1.0f) << e.clip->name();
        EXPECT_LE(*hi, 1.0f) << e.clip->name();
        EXPECT_GT(*hi, 0.05f) << e.clip->name() << " is audible";
    }
    // A set drops duplicates, so two species sharing a clip name would make it smaller than the
    // list of calls.
    std::set<std::string> names;
    for (const AudioClip& c : set.calls) {
        ASSERT_TRUE(c.valid());
        EXPECT_GE(c.length(), 0.3f) << c.name();
        EXPECT_LE(c.length(), 1.6f) << c.name();
        names.insert(c.name());
    }
    EXPECT_EQ(names.size(), set.calls.size()) << "each species its own call";
}

class Sounds : public TestWorld {
protected:
    void SetUp() override { boot(); }
    // Counts whole lines that match exactly, so the clip name passed in must be complete.
    int count(const std::string& line) const {
        const auto& j = AudioSystem::journal();
        return int(std::count(j.begin(), j.end(), line));
    }
};

TEST_F(Sounds, TruckGetsItsEngineKnocksDoorAndLoadingSounds) {
    GameObject& truck = CreateTemplate("Truck");
    GameObject& load = CreateObject("LoadTarget", &truck.transform());
    auto& target = load.addComponent<FinalDestination>();
    auto& door = truck.addComponent<BackTrailerrController>();
    door.finalDestination_Trailer = load;
    // Fitting comes after the door and the load target exist and are linked, because it writes
    // clips into those components.
    content::sounds::FitTruckSounds(truck);
    const GameSounds& set = GameSounds::get();
    EXPECT_NE(truck.getComponent<content::sounds::EngineSound>(), nullptr);
    EXPECT_NE(truck.getComponent<content::sounds::ImpactSound>(), nullptr);
    ASSERT_NE(truck.getComponent<AudioSource>(), nullptr);
    // EngineSound decides when the hum runs, so the source must not start by itself.
    EXPECT_FALSE(truck.getComponent<AudioSource>()->playOnAwake);
    EXPECT_TRUE(door.doorOpenSound == set.doorOpen);
    EXPECT_TRUE(door.doorShutSound == set.doorShut);
    EXPECT_TRUE(target.reachedSound == set.loading);
}

TEST_F(Sounds, DoorSoundsOnlyWhenTheDoorMoves) {
    GameObject& truck = CreateObject("Truck");
    AnimatorController c;
    // The door starts shut because OpenDoor is false; that is why the first request to shut makes
    // no sound.
    c.addBool("OpenDoor", false).addState("Idle");
    auto& animator = truck.addComponent<Animator>(c);
    auto& door = truck.addComponent<BackTrailerrController>();
    door._animator = animator;
    door.doorOpenSound = AudioClip::tone("Open", 300, 0.2f);
    door.doorShutSound = AudioClip::tone("Shut", 200, 0.2f);
    frames(1);
    door.DoorControlerMethod(false);
    EXPECT_EQ(count("oneshot GameSounds Shut"), 0) << "already shut";
    door.DoorControlerMethod(true);
    // A repeated request to open changes nothing, so the count below stays at 1.
    door.DoorControlerMethod(true);
    EXPECT_EQ(count("oneshot GameSounds Open"), 1);
    door.DoorControlerMethod(false);
    EXPECT_EQ(count("oneshot GameSounds Shut"), 1);
}

TEST_F(Sounds, PanelCueSoundsWhenShownNotWhenBuilt) {
    GameObject& built = CreateObject("BuiltShowing");
    built.addComponent<content::sounds::PlayOnShow>().clip = AudioClip::tone("Jingle", 500, 0.3f);
    GameObject& later = CreateObject("Complete");
    // Hidden before the cue is added, so this object's first showing happens later in the test,
    // while the other one is built already visible.
    later.setActive(false);
    later.addComponent<content::sounds::PlayOnShow>().clip = AudioClip::tone("Sting", 200, 0.3f);
    frames(2);
    EXPECT_EQ(count("oneshot GameSounds Jingle"), 0);
    EXPECT_EQ(count("oneshot GameSounds Sting"), 0);
    later.setActive(true);
    // No frame runs after setActive(true), so the cue must be played during the activation itself.
    EXPECT_EQ(count("oneshot GameSounds Sting"), 1);
    // Hiding and showing again counts as a real showing, so the panel that kept quiet when built
    // now plays its cue.
    built.setActive(false);
    built.setActive(true);
    EXPECT_EQ(count("oneshot GameSounds Jingle"), 1);
}

}  // namespace
}  // namespace wh::test
