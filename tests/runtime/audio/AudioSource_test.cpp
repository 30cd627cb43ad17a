/*
 * Drives an AudioSource on an object called Radio and compares three views of it: the source's own
 * state, the journal of the AudioSystem and the list of voices to be mixed. The Audio fixture
 * builds the world, two clips and the source, and the two parametrised suites derive from it to
 * run one scenario with several settings. Tests call play, pause or stop, move time on with
 * frames() at 1/60 s each, then read the views. Listener pause and volume are static, so they act
 * on every source that does not opt out.
 */
#include "platform/audio.h"

#include <cmath>

#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {
using Journal = std::vector<std::string>;

// Half a second at 22050 Hz: 11025 samples, so at 60 frames a second it ends in frame 30.
class Audio : public TestWorld {
protected:
    // The world must be booted before objects are created in it. Playing on awake is switched off
    // so that the journal holds only what a test itself starts.
    void SetUp() override {
        boot();
        beep = AudioClip::tone("beep", 440, 0.5f);
        pop = AudioClip::click("pop", 0.1f);
        GameObject& o = CreateObject("Radio");
        source = &o.addComponent<AudioSource>();
        source->clip = beep;
        source->playOnAwake = false;
    }
    AudioClip beep, pop;
    AudioSource* source = nullptr;
};

TEST_F(Audio, JournalRecordsPlayPauseResumeOneShotStop) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    source->pause();  // already paused: no second line
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    source->playOneShot(pop, 0.5f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());
    source->stop();  // silent already: no second line
    // One stop() silences both the main voice and the one-shot, yet writes a single line. The
    // repeated pause() and stop() change nothing and so leave no trace.
    EXPECT_EQ(AudioSystem::journal(), (Journal{"play Radio beep", "pause Radio", "unpause Radio",
                                               "oneshot Radio pop", "stop Radio"}));
}

TEST_F(Audio, PausedVoiceHoldsItsPosition) {
    source->play();
    frames(10);
    const float at = source->time();
    EXPECT_NEAR(at, 10.0f / 60.0f, 1e-4f);
    source->pause();
    frames(10);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->resume();
    frames(5);
    // The ten paused frames do not count: 10 + 5 played frames give 15/60 = 0.25 s.
    EXPECT_NEAR(source->time(), 15.0f / 60.0f, 1e-4f);
}

struct EndCase {
    const char* name;
    bool loop;
    float pitch;
    int lastPlayingFrame;  // the clip still plays after this many frames
};

class AudioEnd : public Audio, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEnd, NonLoopingClipStopsAtItsEnd) {
    const EndCase& c = GetParam();
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->play();
    frames(c.lastPlayingFrame);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_EQ(source->isPlaying(), c.loop);
    const Journal& j = AudioSystem::journal();
    // The emptiness check comes first because back() on an empty vector is undefined.
    const bool ended = !j.empty() && j.back() == "end Radio beep";
    EXPECT_EQ(ended, !c.loop);
    if (c.loop) {
        // After 30 frames the voice has moved 30 * 367.5 = 11025 samples, the whole clip, so the
        // looped position is back at 0.
        EXPECT_NEAR(source->time(), 0.0f, 1e-3f) << "a loop wraps to its start";
    }
}

