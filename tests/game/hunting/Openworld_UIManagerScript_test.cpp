/*
 * Exercises the UI manager that fills the description and time labels, opens the panel after a
 * delay, and starts the loading bar when play is pressed. The labels are written during the call,
 * while the panel appears later. The briefing comes through openLevelManager, which is looked up
 * when the manager starts, so tests run some frames before calling it. Bad indexes, a damaged
 * delay or an absent bar end in one log line.
 */
#include "game/hunting/Openworld_UIManagerScript.h"

#include <climits>
#include <limits>

#include "platform/rifle_kit.h"

#include "tests/game/hunting/OpenWorldFixture.h"

namespace wh::test {
namespace {

class DescriptionPanel : public OpenWorldFixture {};

TEST_F(DescriptionPanel, OpensAfterItsDelayWithTheLevelsTexts) {
    controller(true);
    uiManager(1.5f);
    advance(0.1);
    ASSERT_TRUE(ui->openLevelManager) << "found on the controller's object";
    ui->callOpenWorlDescriptionPanel(false, 2);
    EXPECT_EQ(ui->levelIndex(), 2);
    EXPECT_EQ(description->text(), "Brief 3");
    EXPECT_EQ(completion->text(), "Time 3");
    // The delay of 1.5 s is bracketed: still hidden at 1.45 s, open by 1.55 s.
    advance(1.45);
    EXPECT_FALSE(panel->activeSelf());
    advance(0.1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DescriptionPanel, NumberedLevelsKeepTheBriefingAndShowOnlyTheTime) {
    MasterController& c = controller(true);
    // In this mode the briefing label belongs to the numbered level, so opening the panel must not
    // overwrite it.
    c.getComponent<Openworld_LevelManager>()->gluMode = true;
    uiManager(0);
    advance(0.1);
    ui->callOpenWorlDescriptionPanel(true, 1);
    EXPECT_EQ(description->text(), "before");
    EXPECT_EQ(completion->text(), "Time 2");
}

TEST_F(DescriptionPanel, WithoutAControllerOnlyTheTimeIsWritten) {
    uiManager(0, false);
    advance(0.1);
    // An empty openLevelManager holds back the briefing alone; the time is written all the same.
    EXPECT_FALSE(ui->openLevelManager);
    ui->callOpenWorlDescriptionPanel(true, 0);
    EXPECT_EQ(description->text(), "before");
    EXPECT_EQ(completion->text(), "Time 1");
}

TEST_F(DescriptionPanel, ALevelOutsideTheListsLeavesTheLabelsAndLogsOnce) {
    controller(true);
    uiManager(0);
    advance(0.1);
    // The values -1 and 4 lie just outside the four entries. One manager serves all passes,
    // because a rejected call changes neither label, and clearing the log makes each call account
    // for its own line.
    for (int index : {-1, 4, 1000000, INT_MIN}) {
        SCOPED_TRACE(index);
        log.clear();
        ui->callOpenWorlDescriptionPanel(true, index);
        EXPECT_EQ(description->text(), "before");
        EXPECT_EQ(completion->text(), "before");
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
}

TEST_F(DescriptionPanel, ShortTimeListLeavesBothLabels) {
    controller(true);
    uiManager(0);
    // Index 3 now has a briefing but no time. Neither label may change, or the panel would pair a
    // new briefing with an old time.
    manager->LevelCompletionTimeText.resize(2);
    advance(0.1);
    ui->callOpenWorlDescriptionPanel(true, 3);
    EXPECT_EQ(description->text(), "before");
    EXPECT_EQ(completion->text(), "before");
}

TEST_F(DescriptionPanel, ADamagedDelayOpensAtOnceWithOneLine) {
    // NaN fails every ordered comparison, so a simple range check can miss it. Here it has to
    // count as no delay, with the panel open 0.05 s later.
    uiManager(std::numeric_limits<float>::quiet_NaN(), false);
    advance(0.1);
    log.clear();
    ui->callOpenWorlDescriptionPanel(true, 0);
    advance(0.05);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning, "panel delay"), 1);
}

TEST_F(DescriptionPanel, PlayStartsTheLoadingBarAndCloseHidesThePanel) {
    uiManager(0, false);
    GameObject& holder = CreateObject("LoadingBar");
    auto& bar = holder.addComponent<OpenworldLoadingPanel>();
    ui->LoadingPanel = holder;
    advance(0.1);
    // A direct open shows the panel within the call, without the delay, and gives up the pointer
    // lock. Closing asks for the lock again.
    ui->OpenDescriptionPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(PointerLock::requested());
    EXPECT_FALSE(bar.isLoading());
    ui->CallTargetLevel();
    // No frame runs between the call and this check, so the bar must start inside CallTargetLevel.
    EXPECT_TRUE(bar.isLoading());
    ui->CloseDescriptionPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(PointerLock::requested());
}

TEST_F(DescriptionPanel, PlayWithoutABarLogsOnce) {
    uiManager(0, false);
    // The reference is set, but its object carries no loading component, so the component lookup
    // is what fails here.
    ui->LoadingPanel = CreateObject("Empty");
    advance(0.1);
    log.clear();
    ui->CallTargetLevel();
    EXPECT_EQ(log.count(LogLevel::Warning, "loading bar"), 1);
}

TEST_F(DescriptionPanel, RegistersItselfAndLetsGoWhenDestroyed) {
    Openworld_UIManagerScript& u = uiManager(0, false);
    EXPECT_EQ(Openworld_UIManagerScript::Instance->get(), &u);
    Destroy(u.gameObject());
    // The handle is read only after some frames have run, which gives the destruction time to
    // complete.
    advance(0.05);
    EXPECT_EQ(Openworld_UIManagerScript::Instance->get(), nullptr);
}

}  // namespace
}  // namespace wh::test
