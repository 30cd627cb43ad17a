/*
 * Checks that a panel with BgMusicOnOff holds the background music while it is shown and lets it
 * go on when hidden. Both sides meet in the shared BgMusic::instance, which the panel fills itself
 * if it appears before the music has started. Without any music in the scene the panel must do
 * nothing and log nothing.
 */
#include "game/menu/BgMusicOnOff.h"

#include "game/menu/BgMusic.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class MusicPanel : public TestWorld {
protected:
    AudioSource& makeMusic() {
        GameObject& music = CreateObject("Music");
        music.setActive(false);
        auto& source = music.addComponent<AudioSource>();
        source.clip = AudioClip::tone("theme", 220, 10.0f, 0.2f, 8000);
        source.loop = true;
        music.addComponent<BgMusic>();
        music.setActive(true);
        return source;
    }
    GameObject& makePanel(bool shown) {
        GameObject& panel = CreateObject("Panel");
        panel.setActive(false);
        panel.addComponent<BgMusicOnOff>();
        panel.setActive(shown);
        return panel;
    }
};

TEST_F(MusicPanel, SilencesTheMusicWhileShownAndResumesWhereItStopped) {
    boot();
    AudioSource& source = makeMusic();
    GameObject& panel = makePanel(false);
    advance(1.0);
    ASSERT_TRUE(source.isPlaying());

    panel.setActive(true);
    EXPECT_FALSE(source.isPlaying());
    // Read after the pause, so it is the exact position that both the hold and the resume are
    // measured against.
    const float at = source.time();
    advance(2.0);
    EXPECT_FLOAT_EQ(source.time(), at) << "held while the panel shows";

    panel.setActive(false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), at);
    advance(0.5);
    EXPECT_NEAR(source.time(), at + 0.5f, 0.02f) << "resumed from where it stopped";
}

TEST_F(MusicPanel, PanelShownBeforeTheMusicStartsFindsAndRegistersIt) {
    boot();
    AudioSource& source = makeMusic();
    // No frame has run yet, so the music's own start has not registered it and the panel must
    // search the scene.
    GameObject& panel = makePanel(true);
    ASSERT_NE(BgMusic::instance->get(), nullptr) << "found in the scene and registered";
    EXPECT_FALSE(source.isPlaying());
    frames(5);
    EXPECT_FALSE(source.isPlaying()) << "the music's own start keeps it registered and held";
    EXPECT_EQ(source.gameObject().scene(), kKeptScene);
    panel.setActive(false);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MusicPanel, WithoutMusicShowingAndHidingIsHarmless) {
    boot();
    GameObject& panel = makePanel(true);
    frames(1);
    panel.setActive(false);
    frames(1);
    EXPECT_EQ(BgMusic::instance->get(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace wh::test
