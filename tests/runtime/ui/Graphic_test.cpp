/*
 * Checks how text and image widgets turn their settings into what is shown: how many letters
 * appear, how opaque each is, how far an image is filled, and the opacity left after its groups.
 * The text and fill cases work on bare objects, while the group case boots a world because opacity
 * is gathered along a chain of parents.
 */
#include "support/TestWorld.h"

#include "platform/ui.h"

namespace wh::test {
namespace {

struct VisibleCase {
    const char* text;
    // Counts letters, not bytes, and -1 shows the whole text. A count of 1 on a text starting with
    // a two-byte UTF-8 letter must return both bytes.
    int visible;
    const char* shown;
};
class TextTyping : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(TextTyping, DrawsTheFirstLetters) {
    Text t(GetParam().text);
    t.visibleCharacters = GetParam().visible;
    EXPECT_EQ(t.visibleText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTyping,
                         ::testing::Values(VisibleCase{"HUNT", -1, "HUNT"},
                                           VisibleCase{"HUNT", 0, ""}, VisibleCase{"HUNT", 2, "HU"},
                                           VisibleCase{"HUNT", 4, "HUNT"},
                                           VisibleCase{"HUNT", 9, "HUNT"},
                                           VisibleCase{"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9"},
                                           VisibleCase{"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"}));

TEST(TextLetters, OneLetterAtItsOwnOpacity) {
    Text t("\xC3\xA9tag");
    EXPECT_EQ(t.letterCount(), 4);
    t.setLetterAlpha(2, 0.25f);
    // A negative opacity is clamped to 0, and a letter that was not set, such as 1, reads 1.
    t.setLetterAlpha(3, -1);
    EXPECT_FLOAT_EQ(t.letterAlpha(2), 0.25f);
    EXPECT_FLOAT_EQ(t.letterAlpha(3), 0.0f);
    EXPECT_FLOAT_EQ(t.letterAlpha(1), 1.0f);
    t.setLetterAlpha(2, 1);
    EXPECT_FLOAT_EQ(t.letterAlpha(2), 1.0f);
    t.clearLetterAlphas();
    EXPECT_FLOAT_EQ(t.letterAlpha(3), 1.0f);
}

TEST(ImageFill, ClampsToZeroOne) {
    Image img;
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {-0.5f, 0.0f}, {1.5f, 1.0f}}) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
    }
}

class GroupChain : public TestWorld {};

TEST_F(GroupChain, AlphaMultipliesAndIgnoringParentsStartsFresh) {
    boot();
    Canvas& c = ui::MakeCanvas("C");
    c.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    Image& panel = ui::MakeImage(c.transform(), "Panel", {10, 10});
    panel.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    Image& icon = ui::MakeImage(panel.transform(), "Icon", {10, 10}, {0, 0}, {1, 1, 1, 0.8f});
    // The icon's own 0.8 times 0.5 from the panel and 0.5 from the canvas gives 0.2.
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.2f);
    CanvasGroup& own = icon.gameObject().addComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    own.alpha = 0.5f;
    // Only the icon's own group counts now, so 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.4f);
}

}  // namespace
}  // namespace wh::test
