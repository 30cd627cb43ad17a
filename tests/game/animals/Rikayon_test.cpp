/*
 * Checks that pressing space fires the attack trigger on an animator, either the one on the same
 * object or one wired from elsewhere. Tests feed key events, then step a frame so the component
 * can read them.
 */
#include "game/animals/Rikayon.h"

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

using DisplayCreature = AnimalsFixture;

TEST_F(DisplayCreature, SpaceDownTriggersTheAttackOnce) {
    GameObject& o = CreateObject("Rikayon");
    Animator& animator = o.addComponent<Animator>(parameters({}, {"Attack_1"}));
    o.addComponent<Rikayon>();
    step();
    input().feedKey(KeyCode::W, true);
    step();
    EXPECT_FALSE(animator.getTrigger("Attack_1"));
    input().feedKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(animator.getTrigger("Attack_1"));
    // Cleared by hand so that a second firing would be visible.
    animator.resetTrigger("Attack_1");
    step(3);  // held, not pressed again
    EXPECT_FALSE(animator.getTrigger("Attack_1"));
    // Release and press arrive before the same frame and must still count as a new press.
    input().feedKey(KeyCode::Space, false);
    input().feedKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(animator.getTrigger("Attack_1"));
}

TEST_F(DisplayCreature, WiredAnimatorElsewhereIsTheOneTriggered) {
    GameObject& model = CreateObject("Model");
    Animator& animator = model.addComponent<Animator>(parameters({}, {"Attack_1"}));
    CreateObject("Rikayon").addComponent<Rikayon>().animator = &animator;
    step();
    input().feedKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(animator.getTrigger("Attack_1"));
}

}  // namespace
}  // namespace wh::test
