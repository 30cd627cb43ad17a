/*
 * A typewriter effect is timed frame by frame. Starts() captures the label's text in message,
 * clears the label and waits half a second, after which one letter is added per AnimationSpeed.
 * make() builds the label, an optional sound source and the typing component; a test that needs
 * another speed sets it before calling Starts(). With 1/16 s per letter, letter n shows on frame
 * 32 + 4n.
 */
#include "game/presentation/TextAnimatorScript.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s and letters every 1/16 s keep every wait a whole number of
// frames, so each letter is tested on the frame before it and the frame it shows.
class Typing : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    TextAnimatorScript& make(std::string text, bool withSound = true) {
        GameObject& o = CreateObject("Label");
        label = &o.addComponent<Text>(std::move(text));
        if (withSound) {
            source = &o.addComponent<AudioSource>();
            // Off so that a playing source means that a letter started it.
            source->playOnAwake = false;
            source->clip = AudioClip::tone("type", 440, 2.0f);
        }
        TextAnimatorScript& typer = o.addComponent<TextAnimatorScript>();
        typer.thisText = Ref<Text>(*label);
        return typer;
    }
    Text* label = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Typing, WaitsHalfASecondThenOneLetterPerStep) {
    TextAnimatorScript& typer = make("Hi yo");
    typer.AnimationSpeed = 1.0f / 16;
    typer.Starts();
    EXPECT_EQ(typer.message, "Hi yo");
    EXPECT_EQ(label->text(), "") << "the label is cleared at once";
    struct Step {
        int frame;
        const char* shown;
    };
    // Frames already run; the table holds totals, so each step runs just the difference.
    int at = 0;
    // 32 frames of waiting, then a letter every 4 frames.
    for (const Step s : {Step{35, ""}, Step{36, "H"}, Step{39, "H"}, Step{40, "Hi"}, Step{43, "Hi"},
                         Step{44, "Hi "}, Step{51, "Hi y"}, Step{52, "Hi yo"}, Step{80, "Hi yo"}}) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(label->text(), s.shown) << "frame " << s.frame;
    }
}

TEST_F(Typing, DefaultSpeedShowsFiveLettersAfterEightyFiveHundredths) {
    TextAnimatorScript& typer = make("Zebra");
    typer.Starts();
    // Half a second plus five steps of 0.07 s is 0.85 s: at 0.84 s four letters show, at 0.86 s
    // all five.
    advance(0.84);
    EXPECT_EQ(label->text(), "Zebr");
    advance(0.02);
    EXPECT_EQ(label->text(), "Zebra");
}

TEST_F(Typing, PlaysTheSoundAtEachLetterAndWorksWithoutOne) {
    TextAnimatorScript& typer = make("ab");
    typer.AnimationSpeed = 1.0f / 16;
    typer.Starts();
    frames(35);
    EXPECT_FALSE(source->isPlaying());
    frames(1);
    EXPECT_TRUE(source->isPlaying()) << "the first letter plays the typing sound";

    TextAnimatorScript& silent = make("cd", false);
    silent.AnimationSpeed = 1.0f / 16;
    silent.Starts();
    frames(40);
    EXPECT_EQ(label->text(), "cd");
}

TEST_F(Typing, MultiByteLettersAppearWhole) {
    // Three letters in five bytes, as C3 A9 is one UTF-8 letter; adding single bytes would show a
    // lone C3 on frame 36.
    TextAnimatorScript& typer = make("\xC3\xA9t\xC3\xA9");
    typer.AnimationSpeed = 1.0f / 16;
    typer.Starts();
    frames(36);
    EXPECT_EQ(label->text(), "\xC3\xA9");
    frames(4);
    EXPECT_EQ(label->text(), "\xC3\xA9t");
    frames(4);
    EXPECT_EQ(label->text(), "\xC3\xA9t\xC3\xA9");
}

TEST_F(Typing, BrokenSpeedTypesAtTheUsualPace) {
    TextAnimatorScript& typer = make("ab");
    typer.AnimationSpeed = std::numeric_limits<float>::quiet_NaN();
    typer.Starts();
    // At the usual 0.07 s per letter, 0.55 s is before the first letter at 0.57 s, and 0.65 s is
    // past the second at 0.64 s.
    advance(0.55);
    EXPECT_EQ(label->text(), "");
    advance(0.1);
    EXPECT_EQ(label->text(), "ab");
    EXPECT_EQ(log.count(LogLevel::Warning, "AnimationSpeed"), 1);
}

TEST_F(Typing, StartingAgainMidwayTypesTheWholeTextOnce) {
    TextAnimatorScript& typer = make("Rhino");
    typer.AnimationSpeed = 1.0f / 16;
    typer.Starts();
    frames(16);
    typer.Starts();  // while waiting: the label is empty, the text is kept
    EXPECT_EQ(typer.message, "Rhino");
    frames(40);
    EXPECT_EQ(label->text(), "Rh");
    // The label holds "Rh" at this point, so capturing it again would lose the rest of the text.
    typer.Starts();  // while typing
    EXPECT_EQ(typer.message, "Rhino");
    EXPECT_EQ(label->text(), "");
    frames(35);
    EXPECT_EQ(label->text(), "");
    frames(1);
    EXPECT_EQ(label->text(), "R");
    frames(16);
    EXPECT_EQ(label->text(), "Rhino");
    frames(20);
    EXPECT_EQ(label->text(), "Rhino") << "one typing only";
    typer.Starts();  // after the end the label's text is captured again
    EXPECT_EQ(typer.message, "Rhino");
}

}  // namespace
}  // namespace wh::test
