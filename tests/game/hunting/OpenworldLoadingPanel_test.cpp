/*
 * Drives the loading panel in a booted app and compares what it shows with time counted in frames.
 * SetUp wires a cover, a fill image and a label to the panel. Most tests then call StartLoading
 * and step frames, reading the label, the fill or the active scene. The clock moves only through
 * the stepping helpers, so each expected value can be worked out from a frame count.
 */
#include "game/hunting/OpenworldLoadingPanel.h"

#include <limits>

#include "tests/game/hunting/OpenWorldFixture.h"

namespace wh::test {
namespace {

class OpenWorldLoading : public OpenWorldFixture {
protected:
    void SetUp() override {
        // Five scenes make "Four" build index 4, the scene that must be active once the loading
        // ends.
        boot({scene("Zero"), scene("One"), scene("Two"), scene("Three"), scene("Four")});
        canvas = &ui::MakeCanvas("Canvas").transform();
        GameObject& holder = CreateObject("LoadingBar");
        bar = &holder.addComponent<OpenworldLoadingPanel>();
        cover = &CreateObject("Cover", &holder.transform());
        cover->setActive(false);
        bar->LoadingPanel = cover;
        fill = &ui::MakeImage(*canvas, "Fill", {100, 10});
        fill->setFillAmount(0);
        bar->loadImage = fill;
        percent = &label("Percent", "");
        bar->loadText = percent;
    }
    OpenworldLoadingPanel* bar = nullptr;
    GameObject* cover = nullptr;
    Image* fill = nullptr;
    Text* percent = nullptr;
};

TEST_F(OpenWorldLoading, NothingMovesUntilStarted) {
    advance(3);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(percent->text(), "");
    EXPECT_EQ(bar->timeElapsed, 0.0f);
}

TEST_F(OpenWorldLoading, TheLabelCountsWholePercentsOfTheDuration) {
    bar->StartLoading();
    frames(1);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(percent->text(), "0%");
    // Each step writes the bar for the time before it, then counts its frame.
    const struct {
        int frames;
        const char* text;
        float fill;
    } steps[] = {
        {149, "24%", 0.248f},  // 149 frames of 1/60 s: 2.483 s of 10
        {1, "25%", 0.25f},     // 2.5 s
        {150, "50%", 0.5f},    // half the duration
        {299, "99%", 0.998f},  // 9.983 s
    };
    // The steps add up: 149 + 1 + 150 + 299 = 599 frames after the first. The last bar written is
    // therefore 599/600 = 0.998, one frame short of the end, so loading is still on.
    for (const auto& s : steps) {
        frames(s.frames);
        EXPECT_EQ(percent->text(), s.text);
        EXPECT_NEAR(fill->fillAmount(), s.fill, 0.001f);
        EXPECT_NEAR(bar->valueToLerp, s.fill, 0.001f);
    }
    EXPECT_TRUE(bar->isLoading());
}

TEST_F(OpenWorldLoading, AfterTheDurationTheLevelSceneLoadsOnce) {
    bar->lerpDuration = 2;
    bar->StartLoading();
    advance(1.95);
    EXPECT_TRUE(bar->isLoading());
    EXPECT_EQ(Scenes::Active().name, "Zero");
    advance(0.1);
    EXPECT_FALSE(bar->isLoading());
    frames(3);
    EXPECT_EQ(Scenes::Active().name, "Four");
    EXPECT_EQ(Scenes::Active().buildIndex, 4);
}

TEST_F(OpenWorldLoading, ADamagedDurationRunsTenSeconds) {
    for (float duration : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
        SCOPED_TRACE(duration);
        // The call to StartLoading overwrites a bad lerpDuration with 10, so each value gets a new
        // app. SetUp must follow the reset at once, because bar and the other pointers refer to
        // objects of the old app.
        app_.reset();
        SetUp();
        bar->lerpDuration = duration;
        log.clear();
        bar->StartLoading();
        // The extra frame is needed because the bar is written before its own frame is counted:
        // frame 301 writes 300/600, which is 50%.
        advance(5.0 + 1.0 / 60.0);
        EXPECT_EQ(percent->text(), "50%");
        EXPECT_EQ(bar->lerpDuration, 10.0f);
        EXPECT_EQ(log.count(LogLevel::Warning, "OpenworldLoadingPanel"), 1);
    }
}

}  // namespace
}  // namespace wh::test
