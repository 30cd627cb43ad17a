/*
 * Checks which saved progress a menu label shows for each combination of two mode flags. Every
 * case writes the progress keys, enables the label's object, raises the cleared counts and enables
 * it again, so a text read only once would fail. With both flags set the first one decides, and
 * with neither the text stays as it was.
 */
#include "game/menu/Mode_LevelsCompletedScript.h"

#include "game/progress/SaveKeys.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct LabelCase {
    const char* name;
    bool carrier;
    bool openWorld;
    int huntingCleared, huntingTotal, openWorldCleared;
    const char* shown;
    // After the progress keys each go up by one and the label is shown again.
    const char* shownAgain;
};

class ProgressLabel : public TestWorld, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ProgressLabel, ShowsTheSavedProgressEachTimeItIsEnabled) {
    const LabelCase& c = GetParam();
    boot();
    SaveStore::WriteInt(keys::Carrier_Level_Index, c.huntingCleared);
    SaveStore::WriteInt(keys::Carrier_Total_Levels, c.huntingTotal);
    SaveStore::WriteInt(keys::glumode_Level_Index, c.openWorldCleared);

    GameObject& labelObject = CreateObject("Label");
    Text& text = labelObject.addComponent<Text>("Levels");
    // Inactive while the flags and text are assigned, so the component's first enable already
    // finds them set.
    labelObject.setActive(false);
    auto& script = labelObject.addComponent<Mode_LevelsCompletedScript>();
    script.Carrier_Mode = c.carrier;
    script.GluModeType_Mode = c.openWorld;
    script.levelWonText = text;
    labelObject.setActive(true);
    EXPECT_EQ(text.text(), c.shown);

    // Only the cleared counts rise; the total stays, so 3/50 must become 4/50 and not 4/51.
    SaveStore::WriteInt(keys::Carrier_Level_Index, c.huntingCleared + 1);
    SaveStore::WriteInt(keys::glumode_Level_Index, c.openWorldCleared + 1);
    labelObject.setActive(false);
    labelObject.setActive(true);
    EXPECT_EQ(text.text(), c.shownAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProgressLabel,
    ::testing::Values(LabelCase{"Hunting", true, false, 3, 50, 9, "3/50", "4/50"},
                      LabelCase{"OpenWorld", false, true, 3, 50, 0, "0/20", "1/20"},
                      LabelCase{"HuntingWinsOverOpenWorld", true, true, 7, 40, 2, "7/40", "8/40"},
                      LabelCase{"Neither", false, false, 3, 50, 0, "Levels", "Levels"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wh::test
