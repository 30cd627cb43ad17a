/*
 * Checks that a DeadAnimation raises "Dead" on its animator in its first frame, not at the moment
 * it is added, and that one without an animator gets through that frame with no error logged.
 */
#include "game/hunting/DeadAnimation.h"

#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class Corpse : public HuntingFixture {};

TEST_F(Corpse, FiresDeadWhenItStarts) {
    GameObject& o = CreateObject("Corpse");
    AnimatorController c;
    c.addState("Idle");
    c.addTrigger("Dead");
    Animator& a = o.addComponent<Animator>(c);
    DeadAnimation& d = o.addComponent<DeadAnimation>();
    d.animator = &a;
    EXPECT_FALSE(a.getTrigger("Dead"));
    step();
    EXPECT_TRUE(a.getTrigger("Dead"));
    // Without an animator it does nothing.
    CreateObject("Bare").addComponent<DeadAnimation>();
    step();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
