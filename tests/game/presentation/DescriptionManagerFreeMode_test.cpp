/*
 * Checks the free mode briefing, which has a single text. Enabling the manager or calling
 * ShowcurrentMessage() copies that text into the header's message handler; at the start of a level
 * the panel opens, types the text and then lets play begin.
 */
#include "game/presentation/DescriptionManagerFreeMode.h"

#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

class FreeModeBriefing : public TransportWorld {};

TEST_F(FreeModeBriefing, CopiesItsTextEachTimeItIsEnabled) {
    bootFreeMode();
    EXPECT_EQ(refs.header->message, "Roam free");
    DescriptionManagerFreeMode& manager = *refs.freeDescription;
    manager.setEnabled(false);
    manager.Description = "Follow the river";
    // Changing the field alone does not reach the handler; the copy is made on enabling.
    EXPECT_EQ(refs.header->message, "Roam free");
    manager.setEnabled(true);
    EXPECT_EQ(refs.header->message, "Follow the river");
    manager.Description = "Climb the ridge";
    manager.ShowcurrentMessage();
    EXPECT_EQ(refs.header->message, "Climb the ridge");
}

TEST_F(FreeModeBriefing, TypesTheOneTextAndThenStartsPlay) {
    bootFreeMode();
    advance(2.1);
    ASSERT_TRUE(shown(refs.headerPanel));
    // At 3.9 s the text is fully typed but play has not begun. It begins, and the panel closes,
    // within the next second.
    advance(1.8);
    EXPECT_EQ(refs.message->visibleText(), "Roam free");
    EXPECT_FALSE(level().gameStarted);
    advance(1.0);
    EXPECT_TRUE(level().gameStarted);
    EXPECT_FALSE(shown(refs.headerPanel));
    // The panel can still be opened and closed by hand once play is under way.
    refs.freeDescription->setDescriptionPanelActive(true);
    EXPECT_TRUE(shown(refs.headerPanel));
    refs.freeDescription->setDescriptionPanelActive(false);
    EXPECT_FALSE(shown(refs.headerPanel));
}

}  // namespace
}  // namespace wh::test
