/*
 * Checks a component that plays one random clip from its list each time its object is enabled.
 * Enabling only sets a flag; the next update plays the clip, or warns if the list is empty, and
 * clears the flag. The tests therefore run a frame after each enable and then read the audio
 * journal or the log, both of which keep adding up through a test.
 */
#include "game/menu/SoundManager.h"

#include <map>

#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class OneShotSounds : public TestWorld {
protected:
    SoundManager& build(std::vector<AudioClip> clips) {
        boot();
        object = &CreateObject("Sfx");
        // Left inactive so that each test chooses the moment of the first enable, after the clip
        // list is in place.
        object->setActive(false);
        source = &object->addComponent<AudioSource>();
        // A looping clip on the same source lets a test see that a one-shot plays over it and does
        // not replace it.
        source->clip = AudioClip::tone("bed", 110, 5.0f, 0.2f, 8000);
        source->loop = true;
        auto& sounds = object->addComponent<SoundManager>();
        sounds.sounds = std::move(clips);
        return sounds;
    }
    void reshow() {
        object->setActive(false);
        object->setActive(true);
    }
    std::vector<std::string> oneShots() const {
        std::vector<std::string> out;
        for (const std::string& line : AudioSystem::journal())
            if (line.rfind("oneshot ", 0) == 0) out.push_back(line);
        return out;
    }
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(OneShotSounds, EachEnablePlaysOneClipOverTheSource) {
    auto& sounds = build({AudioClip::click("a"), AudioClip::click("b"), AudioClip::click("c")});
    object->setActive(true);
    EXPECT_TRUE(sounds.soundEnabled);
    EXPECT_TRUE(oneShots().empty()) << "played in the next update, not on enable";
    frames(1);
    EXPECT_FALSE(sounds.soundEnabled);
    EXPECT_EQ(sounds.audioSource.get(), source);
    ASSERT_EQ(oneShots().size(), 1u);
    EXPECT_TRUE(source->isPlaying()) << "the one-shot overlaps the source's own clip";
    frames(10);
    EXPECT_EQ(oneShots().size(), 1u) << "one clip per enable";

    reshow();
    frames(1);
    EXPECT_EQ(oneShots().size(), 2u);
}

TEST_F(OneShotSounds, ClipsAreDrawnFromTheWholeList) {
    build({AudioClip::click("a"), AudioClip::click("b"), AudioClip::click("c")});
    object->setActive(true);
    frames(1);
    // Starts at 1 because the first enable came before the loop, which makes 90 plays in all.
    for (int i = 1; i < 90; ++i) {
        reshow();
        frames(1);
    }
    std::map<std::string, int> counts;
    for (const std::string& line : oneShots())
        ++counts[line];
    ASSERT_EQ(oneShots().size(), 90u);
    ASSERT_EQ(counts.size(), 3u);
    // An even draw gives about 30 plays per clip; asking for 15 leaves room for chance but still
    // fails if a clip is hardly ever picked.
    for (const char* clip : {"oneshot Sfx a", "oneshot Sfx b", "oneshot Sfx c"})
        EXPECT_GE(counts[clip], 15) << clip;
}

TEST_F(OneShotSounds, EmptyListWarnsOncePerEnable) {
    build({});
    object->setActive(true);
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Warning, "No sounds in the array."), 1);
    frames(5);
    EXPECT_EQ(log.count(LogLevel::Warning, "No sounds in the array."), 1);
    reshow();
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Warning, "No sounds in the array."), 2);
    EXPECT_TRUE(oneShots().empty());
}

}  // namespace
}  // namespace wh::test
