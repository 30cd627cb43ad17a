/*
 * Checks how a kill's base score and distance become an award, how the running score is paid into
 * the saved cash, and how the displays follow. The static award does the arithmetic and is tested
 * without an app. AddScore adds the award to Score, pays the new Score into "Cash", records
 * distance and hit type, and updates the texts 0.3 s later. Results too large for an int stop at
 * its limits.
 */
#include "game/hunting/ScoreManager.h"

#include <climits>

#include "platform/save_store.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Scoring : public TestWorld {
protected:
    void SetUp() override {
        boot();
        // A known starting balance lets the tests state cash as exact sums, such as 1000 + 260 =
        // 1260.
        SaveStore::WriteInt("Cash", 1000);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    ScoreManager& keeper() {
        ScoreManager& s = CreateObject("Score").addComponent<ScoreManager>();
        // The keeper registers itself and has its score at zero once it has started, so one frame
        // runs before it is handed out.
        step();
        return s;
    }
};

TEST(ScoreAward, WorkedAwardsAtTheDistanceThresholds) {
    struct Case {
        float distance;
        int award;
    };
    // Base score 10 each time: factor × (whole tenths of the distance + 1).
    const Case cases[] = {
        {250.0f, 260},     // 10 × 1 × 26
        {9.9f, 10},        // 10 × 1 × 1
        {0.0f, 10},        // point blank
        {500.0f, 510},     // exactly 500: still factor 1, term 51
        {500.5f, 1020},    // just beyond 500: factor 2
        {600.0f, 1220},    // factor 2, term 61
        {1000.0f, 2020},   // exactly 1000: factor 2, term 101
        {1000.5f, 5050},   // factor 5, term 101
        {1500.0f, 7550},   // exactly 1500: factor 5, term 151
        {1500.5f, 15100},  // factor 10, term 151
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(ScoreManager::award(10, c.distance), c.award);
    }
}

TEST(ScoreAward, HugeOrBrokenDistancesDoNotOverflow) {
    EXPECT_EQ(ScoreManager::award(10, 1e30f), INT_MAX);
    EXPECT_EQ(ScoreManager::award(INT_MAX, 250.0f), INT_MAX);
    // A negative base saturates downwards: the factor 10 and the term 201 carry the product far
    // below INT_MIN.
    EXPECT_EQ(ScoreManager::award(-INT_MAX, 2000.0f), INT_MIN);
    // NaN and negative distances count as point blank, with factor 1 and term 1, so the base score
    // comes back unchanged.
    EXPECT_EQ(ScoreManager::award(10, std::numeric_limits<float>::quiet_NaN()), 10);
    EXPECT_EQ(ScoreManager::award(10, -300.0f), 10);
}

TEST_F(Scoring, RunningScoreIsPaidIntoCashAtEveryKill) {
    ScoreManager& s = keeper();
    s.AddScore(10, 250.0f, 0);
    EXPECT_EQ(s.Score, 260);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), 1260);
    s.AddScore(10, 250.0f, 0);
    EXPECT_EQ(s.Score, 520);
    // The running total, not the award: 260 more, then 520 more.
    EXPECT_EQ(SaveStore::ReadInt("Cash"), 1780);
    EXPECT_FLOAT_EQ(s.lastestDistance, 250.0f);
}

TEST_F(Scoring, HitTypeFollowsTheSuffixAndAnUnknownOneKeepsIt) {
    ScoreManager& s = keeper();
    struct Case {
        int suffix;
        const char* text;
    };
    // Suffixes of 4 and above share one text. The second 1 is there for the -1 after it: "Head
    // shot" has to be set again before an unknown suffix can be seen to keep it.
    const Case cases[] = {{1, "Head shot"}, {0, "Body shot"}, {2, "Front Leg"}, {3, "Back Leg"},
                          {4, "Ass shot"},  {7, "Ass shot"},  {1, "Head shot"}, {-1, "Head shot"}};
    for (const Case& c : cases) {
        s.AddScore(10, 10.0f, c.suffix);
        EXPECT_EQ(s.hitType, c.text) << c.suffix;
    }
}

TEST_F(Scoring, HugeSavedCashIsClampedWithOneLine) {
    // The award of 260 would pass INT_MAX by 160, so the cash has to stop at the limit instead of
    // wrapping to a negative balance.
    SaveStore::WriteInt("Cash", INT_MAX - 100);
    ScoreManager& s = keeper();
    s.AddScore(10, 250.0f, 0);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), INT_MAX);
    EXPECT_EQ(log.count(LogLevel::Warning, "beyond the cash range"), 1);
}

TEST_F(Scoring, HugeDistanceSaturatesTheScore) {
    ScoreManager& s = keeper();
    s.AddScore(10, 1e30f, 1);
    // The second call adds to a Score already at INT_MAX, which tests the running sum as well as
    // the award.
    s.AddScore(10, 1e30f, 1);
    EXPECT_EQ(s.Score, INT_MAX);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), INT_MAX);
    // Infinity is refused and recorded as distance 0, whereas 1e30 is finite and was accepted
    // above without this warning.
    s.AddScore(10, std::numeric_limits<float>::infinity(), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "is not a distance"), 1);
    EXPECT_FLOAT_EQ(s.lastestDistance, 0.0f);
}

TEST_F(Scoring, DisplaysFollowThreeTenthsOfASecondLater) {
    ScoreManager& s = keeper();
    Text& score = CreateObject("ScoreText").addComponent<Text>();
    // The score text, distance object and hit frame start inactive, so finding them active later
    // shows that the delayed update switched them on.
    score.gameObject().setActive(false);
    s.scoreText = &score;
    GameObject& distance = CreateObject("Distance");
    distance.setActive(false);
    s.DistanceObject = &distance;
    Text& distanceText = CreateObject("DistanceText").addComponent<Text>();
    Text& complete = CreateObject("CompleteText").addComponent<Text>();
    s.Distance_Text = &distanceText;
    s.levelCompleteTextBox = &complete;
    GameObject& hitFrame = CreateObject("HitFrame");
    hitFrame.setActive(false);
    Text& hitText = CreateObject("HitText").addComponent<Text>();
    s.tmp_parentObject_HitType = &hitFrame;
    s.tmp_text_hitType = &hitText;

    // The shown distance is cut to whole metres, so 250.7 reads "250 M". The award has 25 whole
    // tenths and a term of 26, giving 260.
    s.AddScore(10, 250.7f, 1);
    step(14);  // 0.28 s
    EXPECT_FALSE(distance.activeSelf());
    EXPECT_EQ(distanceText.text(), "");
    step(2);  // 0.32 s
    EXPECT_TRUE(score.gameObject().activeSelf());
    EXPECT_EQ(score.text(), "260");
    EXPECT_TRUE(distance.activeSelf());
    EXPECT_EQ(distanceText.text(), "250 M");
    EXPECT_EQ(complete.text(), "250 M");
    EXPECT_TRUE(hitFrame.activeSelf());
    EXPECT_EQ(hitText.text(), "Head shot");
}

TEST_F(Scoring, RegistersWhenItStartsWithAScoreOfZero) {
    // Nothing from an earlier test may still be registered, or the check after keeper() would
    // prove little.
    EXPECT_EQ(ScoreManager::Instance->get(), nullptr);
    ScoreManager& s = keeper();
    EXPECT_EQ(ScoreManager::Instance->get(), &s);
    EXPECT_EQ(s.Score, 0);
}

}  // namespace
}  // namespace wh::test
