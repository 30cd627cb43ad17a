/*
 * Checks a loading bar that fills over a set time and then loads the menu scene. bootWithBar()
 * builds a boot scene with the image and the script, and a menu scene that counts its builds. On
 * the first frame the bar's time is 0, so with quarter-second frames frame n draws (n - 1) * 0.25
 * s. The load starts in the frame after the bar is full, and once turns false there.
 */
#include "game/progress/firstSceneScript.h"

#include <ostream>

#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Boot (0) holds the bar; Menu (1) counts how often it is built.
class BootBar : public TestWorld {
protected:
    // Quarter-second frames add up exactly, so the 10 s edge falls on a known frame.
    void bootWithBar(float timeScaleBefore = 1, float frameDelta = 0.25f) {
        config_.frameDelta = frameDelta;
        boot({scene("Boot",
                    [this, timeScaleBefore] {
                        // Set before the script exists, to show that creating it brings the scale
                        // back to 1.
                        Time::setTimeScale(timeScaleBefore);
                        Canvas& canvas = ui::MakeCanvas("Canvas");
                        Image& fill = ui::MakeImage(canvas.transform(), "Bar", {200, 10});
                        fill.type = ImageType::Filled;
                        fill.setFillAmount(0);
                        GameObject& o = CreateObject("Loader");
                        // Kept inactive until loadImage is set, so the script does not wake
                        // without its image.
                        o.setActive(false);
                        auto& b = o.addComponent<firstSceneScript>();
                        b.loadImage = Ref<Image>(fill);
                        o.setActive(true);
                        bar = Ref<firstSceneScript>(b);
                    }),
              scene("Menu", [this] { ++menuBuilds; })});
    }
    Ref<firstSceneScript> bar;
    int menuBuilds = 0;
};

TEST_F(BootBar, ResetsTheTimeScaleWhenCreated) {
    bootWithBar(0.00001f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(bar->once);
}

TEST_F(BootBar, FullAfterTenSecondsAndLoadsTheMenuInTheFrameAfter) {
    bootWithBar();
    frames(40);  // bar time 0 .. 9.75 s drawn
    EXPECT_FLOAT_EQ(bar->loadImage->fillAmount(), 0.975f);
    EXPECT_TRUE(bar->once);
    frames(1);  // the step at exactly 10 s
    EXPECT_FLOAT_EQ(bar->loadImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar->valueToLerp, 1.0f);
    EXPECT_TRUE(bar->once) << "a full bar has not started the load yet";
    frames(1);  // past 10 s
    EXPECT_FALSE(bar->once);
    EXPECT_EQ(menuBuilds, 0) << "the load is asynchronous";
    frames(5);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(Scenes::Active().name, "Menu");
    frames(30);
    EXPECT_EQ(menuBuilds, 1) << "the menu is loaded exactly once";
}

TEST_F(BootBar, SixtiethFramesStillEndOnAFullBar) {
    bootWithBar(1, 1.0f / 60.0f);
    int guard = 0;
    // The bar needs about 600 frames; the guard gives up after 700, so a bar that does not end
    // fails the test instead of hanging it.
    while (bar->once && guard++ < 700)
        frames(1);
    ASSERT_FALSE(bar->once) << "the load started";
    // Compared exactly, because EXPECT_FLOAT_EQ would let through a value a few steps below 1.
    EXPECT_EQ(bar->loadImage->fillAmount(), 1.0f) << "full as the load starts, not 0.9999";
    EXPECT_EQ(bar->valueToLerp, 1.0f);
}

struct FillCase {
    float duration;
    int frames;
    float fill;
};
std::ostream& operator<<(std::ostream& os, const FillCase& c) {
    return os << c.duration << " s bar, " << c.frames << " frames";
}

class BootBarFill : public BootBar, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BootBarFill, FillsLinearlyOverItsDuration) {
    bootWithBar();
    // Set before the first frame, while the bar's time is still 0.
    bar->lerpDuration = GetParam().duration;
    frames(GetParam().frames);
    EXPECT_FLOAT_EQ(bar->loadImage->fillAmount(), GetParam().fill);
    EXPECT_TRUE(bar->once);
}

// With 4 s, 9 frames reach 2 s and a fill of 0.5, and 17 reach 4 s and 1. A zero duration must
// give a full bar at once, not the result of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Durations, BootBarFill,
                         ::testing::Values(FillCase{10, 1, 0.0f}, FillCase{10, 21, 0.5f},
                                           FillCase{4, 9, 0.5f}, FillCase{4, 17, 1.0f},
                                           FillCase{0, 1, 1.0f}));

TEST_F(BootBar, ZeroDurationLoadsInTheSecondFrame) {
    bootWithBar();
    bar->lerpDuration = 0;
    frames(2);
    EXPECT_FALSE(bar->once);
    frames(5);
    EXPECT_EQ(menuBuilds, 1);
}

}  // namespace
}  // namespace wh::test
