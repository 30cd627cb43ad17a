/*
 * Walks objects into checkpoints and checks which level gets chosen, what the description panel
 * shows and when the checkpoint comes back. Entering sets the static CalledLevel, writes the
 * texts, hides the checkpoint and clears once; thirty seconds later it is active and armed again.
 * The tests need some frames before the first visit, because a checkpoint arms itself when it
 * starts. Setting ShowDescriptionOnEnable opens level 0's description whenever the object is
 * enabled, without choosing a level.
 */
#include "game/hunting/Openworld_Checkpoint.h"

#include "tests/game/hunting/OpenWorldFixture.h"

namespace wh::test {
namespace {

class Checkpoints : public OpenWorldFixture {};

TEST_F(Checkpoints, EnteringOpensItsLevelAndHidesTheCheckpoint) {
    uiManager(0.5f);
    Openworld_Checkpoint& point = checkpoint(2);
    GameObject& hunter = walker();
    advance(0.1);
    EXPECT_TRUE(point.once) << "armed when it starts";
    // The hunter reaches the checkpoint while place steps frames, so the choice and the texts can
    // be read straight after it. Level 2 is a zero-based index, hence "Brief 3" and "Time 3".
    place(hunter, 20);
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 2);
    EXPECT_FALSE(point.gameObject().activeSelf());
    EXPECT_FALSE(point.once);
    EXPECT_EQ(point.Enviroment_Text->text(), "Dry River");
    EXPECT_EQ(description->text(), "Brief 3");
    EXPECT_EQ(completion->text(), "Time 3");
    EXPECT_FALSE(panel->activeSelf()) << "the panel waits for its delay";
    advance(0.5);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Checkpoints, TwiceWithinThirtySecondsOpensOnceThenAgainAfterThirty) {
    uiManager(0.0f);
    Openworld_Checkpoint& point = checkpoint(1);
    GameObject& hunter = walker();
    advance(0.1);
    place(hunter, 20);  // entered within these 0.1 s
    advance(0.1);
    ASSERT_TRUE(panel->activeSelf());
    panel->setActive(false);
    // The value 9 is a marker: a second entry that chose a level would replace it with 1. Hiding
    // the panel by hand serves the same end, since a second opening would show it again.
    Openworld_Checkpoint::CalledLevel = 9;
    // Out and in again while it is hidden: nothing opens, nothing is chosen.
    place(hunter, 0);
    place(hunter, 20);
    advance(29.3);
    place(hunter, 0);  // 29.7 .. 29.8 s since it was entered
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(point.gameObject().activeSelf());
    EXPECT_FALSE(point.once);
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 9);
    advance(0.4);  // 30.1 .. 30.2 s: back and armed, the hunter outside
    // The thirty seconds run from the entry, not from the hunter leaving. The hunter stands
    // outside at this point, so coming back opens nothing until the next entry.
    EXPECT_TRUE(point.gameObject().activeSelf());
    EXPECT_TRUE(point.once);
    EXPECT_FALSE(panel->activeSelf());
    place(hunter, 20);
    advance(0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 1);
}

TEST_F(Checkpoints, DescriptionOnEnableOpensLevelZeroEachTimeArmedOrNot) {
    uiManager(0.0f);
    Openworld_Checkpoint& point = checkpoint(3);
    point.ShowDescriptionOnEnable = true;
    advance(0.1);
    // Being armed must make no difference to opening on enable, so once is forced both ways while
    // the object is inactive. The panel and both texts are put back before each pass; otherwise
    // the results of the pass before would satisfy the checks.
    for (bool armed : {true, false, true}) {
        SCOPED_TRACE(armed ? "armed" : "not armed");
        point.gameObject().setActive(false);
        panel->setActive(false);
        description->setText("before");
        point.Enviroment_Text->setText("");
        point.once = armed;
        point.gameObject().setActive(true);
        // This checkpoint's own level is 3, so a 0 here shows that enabling ignores it.
        EXPECT_EQ(ui->levelIndex(), 0);
        EXPECT_EQ(description->text(), "Brief 1");
        EXPECT_EQ(point.Enviroment_Text->text(), "Dry River");
        advance(0.05);
        EXPECT_TRUE(panel->activeSelf());
    }
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 0) << "enabling chooses no level";
}

TEST_F(Checkpoints, WithoutTheFlagEnablingOpensNothing) {
    uiManager(0.0f);
    Openworld_Checkpoint& point = checkpoint(3);
    advance(0.1);
    point.gameObject().setActive(false);
    point.gameObject().setActive(true);
    advance(0.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(description->text(), "before");
}

TEST_F(Checkpoints, ATaggedCheckpointIgnoresOtherVisitors) {
    uiManager(0.0f);
    Openworld_Checkpoint& point = checkpoint(2);
    point.enteringTag = "Player";
    GameObject& animal = walker("Animal");
    GameObject& hunter = walker("Player");
    // Parked well away from z 20, so that only the animal visits the checkpoint during the first
    // half.
    hunter.transform().setPosition({0, 1, -30});
    advance(0.1);
    place(animal, 20);
    advance(0.1);
    EXPECT_TRUE(point.once);
    EXPECT_TRUE(point.gameObject().activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // The animal still stands at z 20. Its refused visit must leave the checkpoint armed, so the
    // hunter can set it off while the animal is there.
    hunter.transform().setPosition({2, 1, 20});
    advance(0.2);
    EXPECT_FALSE(point.once);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Checkpoints, AnUntaggedCheckpointAnswersAnyObject) {
    uiManager(0.0f);
    Openworld_Checkpoint& point = checkpoint(2);
    GameObject& animal = walker("Animal");
    advance(0.1);
    place(animal, 20);
    EXPECT_FALSE(point.once);
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 2);
}

TEST_F(Checkpoints, WithoutAUIManagerOnlyTheNameShowsAndOneLineIsLogged) {
    Openworld_Checkpoint& point = checkpoint(2);
    GameObject& hunter = walker();
    advance(0.1);
    // Lines logged during start-up are dropped, so the count covers the entry alone.
    log.clear();
    place(hunter, 20);
    EXPECT_EQ(point.Enviroment_Text->text(), "Dry River");
    EXPECT_EQ(log.count(LogLevel::Warning, "Openworld_Checkpoint"), 1);
    // The level is chosen even with nothing to show it, so the choice does not depend on the UI
    // manager.
    EXPECT_EQ(Openworld_Checkpoint::CalledLevel.get(), 2);
}

}  // namespace
}  // namespace wh::test
