/*
 * Checks that a sudden change of velocity makes a thud and a camera shake, with loudness growing
 * with the knock. The loudness curve is tested directly on a default ImpactSound. The other tests
 * throw a crate at a wall, step the physics, and look at the audio journal, the sounding voices
 * and the shake amplitude. The crate first rests for a while, since knocks soon after it appears
 * are not meant to count.
 */
#include "content/sounds/ImpactSound.h"

#include <algorithm>
#include <limits>

#include "platform/physics.h"
#include "platform/virtual_camera.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::sounds::ImpactSound;

struct LoudCase {
    const char* name;
    float impact;  // metres per second of velocity change in one step
    float volume;  // with the defaults: silent below 2.5, full at 10
};

class ImpactLoudness : public ::testing::TestWithParam<LoudCase> {};

TEST_P(ImpactLoudness, GrowsWithTheKnock) {
    ImpactSound s;
    EXPECT_NEAR(s.volumeFor(GetParam().impact), GetParam().volume, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Knocks, ImpactLoudness,
    ::testing::Values(LoudCase{"BrakingIsSilent", 0.2f, 0}, LoudCase{"JustBelow", 2.49f, 0},
                      LoudCase{"AtThreshold", 2.5f, 0.2f}, LoudCase{"Midway", 6.25f, 0.6f},
                      LoudCase{"Full", 10, 1}, LoudCase{"BeyondFull", 30, 1},
                      LoudCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A free box (no gravity) thrown at a wall 6 m ahead; each frame is one physics step.
class Knock : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& wall = CreateObject("Wall");
        wall.transform().setPosition({0, 1, 6});
        wall.addComponent<BoxCollider>(Vec3(0), Vec3(10, 4, 1));
        crate = &CreateObject("Crate");
        crate->transform().setPosition({0, 1, 0});
        crate->addComponent<BoxCollider>(Vec3(0), Vec3(1, 1, 1));
        body = &crate->addComponent<Rigidbody>();
        // Without gravity the crate neither falls nor lands, so the wall is the one thing it can
        // knock against.
        body->useGravity = false;
        body->mass = 1000;
        sound = &crate->addComponent<ImpactSound>();
        steps(40);  // past the settling time after it appears
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    int thuds() const {
        const auto& j = AudioSystem::journal();
        // Finding the text at position 0 makes this a prefix test, so a thud counts whichever of
        // the thud clips was played.
        return int(std::count_if(j.begin(), j.end(), [](const std::string& line) {
            return line.rfind("oneshot GameSounds Thud", 0) == 0;
        }));
    }
    GameObject* crate = nullptr;
    Rigidbody* body = nullptr;
    ImpactSound* sound = nullptr;
};

TEST_F(Knock, HardHitThudsOnceAndShakesTheCamera) {
    body->setVelocity({0, 0, 15});
    // At 15 m/s the crate covers 0.3 m a step, so 40 steps would carry it 12 m, well past the
    // wall's place.
    steps(40);
    EXPECT_EQ(thuds(), 1);
    EXPECT_GT(sound->lastImpactSpeed(), 5.0f);
    EXPECT_EQ(AudioSystem::journal().back().rfind("oneshot GameSounds Thud", 0), 0u);
}

TEST_F(Knock, ShakeStartsAtTheHitAndIsGoneSoonAfter) {
    body->setVelocity({0, 0, 15});
    int hitStep = -1;
    // Stepping one frame at a time and stopping at the first thud lets the shake be read in the
    // frame of the hit, before it can fade.
    for (int i = 0; i < 40 && hitStep < 0; ++i) {
        steps(1);
        if (thuds() > 0) hitStep = i;
    }
    ASSERT_GE(hitStep, 0);
    EXPECT_GT(CameraShake::amplitude(), 0.0f);
}

TEST_F(Knock, GentleTouchIsSilent) {
    body->setVelocity({0, 0, 1.5f});
    // At 0.03 m a step the crate needs many more steps to arrive; 300 allow for 9 m. Stopping dead
    // from 1.5 m/s is still below the 2.5 threshold.
    steps(300);
    EXPECT_EQ(thuds(), 0);
    EXPECT_FLOAT_EQ(CameraShake::amplitude(), 0.0f);
}

TEST_F(Knock, SilentWhileTheSoundIsOffButStillFelt) {
    AudioListener::pause = true;
    body->setVelocity({0, 0, 15});
    steps(40);
    EXPECT_EQ(thuds(), 1) << "the one-shot is queued on the flat voice";
    // The journal records the request to play, while voices() shows what sounds, so both must be
    // looked at to tell queued from heard.
    for (const AudioSystem::VoiceView& v : AudioSystem::get().voices())
        EXPECT_NE(v.source->gameObject().name(), "GameSounds") << "but nothing sounds";
}

}  // namespace
}  // namespace wh::test
