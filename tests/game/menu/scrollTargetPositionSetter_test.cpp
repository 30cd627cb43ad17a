/*
 * Checks how a scroll bar is animated to the player's progress when a level list is shown. Showing
 * the list puts the bar at 0.95 at once, holds it for half a second and then eases it to cleared
 * levels divided by total levels. The first showing takes three seconds; later ones take two, or
 * one for the open world list. The saved counts must be written before show(), because activating
 * the list starts the animation. Progress past a limit changes this, and the two lists react
 * differently to it.
 */
#include "game/menu/scrollTargetPositionSetter.h"

#include "game/progress/SaveKeys.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ListScroll : public TestWorld {
protected:
    // A level list with its scroll bar; the list starts hidden.
    void build(int huntingCleared, int openWorldCleared, bool openWorldList) {
        boot();
        SaveStore::WriteInt(keys::Carrier_Level_Index, huntingCleared);
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        SaveStore::WriteInt(keys::glumode_Level_Index, openWorldCleared);
        bar = &CreateObject("Bar").addComponent<Scrollbar>();
        // A start value that is neither the jump value nor a target used here, so a bar still at
        // 0.3 proves that nothing touched it.
        bar->setValue(0.3f);
        list = &CreateObject("List");
        // Hidden before the component is added, so the animation can't start until show() is
        // called and the fields below are set.
        list->setActive(false);
        setter = &list->addComponent<scrollTargetPositionSetter>();
        setter->houseLevelsSlider = *bar;
        setter->gluMode = openWorldList;
    }
    void show() { list->setActive(true); }
    void hide() { list->setActive(false); }

    // Runs to just before and just after the animation's end, checking both sides.
    void expectEndsOn(float target, double seconds) {
        advance(seconds - 0.05);
        EXPECT_GT(std::abs(bar->value() - target), 1e-3f) << "still moving before " << seconds;
        advance(0.1);
        EXPECT_FLOAT_EQ(bar->value(), target) << "arrived after " << seconds;
    }

    Scrollbar* bar = nullptr;
    GameObject* list = nullptr;
    scrollTargetPositionSetter* setter = nullptr;
};

TEST_F(ListScroll, JumpsWaitsPullsBackThenEasesToProgress) {
    build(10, 0, false);
    show();
    EXPECT_FLOAT_EQ(bar->value(), 0.95f) << "the jump is immediate";
    advance(0.45);
    EXPECT_FLOAT_EQ(bar->value(), 0.95f) << "nothing moves during the delay";
    advance(0.5);
    // This is 0.95 s after showing, so 0.45 s into the move. The target is 10/50 = 0.2, below the
    // bar, yet the value has risen above 0.95.
    EXPECT_GT(bar->value(), 0.95f) << "the ease first pulls away from the target";
    advance(2.0);
    EXPECT_LT(bar->value(), 0.95f);
    // At 2.95 s the move, which ends at 3.5 s, is on its way down but has not reached 0.2.
    EXPECT_GT(bar->value(), 0.2f);
}

TEST_F(ListScroll, ListReadFromTheTopMeasuresJumpAndTargetFromTheTop) {
    build(10, 0, false);
    setter->fromTop = true;
    show();
    EXPECT_FLOAT_EQ(bar->value(), 0.05f) << "the jump goes to the far end, the bottom";
    advance(0.45);
    EXPECT_FLOAT_EQ(bar->value(), 0.05f);
    // Reading from the top mirrors the target: 1 - 10/50 = 0.8. Of the 0.5 s delay 0.45 s has
    // already passed, which leaves 0.05 s before the three-second move.
    expectEndsOn(0.8f, 0.05 + 3.0);
}

TEST_F(ListScroll, FirstShowingTakesThreeSecondsLaterOnesTwo) {
    build(10, 0, false);
    show();
    expectEndsOn(0.2f, 0.5 + 3.0);
    // The shorter duration is stored after the first showing and applies from the next one on.
    EXPECT_FLOAT_EQ(setter->_slider_speed, 2.0f);

    hide();
    // 25 of 50 moves the target to 0.5, which shows that progress is read again at each showing.
    SaveStore::WriteInt(keys::Carrier_Level_Index, 25);
    show();
    EXPECT_FLOAT_EQ(bar->value(), 0.95f);
    expectEndsOn(0.5f, 0.5 + 2.0);

    hide();
    show();
    expectEndsOn(0.5f, 0.5 + 2.0);
}

