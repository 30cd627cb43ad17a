/*
 * Runs the demo component through its automatic fade-in and two presses, reading the outcome from
 * the shared FadeController's static panel and the demo's isFadedIn flag. No fader exists until
 * the demo's first frame, and a press counts once the running fade has finished, so the test moves
 * past each fade before it presses again.
 */
#include "game/presentation/FadeControllerDEMO1.h"

#include "game/presentation/FadeController.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class FadeDemo : public TestWorld {
protected:
    // Down and up are both fed before the single frame, so the demo has to notice a press that is
    // already released when the frame runs.
    void press(bool key) {
        InputService& input = InputService::get();
        if (key) {
            input.feedKey(KeyCode::Space, true);
            input.feedKey(KeyCode::Space, false);
        } else {
            input.feedMouseButton(0, true);
            input.feedMouseButton(0, false);
        }
        frames(1);
    }
    static float alpha() { return FadeController::m_fadePanel->get()->color.w; }
};

TEST_F(FadeDemo, FadesInOnItsFirstFrameThenPressesAlternate) {
    boot();
    auto& demo = CreateObject("Demo").addComponent<FadeControllerDEMO1>();
    EXPECT_FLOAT_EQ(demo.fadeInTime, 1.0f);
    EXPECT_FLOAT_EQ(demo.fadeOutTime, 1.0f);
    EXPECT_EQ(demo.fadeInColor, Color::black());
    EXPECT_EQ(demo.fadeOutColor, Color::black());
    EXPECT_TRUE(demo.isFadedIn);
    // White for the fade-out alone, so the final colours tell which of the two settings each fade
    // used.
    demo.fadeOutColor = Color(1, 1, 1);
    EXPECT_EQ(FadeController::m_instance->get(), nullptr) << "nothing before its first frame";

    frames(1);
    FadeController& fader = FadeController::Instance();
    EXPECT_EQ(FadeController::m_canvasComp->get()->sortingOrder, 1);
    EXPECT_GT(alpha(), 0.9f) << "fading in from black";
    EXPECT_FALSE(fader.IsFinish());

    press(true);
    EXPECT_TRUE(demo.isFadedIn) << "a press while a fade runs is ignored";
    // The fades last 1 s; the extra 0.1 s keeps the checks clear of the exact frame on which they
    // end.
    advance(1.1);
    ASSERT_TRUE(fader.IsFinish());
    EXPECT_EQ(alpha(), 0.0f);

    press(true);
    EXPECT_FALSE(demo.isFadedIn);
    EXPECT_FALSE(fader.IsFinish());
    advance(1.1);
    EXPECT_EQ(FadeController::m_fadePanel->get()->color, Vec4(1, 1, 1, 1)) << "out to white";

    press(false);
    EXPECT_TRUE(demo.isFadedIn) << "a pointer press counts too";
    advance(1.1);
    // The colour goes back to fadeInColor as well, so the panel ends as clear black and not clear
    // white.
    EXPECT_EQ(FadeController::m_fadePanel->get()->color, Vec4(0, 0, 0, 0));
}

}  // namespace
}  // namespace wh::test
