/*
 * Drives the clip-based Animation component through play, crossfade, queue and default-clip paths
 * on one object holding two looping and two one-shot clips. Tests step frames of 1/60 s and
 * compare clip time, weight and playing state with the frame count.
 */
#include "platform/animation.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ClipPlayer : public TestWorld {
protected:
    void SetUp() override {
        boot();
        anim = &CreateObject("Enemy").addComponent<Animation>();
        anim->addClip("Idle", 1, WrapMode::Loop)
            .addClip("Run", 0.8f, WrapMode::Loop)
            .addClip("Shoot", 0.5f, WrapMode::Once)
            .addClip("Reload", 1, WrapMode::Once);
    }
    // Dereferences the lookup unchecked, so pass only names that SetUp added.
    float weight(const char* name) { return anim->clip(name)->weight; }
    Animation* anim = nullptr;
};

TEST_F(ClipPlayer, CrossFadeMovesWeightOverTheFade) {
    anim->play("Idle");
    frames(30);
    ASSERT_TRUE(anim->crossFade("Run", 0.5f));
    EXPECT_FLOAT_EQ(weight("Run"), 0);
    frames(15);  // halfway
    EXPECT_NEAR(weight("Idle"), 0.5f, 0.02f);
    EXPECT_NEAR(weight("Run"), 0.5f, 0.02f);
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_TRUE(anim->isPlaying("Run"));
    // 30 frames before the fade and 15 during it make 45/60 = 0.75 s.
    EXPECT_NEAR(anim->clip("Idle")->time, 0.75f, 0.02f) << "the old clip keeps playing";
    // 31 frames since the fade began is 0.517 s, one frame beyond its 0.5 s, so rounding cannot
    // leave it unfinished.
    frames(16);
    EXPECT_FALSE(anim->isPlaying("Idle"));
    EXPECT_FLOAT_EQ(weight("Idle"), 0);
    EXPECT_FLOAT_EQ(weight("Run"), 1);
    EXPECT_NEAR(anim->clip("Run")->time, 31.0f / 60, 0.02f);
}

TEST_F(ClipPlayer, CrossFadeToThePlayingClipKeepsItsTime) {
    anim->play("Run");
    frames(12);
    anim->crossFade("Run", 0.3f);
    frames(1);
    // 12 + 1 frames: a restart would leave the time near 1/60, and a fade from zero would leave
    // the weight below 1.
    EXPECT_NEAR(anim->clip("Run")->time, 13.0f / 60, 1e-4f);
    EXPECT_FLOAT_EQ(weight("Run"), 1);
}

TEST_F(ClipPlayer, QueuedClipStartsWhenTheOthersFinish) {
    anim->play("Shoot");
    ASSERT_TRUE(anim->playQueued("Reload"));
    frames(24);  // 0.4 s
    EXPECT_TRUE(anim->isPlaying("Shoot"));
    EXPECT_FALSE(anim->isPlaying("Reload"));
    frames(9);  // 0.55 s
    EXPECT_FALSE(anim->isPlaying("Shoot"));
    EXPECT_TRUE(anim->isPlaying("Reload"));
    EXPECT_FLOAT_EQ(weight("Reload"), 1);
    // 70 frames are 1.17 s, longer than the 1 s Reload, so it has ended wherever in the previous
    // step it began.
    frames(70);
    EXPECT_FALSE(anim->isPlaying()) << "a Once clip stops at its end";

    anim->playQueued("Shoot");
    EXPECT_TRUE(anim->isPlaying("Shoot")) << "nothing playing: a queued clip starts at once";
}

TEST_F(ClipPlayer, QueueWaitsBehindALoopUntilStopped) {
    anim->play("Idle");
    anim->playQueued("Shoot");
    frames(75);  // 1.25 s: a looping clip never finishes
    EXPECT_FALSE(anim->isPlaying("Shoot"));
    // A looping clip's normalized time wraps: 1.25 s into a 1 s clip reads 0.25, not 1.25.
    EXPECT_NEAR(anim->clip("Idle")->normalizedTime(), 0.25f, 0.02f);
    anim->stop();
    anim->playQueued("Shoot");
    EXPECT_TRUE(anim->isPlaying("Shoot"));
}

TEST_F(ClipPlayer, UnknownClipWarnsOnceAndChangesNothing) {
    anim->play("Idle");
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(anim->play("Walk"));
        EXPECT_FALSE(anim->crossFade("Walk"));
        frames(1);
    }
    // Ten refused calls, five through each method, share one warning for the name.
    EXPECT_EQ(log.count(LogLevel::Warning, "clip \"Walk\" does not exist"), 1);
    EXPECT_TRUE(anim->isPlaying("Idle"));
}

TEST_F(ClipPlayer, DefaultClipPlaysWhenEnabled) {
    GameObject& o = CreateObject("Bird");
    // The object is inactive while the clip and defaultClip are set, so activation finds both
    // ready; the clip then plays without a frame being stepped.
    o.setActive(false);
    auto& a = o.addComponent<Animation>();
    a.addClip("Fly", 1, WrapMode::Loop);
    a.defaultClip = "Fly";
    EXPECT_FALSE(a.isPlaying("Fly"));
    o.setActive(true);
    EXPECT_TRUE(a.isPlaying("Fly"));
}

}  // namespace
}  // namespace wh::test
