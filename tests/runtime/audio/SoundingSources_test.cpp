#include <string>

#include "platform/audio.h"
#include "platform/render.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The listener is the drawing camera at the origin looking along +z. At 60 frames a second
// one frame moves a voice 367.5 samples of a 22050 Hz clip.
class Sounding : public TestWorld {
protected:
    void SetUp() override {
        boot();
        GameObject& eye = CreateObject("Main Camera");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
    }
    AudioSource& quiet(const std::string& name, Vec3 at = {0, 0, 0}) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.playOnAwake = false;
        s.spatialBlend = 1;
        s.clip = call;
        return s;
    }
    AudioClip call = AudioClip::tone("Call", 300, 2);
};

TEST_F(Sounding, OnlySourcesThatPlayAreListed) {
    for (int i = 0; i < 200; ++i)
        quiet("Animal" + std::to_string(i));
    AudioSource& caller = quiet("Caller");
    AudioSource& barker = quiet("Barker");
    frames(2);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 0u);

    caller.clip = AudioClip::tone("Short", 300, 0.5f);
    caller.play();
    barker.playOneShot(AudioClip::click("Bark", 0.1f));
    EXPECT_EQ(AudioSystem::get().soundingCount(), 2u);
    // 0.1 s is 2205 samples: the one-shot is done by the 6th frame (5 are 1837.5 samples).
    frames(5);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 2u);
    frames(2);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 1u);
    // 0.5 s is 11025 samples: the main voice ends by the 30th frame after play.
    frames(21);
    EXPECT_TRUE(caller.isPlaying());
    frames(3);
    EXPECT_FALSE(caller.isPlaying());
    EXPECT_EQ(AudioSystem::get().soundingCount(), 0u);
    EXPECT_EQ(AudioSystem::journal().back(), "end Caller Short");
}

TEST_F(Sounding, FarSourceThatComesIntoRangeIsHeardWhereItHasGot) {
    AudioSource& s = quiet("Animal", {0, 0, 400});
    s.loop = true;
    s.play();
    frames(60);
    auto far = AudioSystem::get().voices();
    ASSERT_EQ(far.size(), 1u);
    EXPECT_FLOAT_EQ(far[0].volume, 0.0f);
    EXPECT_NEAR(far[0].position, 22050.0, 0.5);

    // 10 m: 5 / 10 of full volume.
    s.transform().setPosition({0, 0, 10});
    frames(1);
    auto near = AudioSystem::get().voices();
    ASSERT_EQ(near.size(), 1u);
    EXPECT_NEAR(near[0].volume, 0.5f, 1e-4f);
    EXPECT_NEAR(near[0].position, 22417.5, 0.5);
}

TEST_F(Sounding, PausedSourceLeavesAndUnpauseGoesOnFromWhereItStopped) {
    AudioSource& s = quiet("Radio");
    s.loop = true;
    s.play();
    frames(30);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.pause();
    frames(30);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 0u);
    EXPECT_TRUE(AudioSystem::get().voices().empty());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.unPause();
    frames(30);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 1u);
    EXPECT_NEAR(s.time(), 1.0f, 1e-3f);
    ASSERT_EQ(AudioSystem::get().voices().size(), 1u);
}

TEST_F(Sounding, DisabledOrDestroyedSourceLeavesTheList) {
    AudioSource& a = quiet("A");
    AudioSource& b = quiet("B");
    a.loop = b.loop = true;
    a.play();
    b.play();
    frames(1);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 2u);
    a.setEnabled(false);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 1u);
    Destroy(b.gameObject());
    frames(2);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 0u);
    EXPECT_TRUE(AudioSystem::get().voices().empty());

    // Enabled again it stays quiet until it plays (playOnAwake is off).
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 0u);
    a.play();
    frames(1);
    EXPECT_EQ(AudioSystem::get().soundingCount(), 1u);
}

}  // namespace
}  // namespace wh::test
