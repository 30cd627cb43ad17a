/*
 * Checks that one letter of a label can be given its own opacity, from 0 to 255, and that it takes
 * effect without a frame. Moving to another letter or disabling the component restores the
 * previous one.
 */
#include "game/presentation/LetterFader.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class FadedLetter : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(FadedLetter, OneLetterAtATimeUntilDisabled) {
    GameObject& o = CreateObject("Label");
    Text& label = o.addComponent<Text>("Hyena");
    LetterFader& fader = o.addComponent<LetterFader>();
    EXPECT_FLOAT_EQ(label.letterAlpha(0), 1.0f) << "none is faded at first";
    fader.SetLetter(1, 51);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(label.letterAlpha(1), 0.2f);
    EXPECT_FLOAT_EQ(label.letterAlpha(0), 1.0f);
    fader.SetLetter(2, 0);
    EXPECT_FLOAT_EQ(label.letterAlpha(1), 1.0f) << "the letter before goes back to normal";
    EXPECT_FLOAT_EQ(label.letterAlpha(2), 0.0f);
    // Values above 255 are clamped and stored as 255.
    fader.SetLetter(3, 900);
    EXPECT_EQ(fader.Opacity, 255);
    EXPECT_FLOAT_EQ(label.letterAlpha(3), 1.0f);
    fader.SetLetter(4, 102);
    // Disabling keeps the letter and its opacity, so enabling brings back 102 / 255 = 0.4.
    fader.setEnabled(false);
    EXPECT_FLOAT_EQ(label.letterAlpha(4), 1.0f);
    fader.setEnabled(true);
    EXPECT_FLOAT_EQ(label.letterAlpha(4), 0.4f);
}

}  // namespace
}  // namespace wh::test
