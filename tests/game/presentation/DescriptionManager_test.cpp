/*
 * Checks the level briefing, which picks one text from a list by level index and hands it to the
 * header's message handler. An index outside the list logs a warning and keeps the text already
 * there, and opening the panel types out whichever text was chosen last.
 */
#include "game/presentation/DescriptionManager.h"

#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

class LevelBriefing : public TransportWorld {};

TEST_F(LevelBriefing, ShowsTheTextOfTheLevelIndexAndIgnoresIndicesOutsideTheList) {
    bootLevel();
    DescriptionManager& manager = *refs.description;
    struct Case {
        int index;
        const char* message;  // what the handler holds afterwards
        int warnings;
    };
    // The order of the cases matters, because a rejected index must leave the previous case's
    // message. The list has three texts, so 3 is the first index past its end and -1 lies just
    // before its start.
    for (const Case c : {Case{0, "Go north", 0}, Case{2, "Mind the cliffs", 0},
                         Case{3, "Mind the cliffs", 1}, Case{-1, "Mind the cliffs", 1},
                         Case{1, "Cross the river", 0}, Case{1000, "Cross the river", 1}}) {
        log.clear();
        manager.ShowcurrentMessage(c.index);
        EXPECT_EQ(refs.header->message, c.message) << c.index;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << c.index;
    }
}

TEST_F(LevelBriefing, OpeningThePanelTypesTheChosenText) {
    bootApp();
    layout.includeDescription = false;
    open(kLevelScene);
    // The text is chosen before the panel opens, since opening it starts the typing.
    refs.description->ShowcurrentMessage(1);
    refs.description->setDescriptionPanelActive(true);
    EXPECT_TRUE(shown(refs.headerPanel));
    advance(2.6);
    EXPECT_EQ(refs.message->visibleText(), "Cross the river");
    refs.description->setDescriptionPanelActive(false);
    EXPECT_FALSE(shown(refs.headerPanel));
}

}  // namespace
}  // namespace wh::test
