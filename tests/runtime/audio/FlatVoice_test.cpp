/*
 * Exercises PlayFlat, which plays a clip with no position of its own, and the click that buttons
 * make through the same route. Requests end up as one-shots on a source named GameSounds, so the
 * tests look for its lines in the journal and for the clip among the voices to be mixed. Two
 * scenes are booted because the button click belongs to the scene that set it, which the last test
 * shows by loading the other.
 */
#include <algorithm>

#include "platform/audio.h"
#include "platform/ui.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Flat : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("A"), scene("B")});
        chime = AudioClip::tone("Chime", 880, 0.5f);
    }
    // Matches whole journal lines, so object and clip name must both be exact.
    int count(const std::string& line) const {
        const auto& j = AudioSystem::journal();
        return int(std::count(j.begin(), j.end(), line));
    }
    // Gives null when no voice to be mixed has that clip, which includes voices frozen by the
    // listener's pause. The match is copied into a static, so the next successful call overwrites
    // what an earlier pointer shows; read it before asking again.
    const AudioSystem::VoiceView* heard(const std::string& clipName) const {
        static AudioSystem::VoiceView found;
        for (const AudioSystem::VoiceView& v : AudioSystem::get().voices())
            if (v.clip.name() == clipName) {
                found = v;
                return &found;
            }
        return nullptr;
    }
    AudioClip chime;
};

TEST_F(Flat, PlaysOnTheScenesSharedVoice) {
    PlayFlat(chime, 0.5f);
    PlayFlat(chime);
    EXPECT_EQ(count("oneshot GameSounds Chime"), 2);
    EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 1u) << "one voice for both";
    ASSERT_NE(heard("Chime"), nullptr);
    EXPECT_FLOAT_EQ(heard("Chime")->spatialBlend, 0.0f);
}

TEST_F(Flat, EmptyClipMakesNothing) {
    PlayFlat(AudioClip());
    // Not even the shared source is created for an empty clip.
    EXPECT_TRUE(FindObjectsOfType<AudioSource>().empty());
}

TEST_F(Flat, VolumeScalesAndSoundOffSilences) {
    AudioListener::volume = 0.4f;
    PlayFlat(chime, 0.5f);
    ASSERT_NE(heard("Chime"), nullptr);
    // 0.5 asked for times 0.4 of the listener gives 0.2.
    EXPECT_NEAR(heard("Chime")->volume, 0.2f, 1e-5f);
    AudioListener::pause = true;
    EXPECT_EQ(heard("Chime"), nullptr);
    frames(60);  // a second of sound off: the chime would have ended
    AudioListener::pause = false;
    EXPECT_NE(heard("Chime"), nullptr) << "held, not lost, while the sound was off";
}

TEST_F(Flat, ButtonsClickOnlyInAScenesThatAskForIt) {
    GameObject& o = CreateObject("Go");
    Button& b = o.addComponent<Button>();
    b.onPointerClick(PointerEvent{});
    EXPECT_EQ(count("oneshot GameSounds Click"), 0);
    SetButtonClick(AudioClip::click("Click"));
    b.onPointerClick(PointerEvent{});
    EXPECT_EQ(count("oneshot GameSounds Click"), 1);
    b.interactable = false;
    b.onPointerClick(PointerEvent{});
    EXPECT_EQ(count("oneshot GameSounds Click"), 1) << "a disabled button is silent";

    // The click was set while scene A was loaded. After the load has had its frames, a button in B
    // must find none, so the count stays at 1.
    Scenes::Load("B");
    frames(2);
    GameObject& other = CreateObject("Other");
    Button& b2 = other.addComponent<Button>();
    b2.onPointerClick(PointerEvent{});
    EXPECT_EQ(count("oneshot GameSounds Click"), 1) << "the click left with its scene";
}

}  // namespace
}  // namespace wh::test
