#include "game/animals/AnimalAttackDamageScript.h"

#include "game/animals/AnimalsFixture.h"
#include "game/hunting/DamageManager.h"

namespace wh::test {
namespace {

using ForwardBite = AnimalsFixture;

TEST_F(ForwardBite, DamagesWhatTheRayRestsOnEveryStep) {
    struct Case {
        float distance;  // of the target's near face, ahead of the creature
        bool withHealth;
        int expectedHp;
    };
    // One second at 50 steps per second, 10 damage each.
    const Case cases[] = {
        {5, true, 100 - 500}, {9.9f, true, -400}, {10.5f, true, 100}, {5, false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.withHealth);
        reboot();
        // The predator has a body of its own; its ray starts inside it.
        GameObject& predator = walker("Predator", {0, 0, 0}, 90);
        predator.addComponent<AnimalAttackDamageScript>();
        DamageManager& selfHealth = predator.addComponent<DamageManager>();
        GameObject& prey = box("Prey", {c.distance + 0.5f, 1, 0});
        DamageManager* health = nullptr;
        if (c.withHealth) health = &prey.addComponent<DamageManager>();
        // A dead prey's health still counts every bite: creature damage never stops.
        step(50);
        if (health) {
            EXPECT_EQ(health->hp, c.expectedHp);
        }
        EXPECT_EQ(selfHealth.hp, 100);
    }
}

TEST_F(ForwardBite, StopsWhenTheTargetLeavesTheRay) {
    GameObject& predator = CreateObject("Predator");
    predator.addComponent<AnimalAttackDamageScript>();
    GameObject& prey = box("Prey", {0, 0, 3});
    DamageManager& health = prey.addComponent<DamageManager>();
    health.hp = 1000;
    step(10);
    EXPECT_EQ(health.hp, 900);
    prey.transform().setPosition({4, 0, 3});
    step(10);
    EXPECT_EQ(health.hp, 900);
}

}  // namespace
}  // namespace wh::test