// The 0.5 s clip lasts 30 frames at pitch 1 and 15 at pitch 2. The last frame that still plays is
// therefore 29 or 14, and one more frame reaches the end.
INSTANTIATE_TEST_SUITE_P(Cases, AudioEnd,
                         ::testing::Values(EndCase{"Once", false, 1.0f, 29},
                                           EndCase{"DoubleSpeed", false, 2.0f, 14},
                                           EndCase{"Looping", true, 1.0f, 29}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Audio, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
    GameObject& ui = CreateObject("Ui");
    auto& click = ui.addComponent<AudioSource>();
    click.clip = beep;
    click.playOnAwake = false;
    click.ignoreListenerPause = true;
    source->play();
    click.play();
    frames(6);
    AudioListener::pause = true;
    frames(60);
    EXPECT_TRUE(source->isPlaying()) << "frozen, not stopped";
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    // It had played 6 of its 30 frames, so the remaining 24 fit well within the 60 that passed
    // under the pause.
    EXPECT_FALSE(click.isPlaying()) << "the click ran to its end meanwhile";
    auto voices = AudioSystem::get().voices();
    EXPECT_TRUE(voices.empty()) << "a frozen voice is not mixed";
    AudioListener::pause = false;
    frames(6);
    // 6 frames before the pause and 6 after it make 12/60 = 0.2 s; the 60 frozen ones add nothing.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    ASSERT_EQ(AudioSystem::get().voices().size(), 1u);
}

// The listener's settings are static and would otherwise leak from one run into the next;
// restart() has to bring back pause off and volume 1.
TEST_F(Audio, ListenerStaticsStartFreshEachRun) {
    AudioListener::pause = true;
    AudioListener::volume = 0.25f;
    restart();
    EXPECT_FALSE(AudioListener::pause.get());
    EXPECT_FLOAT_EQ(AudioListener::volume.get(), 1.0f);
}

struct VolumeCase {
    const char* name;
    float sourceVolume;
    float listenerVolume;
    bool mute;
    // Volume expected for the main voice: source times listener volume, at most 1, or 0 when
    // muted.
    float expectMain;
};

class AudioVolume : public Audio, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolume, ListenerVolumeScalesEffectiveVolume) {
    const VolumeCase& c = GetParam();
    source->volume = c.sourceVolume;
    source->mute = c.mute;
    AudioListener::volume = c.listenerVolume;
    source->play();
    source->playOneShot(pop, 0.5f);
    auto voices = AudioSystem::get().voices();
    // Muted or silent voices stay in the list at volume 0, so two are expected in every case. The
    // main voice comes before the one-shot.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].volume, c.expectMain);
    EXPECT_TRUE(voices[1].oneShot);
    // The one-shot's own 0.5 is applied after the limit. With 1.5 and 2.0 the main voice is held
    // at 1 and the one-shot gets 0.5; limiting 1.5 * 2.0 * 0.5 last would give 1.
    EXPECT_FLOAT_EQ(voices[1].volume, c.expectMain * 0.5f);
    EXPECT_EQ(voices[1].clip, pop);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioVolume,
                         ::testing::Values(VolumeCase{"Full", 1.0f, 1.0f, false, 1.0f},
                                           VolumeCase{"HalfListener", 0.8f, 0.5f, false, 0.4f},
                                           VolumeCase{"Muted", 0.8f, 1.0f, true, 0.0f},
                                           VolumeCase{"ClampedAboveOne", 1.5f, 2.0f, false, 1.0f},
                                           VolumeCase{"SilentListener", 1.0f, 0.0f, false, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Audio, OneShotsOverlapAndEndOnTheirOwn) {
    source->play();
    source->playOneShot(pop);  // 0.1 s: 6 frames
    frames(3);
    // The second one-shot starts at frame 3, so the two end at frames 6 and 9, while the main
    // voice lasts until frame 30.
    source->playOneShot(pop);
    EXPECT_EQ(source->oneShots().size(), 2u);
    frames(3);
    EXPECT_EQ(source->oneShots().size(), 1u) << "the first one-shot ended";
    EXPECT_TRUE(source->isPlaying()) << "the main voice is untouched";
    frames(3);
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(Audio, PlayOnAwakeStartsOnEnableAndDisableSilences) {
    GameObject& o = CreateObject("Music");
    // The object is made inactive before the source is added, so clip and loop can be set before
    // the first enable, which is what starts the sound.
    o.setActive(false);
    auto& music = o.addComponent<AudioSource>();
    music.clip = beep;
    music.loop = true;
    EXPECT_FALSE(music.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(music.isPlaying());
    // Going silent through deactivation writes no stop line, unlike a call to stop().
    EXPECT_EQ(AudioSystem::journal(), (Journal{"play Music beep"}));
}

TEST_F(Audio, MissingClipOrDisabledSourceWarnsAndPlaysNothing) {
    source->clip = AudioClip{};
    source->play();
    source->playOneShot(AudioClip{});
    EXPECT_FALSE(source->isPlaying());
    // One warning from play() and one from playOneShot().
    EXPECT_EQ(log.count(LogLevel::Warning, "without a clip"), 2);
    source->clip = beep;
    source->setEnabled(false);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("disabled source"));
    // Refused requests leave no journal line, whether the clip was missing or the source disabled.
    EXPECT_TRUE(AudioSystem::journal().empty());
}

TEST_F(Audio, CopyTakesSettingsButStartsSilent) {
    source->volume = 0.3f;
    source->loop = true;
    source->play();
    GameObject& copy = Instantiate(source->gameObject());
    auto* other = copy.getComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    // Being in the middle of playing is not copied. The original has playOnAwake off, so the copy
    // has no other reason to sound either.
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(other->clip, beep);
    EXPECT_FLOAT_EQ(other->volume, 0.3f);
    EXPECT_TRUE(other->loop);
}

TEST_F(Audio, DestroyedSourceDropsOutOfTheMix) {
    source->play();
    ASSERT_EQ(AudioSystem::get().voices().size(), 1u);
    Destroy(source->gameObject());
    // Destroy is given a frame to take effect before the mix is read again.
    frames(1);
    EXPECT_TRUE(AudioSystem::get().voices().empty());
}

}  // namespace
}  // namespace wh::test
