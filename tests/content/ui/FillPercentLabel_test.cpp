/*
 * Checks the text that shows a bar's fill as a percentage: the formatting by itself, then a label
 * that follows a bar in a running scene. The label refreshes when a frame runs, so each change to
 * the bar is followed by one before the text is read.
 */
#include "content/ui/FillPercentLabel.h"

#include "content/ui/Layout.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Rounding down means 100% shows only for a full bar: 0.996 gives 99%, not 100%.
TEST(FillPercentLabelFormat, RoundsDownAndClamps) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},   {0.5f, "50%"},  {0.3f, "30%"}, {0.996f, "99%"},
        {1.0f, "100%"}, {1.7f, "100%"}, {-0.2f, "0%"}, {0.0999f, "9%"},
    };
    for (auto [fill, text] : cases)
        EXPECT_EQ(content::FillPercentLabel::format(fill), text) << fill;
}

class FillPercentLabelScene : public TestWorld {};

TEST_F(FillPercentLabelScene, FollowsTheBarEachFrame) {
    boot();
    Canvas& canvas = content::layout::ScreenCanvas("Canvas");
    Image& bar = content::layout::FillBar(canvas.transform(), "Bar", {200, 20}, {0, 0}, 0.25f);
    Text& text = content::layout::Label(canvas.transform(), "Percent", "", {100, 30}, {0, -40});
    text.gameObject().addComponent<content::FillPercentLabel>().source = bar;
    frames(2);
    EXPECT_EQ(text.text(), "25%");
    bar.setFillAmount(0.8f);
    frames(1);
    EXPECT_EQ(text.text(), "80%");
    // A removed bar leaves the last value in place instead of failing every frame.
    DestroyImmediate(bar.gameObject());
    // Cleared so that the error count covers just the frame after the bar is gone.
    log.clear();
    frames(1);
    EXPECT_EQ(text.text(), "80%");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
