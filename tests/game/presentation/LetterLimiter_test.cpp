/*
 * Checks that a label draws only its first few letters while the limiter is enabled, starting from
 * none. Changes show at once, without a frame.
 */
#include "game/presentation/LetterLimiter.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class LimitedLetters : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
    }
};

TEST_F(LimitedLetters, DrawsTheFirstLettersUntilDisabled) {
    GameObject& o = CreateObject("Label");
    Text& label = o.addComponent<Text>("Gazelle");
    LetterLimiter& limiter = o.addComponent<LetterLimiter>();
    EXPECT_EQ(label.visibleText(), "") << "starts with no letters";
    limiter.SetNumberOfLetters(3);
    EXPECT_EQ(label.visibleText(), "Gaz");
    // Negative counts are stored as 0, not kept as given.
    limiter.SetNumberOfLetters(-4);
    EXPECT_EQ(limiter.NumberOfLetters, 0);
    EXPECT_EQ(label.visibleText(), "");
    limiter.SetNumberOfLetters(5);
    limiter.setEnabled(false);
    EXPECT_EQ(label.visibleText(), "Gazelle");
    // The count is still stored while disabled, which is why enabling shows two letters and not
    // the earlier five.
    limiter.SetNumberOfLetters(2);
    EXPECT_EQ(label.visibleText(), "Gazelle") << "a disabled limiter draws nothing of its own";
    limiter.setEnabled(true);
    EXPECT_EQ(label.visibleText(), "Ga");
}

}  // namespace
}  // namespace wh::test
