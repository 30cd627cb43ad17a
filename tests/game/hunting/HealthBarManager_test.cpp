/*
 * Checks how the health bar turns hit points into a fill and a percent label, and what it does at
 * death. The total is taken from the hit points at start, and later values are shown as a share of
 * it. The display refreshes on a timer of about 0.2 s, so tests step past that before reading it.
 */
#include "game/hunting/HealthBarManager.h"

#include "game/hunting/HuntingFixture.h"
#include "platform/ui.h"

namespace wh::test {
namespace {

class HealthBar : public HuntingFixture {
protected:
    // The hit points must be set before the first step, because the bar takes its total from them
    // when it starts.
    HealthBarManager& player(int hp) {
        GameObject& p = CreateObject("Player");
        p.setTag("Player");
        DamageManager& d = p.addComponent<DamageManager>();
        d.IsPlayer = true;
        d.hp = hp;
        HealthBarManager& bar = p.addComponent<HealthBarManager>();
        bar.HealthBar = &CreateObject("Bar").addComponent<Image>();
        bar.HealthBar_Text = &CreateObject("Label").addComponent<Text>();
        return bar;
    }
};

TEST_F(HealthBar, ShowsTheFractionOfTheStartingHitPoints) {
    HealthBarManager& bar = player(150);
    step();
    EXPECT_FLOAT_EQ(bar.TotalHealth, 150.0f);
    EXPECT_EQ(bar.HealthBar_Text->text(), "100%");
    DamageManager& d = *bar.getComponent<DamageManager>();
    d.ApplyDamage(40);  // a bite: 110 of 150 left
    step(9);            // 0.18 s: the bar has not refreshed yet
    EXPECT_EQ(bar.HealthBar_Text->text(), "100%");
    step(2);  // 0.22 s
    // 110 / 150 = 0.7333, shown as 73%.
    EXPECT_EQ(bar.HealthBar_Text->text(), "73%");
    EXPECT_NEAR(bar.HealthBar->fillAmount(), 0.7333f, 1e-3f);
}

TEST_F(HealthBar, LabelIsTheClampedWholePercent) {
    struct Case {
        int hp;
        const char* label;
    };
    // The total is 100, so each value is its own percent until the clamp: -50 shows 0% and 250
    // shows 100%.
    const Case cases[] = {{37, "37%"}, {1, "1%"}, {0, "0%"}, {-50, "0%"}, {250, "100%"}};
    HealthBarManager& bar = player(100);
    step();
    DamageManager& d = *bar.getComponent<DamageManager>();
    for (const Case& c : cases) {
        d.hp = c.hp;
        step(11);
        EXPECT_EQ(bar.HealthBar_Text->text(), c.label) << c.hp;
    }
}

TEST_F(HealthBar, StartingWithoutHitPointsShowsZeroWithOneLine) {
    HealthBarManager& bar = player(0);
    // Thirty frames are 0.6 s, long enough for several refreshes, yet the warning may appear only
    // once.
    step(30);
    EXPECT_EQ(bar.HealthBar_Text->text(), "0%");
    EXPECT_EQ(log.count(LogLevel::Warning, "starts with 0 hit points"), 1);
}

TEST_F(HealthBar, WithoutBarOrHealthItStaysIdleButTheDeathStillPlays) {
    GameObject& p = CreateObject("Player");
    p.setTag("Player");
    HealthBarManager& bar = p.addComponent<HealthBarManager>();
    GameObject& body = CreateObject("Hunter");
    AnimatorController c;
    c.addState("Idle");
    c.addTrigger("Dead");
    Animator& animator = body.addComponent<Animator>(c);
    bar.thirdPersonCharacter = &body;
    GameObject& camera = CreateObject("DeathCam");
    camera.setActive(false);
    bar.Vmcamera = &camera;
    step(20);
    // With no DamageManager on the player there is nothing to track, but the death call below
    // still works from its own references.
    EXPECT_FALSE(bar.Instance);
    bar.PlayerDeadAnimation();
    EXPECT_EQ(p.tag(), "Untagged");
    EXPECT_TRUE(animator.getTrigger("Dead"));
    EXPECT_TRUE(camera.activeSelf());
}

}  // namespace
}  // namespace wh::test