TEST_F(ListScroll, ShownAgainMidAnimationRestartsFromTheJump) {
    build(10, 0, false);
    show();
    advance(2.0);
    hide();
    show();
    EXPECT_FLOAT_EQ(bar->value(), 0.95f);
    // The interrupted first showing still counts as the first, so the restart has the full delay
    // but only the two-second move.
    expectEndsOn(0.2f, 0.5 + 2.0);
}

TEST_F(ListScroll, NearlyFinishedHuntingListNeverAnimatesAgain) {
    // 46 is one past the highest count that still animates; the test below covers 45.
    build(46, 0, false);
    show();
    EXPECT_FALSE(setter->enabled());
    EXPECT_TRUE(setter->_stopScrolling);
    EXPECT_FLOAT_EQ(setter->_slider_speed, 2.0f);
    advance(4.0);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);

    // Even with less progress and the component switched back on, the list stays put.
    SaveStore::WriteInt(keys::Carrier_Level_Index, 10);
    // Switching the component on again is not enough, because _stopScrolling stays set and holds
    // the list back even though progress now reads 10.
    setter->setEnabled(true);
    hide();
    show();
    advance(4.0);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);
}

TEST_F(ListScroll, HuntingProgressAtTheLimitStillAnimates) {
    build(45, 0, false);
    show();
    EXPECT_TRUE(setter->enabled());
    EXPECT_FALSE(setter->_stopScrolling);
    expectEndsOn(0.9f, 0.5 + 3.0);
}

TEST_F(ListScroll, OpenWorldListUsesTheOpenWorldCountAndGetsFaster) {
    build(0, 10, true);
    show();
    EXPECT_TRUE(setter->enabled());
    // The open world list drops to a one-second move after its first showing, where the hunting
    // list drops to two.
    EXPECT_FLOAT_EQ(setter->_slider_speed, 1.0f);
    // The open world total is 20, so 10 cleared levels give 0.5.
    expectEndsOn(0.5f, 0.5 + 3.0);
    hide();
    show();
    expectEndsOn(0.5f, 0.5 + 1.0);
}

TEST_F(ListScroll, LateOpenWorldLevelsScrollNearTheListsEnd) {
    // 18 of the 20 levels cleared: the list's last rows come into view, whatever the
    // hunting total reads.
    const struct {
        bool fromTop;
        float target;
    } cases[] = {{false, 0.9f}, {true, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromTop ? "from the top" : "from the bottom");
        // The previous case's world is torn down before build() boots a new one, so each case
        // starts with a first showing and its three-second move.
        app_.reset();
        build(0, 18, true);
        setter->fromTop = c.fromTop;
        show();
        expectEndsOn(c.target, 0.5 + 3.0);
    }
}

TEST_F(ListScroll, OpenWorldBeyondTheTotalSwitchesOffButStillAnimates) {
    build(0, 60, true);
    show();
    // Unlike the hunting list past its limit, the component is switched off here but the animation
    // it started runs on to the end.
    EXPECT_FALSE(setter->enabled());
    EXPECT_FLOAT_EQ(bar->value(), 0.95f);
    advance(0.45);
    EXPECT_FLOAT_EQ(bar->value(), 0.95f);
    advance(3.1);
    // 60/20 is 3, outside the bar's range, so the bar ends at 1. By now 3.55 s have passed, just
    // over the 3.5 s needed.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "60/20 rests at the end of the bar";
}

TEST_F(ListScroll, CopiedListAnimatesItsOwnBarWithoutStoppingTheOriginal) {
    boot();
    SaveStore::WriteInt(keys::Carrier_Level_Index, 10);
    GameObject& original = CreateObject("List");
    original.setActive(false);
    // The bar is a child of the list, so copying the list copies the bar too, and the copied
    // component must drive that one instead of the original's.
    auto& originalBar = CreateObject("Bar", &original.transform()).addComponent<Scrollbar>();
    auto& originalSetter = original.addComponent<scrollTargetPositionSetter>();
    originalSetter.houseLevelsSlider = originalBar;
    original.setActive(true);
    advance(1.0);

    GameObject& copy = Instantiate(original);
    auto* copyBar = copy.getComponentInChildren<Scrollbar>();
    ASSERT_NE(copyBar, &originalBar);
    EXPECT_FLOAT_EQ(copyBar->value(), 0.95f) << "the copy starts its own animation";
    // The original is now 4 s in, past its 3.5 s. The copy has had only 3 s and has still arrived,
    // so it ran the shorter two-second move: it was copied after the original's first showing.
    advance(3.0);
    EXPECT_FLOAT_EQ(originalBar.value(), 0.2f) << "the original's move was not cancelled";
    EXPECT_FLOAT_EQ(copyBar->value(), 0.2f);
}

}  // namespace
}  // namespace wh::test
