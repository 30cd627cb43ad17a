/*
 * Follows one damageable object from its first hit to the removal of its corpse. Damage takes
 * effect at once, while the swap to a dead body copy waits for the next frame, so calls and steps
 * alternate.
 */
#include "game/hunting/Animal_DamageManager.h"

#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class RagdollDamage : public HuntingFixture {};

TEST_F(RagdollDamage, DiesAtZeroWithABodyCopyAndNoScore) {
    ScoreManager& score = CreateObject("Score").addComponent<ScoreManager>();
    GameObject& deadTemplate = CreateTemplate("Ragdoll");
    GameObject& o = CreateObject("Crate");
    o.transform().setPosition({2, 0, 3});
    Animal_DamageManager& d = o.addComponent<Animal_DamageManager>();
    d.deadbody = {&deadTemplate};
    d.DeadBodyLifeTime = 1.5f;
    step();
    // 100 - 99 leaves 1, and unlike a DamageManager creature this object survives on it.
    EXPECT_FALSE(d.ApplyDamage(99, Vec3(0), Ref<GameObject>(), 20.0f, 1));
    step();
    EXPECT_TRUE(o.activeSelf());  // 1 hit point is still alive here
    EXPECT_TRUE(d.ApplyDamage(1));
    EXPECT_TRUE(d.ApplyDamage(50));  // dead: ignored
    EXPECT_EQ(d.hp, 0);
    EXPECT_EQ(d.deadsuffix, 1);
    step();
    EXPECT_FALSE(o.activeSelf());
    GameObject* copy = Find("Ragdoll");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(glm::length(copy->transform().position() - Vec3(2, 0, 3)), 0, 1e-4f);
    Ref<GameObject> self(o);
    Ref<GameObject> body(copy);
    step(52);
    EXPECT_FALSE(self);
    EXPECT_TRUE(body);
    // 82 steps of 0.02 s are 1.64 s, past the corpse's 1.5 s.
    step(30);
    EXPECT_FALSE(body);
    EXPECT_EQ(score.Score, 0);
}

}  // namespace
}  // namespace wh::test
