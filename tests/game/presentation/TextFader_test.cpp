/*
 * A fade reveals a label letter by letter and then fires an event once. make() adds the fader with
 * a fade of 8 frames per letter and an event delay of 32 frames. While it runs, visibleText() ends
 * at the letter being faded and currentLetterIndex gives its position. When the animation ends,
 * the component disables itself, the whole label is drawn and the event delay starts.
 */
#include "game/presentation/TextFader.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

/// Counts the times its action ran.
class Counter : public Component {
    WH_COMPONENT(Counter)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

// Frames of 1/64 s and a fade of 1/8 s: each letter takes exactly 8 frames.
class Fading : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    TextFader& make(std::string text) {
        object = &CreateObject("Label");
        label = &object->addComponent<Text>(std::move(text));
        counter = &object->addComponent<Counter>();
        TextFader& fader = object->addComponent<TextFader>();
        fader.CharFadeDuration = 1.0f / 8;
        fader.EventExecutionTime = 0.5f;
        fader.ExecuteEvent.add<&Counter::Hit>(*counter);
        return fader;
    }
    GameObject* object = nullptr;
    Text* label = nullptr;
    Counter* counter = nullptr;
};

TEST_F(Fading, TwoLettersFadeTheFirstThenShowTheWhole) {
    TextFader& fader = make("Go");
    ASSERT_NE(object->getComponent<LetterLimiter>(), nullptr) << "the effects are added";
    ASSERT_NE(object->getComponent<LetterFader>(), nullptr);
    frames(1);
    EXPECT_EQ(label->visibleText(), "G");
    // 255 / 8 is 31.875 and the fraction is dropped.
    EXPECT_FLOAT_EQ(label->letterAlpha(0), 31.0f / 255) << "1/8 of the fade: 31 of 255";
    frames(6);
    EXPECT_FLOAT_EQ(label->letterAlpha(0), 223.0f / 255) << "7/8 of the fade: 223";
    EXPECT_TRUE(fader.enabled());
    // Two letters take eight frames here, not sixteen: once the first has faded, the second gets
    // no fade of its own.
    frames(1);
    EXPECT_FALSE(fader.enabled()) << "the eighth frame ends the fade and the animation";
    EXPECT_EQ(label->visibleText(), "Go") << "the second letter is drawn at once";
    EXPECT_FLOAT_EQ(label->letterAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(label->letterAlpha(1), 1.0f);

    frames(31);
    EXPECT_EQ(counter->hits, 0);
    frames(1);
    EXPECT_EQ(counter->hits, 1) << "the event fires half a second after the end";
}

TEST_F(Fading, BlanksAreSkippedAndBothLettersFade) {
    TextFader& fader = make("a b");
    frames(8);
    EXPECT_TRUE(fader.enabled());
    EXPECT_EQ(fader.currentLetterIndex, 1);
    // Frame 9 passes over the blank and already gives b its first eighth, so b ends on frame 16.
    frames(1);
    EXPECT_EQ(fader.currentLetterIndex, 2) << "the blank took no time";
    EXPECT_EQ(label->visibleText(), "a b");
    EXPECT_FLOAT_EQ(label->letterAlpha(2), 31.0f / 255);
    frames(6);
    EXPECT_TRUE(fader.enabled());
    frames(1);
    EXPECT_FALSE(fader.enabled());
}

TEST_F(Fading, TrailingBlanksEndTheAnimation) {
    TextFader& fader = make("ab  ");
    // Two fades of eight frames; the next frame passes over the blanks and finds nothing left to
    // fade.
    frames(16);
    EXPECT_EQ(fader.currentLetterIndex, 2);
    frames(1);
    EXPECT_FALSE(fader.enabled()) << "only blanks were left";
    EXPECT_EQ(label->visibleCharacters, -1);
    advance(0.6);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(Fading, TheEventFiresOnceInTheComponentsLife) {
    TextFader& fader = make("Go");
    frames(9);
    ASSERT_FALSE(fader.enabled());
    fader.setEnabled(true);
    frames(1);
    EXPECT_EQ(label->visibleText(), "G") << "enabling restarts the animation";
    // The first run ended on frame 8, so its 32-frame delay is still running when the second run
    // ends on frame 17; the two runs together must give one hit.
    frames(8);
    EXPECT_FALSE(fader.enabled());
    advance(2);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(Fading, PerformAnimationRestartsAndFadingSpeedSetsTheDuration) {
    TextFader& fader = make("abc");
    frames(12);
    EXPECT_EQ(fader.currentLetterIndex, 1);
    fader.PerformAnimation();
    // Set after the restart, the new duration of 16 frames applies to the first letter: 255 / 16
    // is 15.94, cut to 15.
    fader.FadingSpeedd(1.0f / 4);
    frames(1);
    EXPECT_EQ(label->visibleText(), "a");
    EXPECT_FLOAT_EQ(label->letterAlpha(0), 15.0f / 255) << "1/16 of the fade: 15";
}

TEST_F(Fading, DisablingDrawsTheWholeLabel) {
    TextFader& fader = make("Hello");
    frames(3);
    EXPECT_EQ(label->visibleText(), "H");
    fader.setEnabled(false);
    // No frame runs in between, so disabling itself restores the label.
    EXPECT_EQ(label->visibleText(), "Hello");
    EXPECT_FLOAT_EQ(label->letterAlpha(0), 1.0f);
}

}  // namespace
}  // namespace wh::test
