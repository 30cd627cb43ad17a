#include "game/presentation/HeaderMessageTextHandler.h"

#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

// Frames of 1/64 s and letters every 1/16 s keep every wait a whole number of frames,
// so each threshold can be tested on the frame before and the frame it is reached.
class Briefing : public TransportWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        layout.textSpeed = 1.0f / 16;
    }
    /// Boots the level with message in the handler and steps to the frame the panel opens.
    void openWith(std::string message) {
        bootApp();
        open(kLevelScene);
        refs.header->message = std::move(message);
        ASSERT_TRUE(framesUntilBriefingOpens());
        opened = 0;
    }
    /// Steps to `offset` frames after the panel opened.
    void toFrame(int offset) {
        frames(offset - opened);
        opened = offset;
    }
    std::string typed() { return refs.message->visibleText(); }
    int opened = 0;
};

TEST_F(Briefing, TypesLetterByLetterThenClosesAndStartsPlay) {
    openWith("Ten letter");
    EXPECT_EQ(typed(), "");
    EXPECT_FALSE(level().gameStarted);
    struct Step {
        int frame;
        const char* shown;
    };
    // One second of waiting, then a letter every 4 frames.
    for (const Step s : {Step{63, ""}, Step{64, ""}, Step{67, ""}, Step{68, "T"}, Step{75, "Te"},
                         Step{76, "Ten"}, Step{103, "Ten lette"}, Step{104, "Ten letter"}}) {
        toFrame(s.frame);
        EXPECT_EQ(typed(), s.shown) << "frame " << s.frame;
    }
    EXPECT_TRUE(shown(refs.headerPanel));
    toFrame(167);
    EXPECT_TRUE(shown(refs.headerPanel));
    EXPECT_FALSE(level().gameStarted);
    toFrame(168);
    EXPECT_FALSE(shown(refs.headerPanel)) << "one second after the last letter";
    EXPECT_TRUE(level().gameStarted);
    EXPECT_TRUE(shown(level().gamePlayControlesParent));
    EXPECT_EQ(refs.message->text(), "Ten letter");
}

TEST_F(Briefing, EmptyTextClosesTwoSecondsAfterOpeningAndStillStartsPlay) {
    openWith("");
    toFrame(127);
    EXPECT_TRUE(shown(refs.headerPanel));
    EXPECT_FALSE(level().gameStarted);
    toFrame(128);
    EXPECT_FALSE(shown(refs.headerPanel));
    EXPECT_TRUE(level().gameStarted);
}

TEST_F(Briefing, ReopeningAnOpenPanelDoesNotRestartTheTyping) {
    openWith("Ten letter");
    toFrame(80);
    ASSERT_EQ(typed(), "Ten ");
    refs.description->setDescriptionPanelActive(true);
    toFrame(84);
    EXPECT_EQ(typed(), "Ten l");
}

TEST_F(Briefing, ANewMessageWaitsForTheNextOpeningWhichTypesAfresh) {
    openWith("Ten letter");
    toFrame(72);
    refs.header->message = "Other";
    toFrame(100);
    EXPECT_EQ(typed(), "Ten lette") << "the running typing keeps its text";
    EXPECT_EQ(refs.message->text(), "Ten letter");

    refs.description->setDescriptionPanelActive(false);
    toFrame(200);
    EXPECT_FALSE(level().gameStarted) << "closing before the end cancels the start";

    refs.description->setDescriptionPanelActive(true);
    opened = 0;
    EXPECT_EQ(typed(), "") << "a fresh opening starts from an empty readout";
    toFrame(64 + 4 * 5);
    EXPECT_EQ(typed(), "Other");
    toFrame(64 + 4 * 5 + 63);
    EXPECT_FALSE(level().gameStarted);
    toFrame(64 + 4 * 5 + 64);
    EXPECT_TRUE(level().gameStarted);
}

TEST_F(Briefing, TypingWaitsWhileTheGameIsPaused) {
    openWith("Ten letter");
    toFrame(76);
    ASSERT_EQ(typed(), "Ten");
    Time::setTimeScale(0);
    advance(3.0);
    EXPECT_EQ(typed(), "Ten");
    Time::setTimeScale(1);
    toFrame(80);
    EXPECT_EQ(typed(), "Ten ");
}

}  // namespace
}  // namespace wh::test
