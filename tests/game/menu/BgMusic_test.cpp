/*
 * Checks that a single background music object lives on through scene changes and can be paused
 * without losing its place. Each load of the boot scene builds another music object, and BgMusic
 * must leave just the registered one. BgMusic::instance is the shared handle through which the
 * tests reach the survivor.
 */
#include "game/menu/BgMusic.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The boot scene holds a music object, as the real one does; the menu does not.
void buildMusic() {
    GameObject& music = CreateObject("Music");
    music.setActive(false);
    auto& source = music.addComponent<AudioSource>();
    source.clip = AudioClip::tone("theme", 220, 10.0f, 0.2f, 8000);
    source.loop = true;
    music.addComponent<BgMusic>();
    music.setActive(true);
}

class Music : public TestWorld {
protected:
    void bootScenes() {
        // Starts locked and hidden, so the later cursor checks pass only if something in the boot
        // scene changed both.
        config_.device.cursorLocked = true;
        config_.device.cursorVisible = false;
        boot({scene("Boot", buildMusic), scene("Menu", [] { CreateObject("MenuThing"); })});
    }
};

TEST_F(Music, ThreeReturnsToTheMenuLeaveOneMusicPlayingOn) {
    bootScenes();
    frames(1);
    BgMusic* first = BgMusic::instance->get();
    ASSERT_NE(first, nullptr);
    // A Ref reads as empty once its object is destroyed, so this handle shows whether the first
    // music itself survived, not merely some music.
    Ref<BgMusic> survivor = *first;
    Ref<AudioSource> source = first->bgMusicInstance;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->gameObject().scene(), kKeptScene);
    EXPECT_TRUE(Device::cursorVisible());
    EXPECT_FALSE(Device::cursorLocked());

    for (int visit = 1; visit <= 3; ++visit) {
        Scenes::Load("Menu");
        frames(3);
        // Runs buildMusic again, so a second music object exists for a moment; three frames are
        // given for it to go.
        Scenes::Load("Boot");
        frames(3);
        EXPECT_EQ(Scenes::Active().name, "Boot");
        EXPECT_EQ(FindObjectsOfType<BgMusic>().size(), 1u) << "visit " << visit;
        EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 1u) << "visit " << visit;
        ASSERT_TRUE(survivor) << "visit " << visit;
        EXPECT_EQ(BgMusic::instance->get(), survivor.get());
        EXPECT_TRUE(source->isPlaying());
    }
    // Never restarted: it has been playing since the first frame.
    EXPECT_NEAR(source->time(), float(Time::unscaledTime()), 0.05f);
}

TEST_F(Music, PauseAndResumeHoldThePosition) {
    bootScenes();
    frames(1);
    BgMusic& music = *BgMusic::instance->get();
    AudioSource& source = *music.bgMusicInstance;
    advance(1.0);
    music.setBgMusicPause();
    EXPECT_FALSE(source.isPlaying());
    const float at = source.time();
    advance(1.0);
    EXPECT_FLOAT_EQ(source.time(), at);
    music.setBgMusicResume();
    EXPECT_TRUE(source.isPlaying());
    advance(0.5);
    EXPECT_NEAR(source.time(), at + 0.5f, 0.02f);
}

TEST_F(Music, WithoutASourcePauseAndResumeDoNothing) {
    boot();
    GameObject& silent = CreateObject("Silent");
    // Added without an AudioSource, so pause and resume have nothing to act on and must return
    // without an error.
    auto& music = silent.addComponent<BgMusic>();
    frames(1);
    EXPECT_EQ(BgMusic::instance->get(), &music);
    music.setBgMusicPause();
    music.setBgMusicResume();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
