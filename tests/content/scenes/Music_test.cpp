#include "content/scenes/Music.h"

#include "content/BuildList.h"
#include "content/menu/MenuAudio.h"
#include "game/menu/BgMusic.h"
#include "platform/audio.h"
#include "runtime/scenario/ScenarioRunner.h"
#include "support/PlayedGame.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The menu's way into a level and back: free mode's truck store, the drive bar, free
// mode's pause panel and its MAIN MENU button, the boot bar.
class MusicAcrossLoads : public PlayedGame {
protected:
    void SetUp() override { startGame(""); }
    void roundTrip() {
        for (const char* line :
             {"click \"PLAY\"", "click \"FREE MODE\"", "click \"PLAY\"", "advance 10.5",
              "expect scene FreeMode", "advance 10.5", "click \"PAUSE\"", "click \"MAIN MENU\"",
              "advance 10.6", "expect scene MainMenu", "frames 2"})
            run(line);
    }
};

TEST_F(MusicAcrossLoads, OneTunePlaysAfterThreeReturnsToTheMenu) {
    run("advance 10.5");
    run("frames 2");
    ASSERT_EQ(FindObjectsOfType<BgMusic>().size(), 1u);
    BgMusic* first = BgMusic::instance->get();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        roundTrip();
        auto music = FindObjectsOfType<BgMusic>();
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0], first) << "the first music object is the one kept";
        EXPECT_EQ(music[0]->gameObject().scene(), kKeptScene);
        int playing = 0;
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            if (s->clip == music[0]->getComponent<AudioSource>()->clip && s->isPlaying()) ++playing;
        EXPECT_EQ(playing, 1);
    }
}

// The tune's samples are made once: each build of the menu and each new run reuses them.
class MusicBuilds : public TestWorld {};

TEST_F(MusicBuilds, EveryBuildSharesTheTuneMadeFirst) {
    boot();
    AudioClip first = content::buildMusic("Music A").getComponent<AudioSource>()->clip;
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(first.sampleCount(), 8 * 22050);
    EXPECT_TRUE(content::buildMusic("Music B").getComponent<AudioSource>()->clip == first);
    restart();
    EXPECT_TRUE(content::buildMusic("Music C").getComponent<AudioSource>()->clip == first);
    EXPECT_TRUE(content::menu::MenuTune() == first);
}

}  // namespace
}  // namespace wh::test
