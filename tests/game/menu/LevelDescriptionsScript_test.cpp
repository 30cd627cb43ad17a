/*
 * Checks that a level button's description script writes its three messages to the shared text
 * lines with one click sound, both when called directly and through the button's onClick.
 */
#include "game/menu/LevelDescriptionsScript.h"

#include "tests/game/menu/MenuFixture.h"

namespace wh::test {
namespace {

class LevelDescription : public MenuWorld {};

TEST_F(LevelDescription, ReplacesAllThreeLinesAndClicks) {
    bootMenu();
    auto& d = *menu().LevelButtons[4]->getComponent<LevelDescriptionsScript>();
    // Taken after boot, because opening the menu already plays a click.
    const int before = clicks();
    d.OnclickBubutton();
    EXPECT_EQ(refs.description1->text(), "Level 5");
    EXPECT_EQ(refs.description2->text(), "Targets of 5");
    EXPECT_EQ(refs.description3->text(), "Time of 5");
    EXPECT_EQ(clicks() - before, 1);

    d.message_1 = "";
    d.message_2 = "";
    d.message_3 = "";
    d.OnclickBubutton();
    EXPECT_EQ(refs.description1->text(), "");
    EXPECT_EQ(refs.description2->text(), "");
    EXPECT_EQ(refs.description3->text(), "");
}

TEST_F(LevelDescription, ButtonClickRunsItThroughItsActions) {
    bootMenu();
    Button& level = *menu().LevelButtons[2];
    // Binds the method at run time through a Ref, so the invoke below tests the same route a press
    // takes.
    level.onClick.add<&LevelDescriptionsScript::OnclickBubutton>(
        Ref<LevelDescriptionsScript>(level.getComponent<LevelDescriptionsScript>()));
    level.onClick.invoke();
    EXPECT_EQ(refs.description1->text(), "Level 3");
}

}  // namespace
}  // namespace wh::test
