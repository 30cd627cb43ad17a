#include "game/animals/AnimalAttackDamageScript.h"

#include "game/animals/AnimalAIFixture.h"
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

TEST_F(ForwardBite, FindsWhatMovedBeyondTheLastHitAndWhatStepsInFront) {
    struct Phase {
        const char* name;
        float preyAt;     // the near face, metres ahead; beyond 10 out of reach
        float blockerAt;  // a body without health in front, 0 for none
        int damage;       // over five steps
    };
    // Each phase follows the last: the ray reached only just past its last hit first.
    const Phase phases[] = {
        {"near", 3, 0, 50},         {"moved farther", 8, 0, 50}, {"at the reach", 9.9f, 0, 50},
        {"beyond it", 10.5f, 0, 0}, {"back near", 2, 0, 50},     {"behind a blocker", 8, 3, 0},
        {"blocker gone", 8, 0, 50},
    };
    GameObject& predator = walker("Predator", {0, 0, 0}, 90);
    predator.addComponent<AnimalAttackDamageScript>();
    GameObject& prey = box("Prey", {0, 1, 50});
    DamageManager& health = prey.addComponent<DamageManager>();
    health.hp = 10000;
    GameObject& blocker = box("Blocker", {0, 1, -50});
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        prey.transform().setPosition({p.preyAt + 0.5f, 1, 0});
        blocker.transform().setPosition(p.blockerAt > 0 ? Vec3(p.blockerAt + 0.5f, 1, 0)
                                                        : Vec3(0, 1, -50));
        const int before = health.hp;
        step(5);
        EXPECT_EQ(before - health.hp, p.damage);
    }
}

class FarBite : public AnimalAIFixture {};

TEST_F(FarBite, FarPredatorBitesLessOftenWithTheSameDamageASecond) {
    struct Case {
        const char* name;
        float distance;
        int lump;  // hit points lost at one ray
    };
    const Case cases[] = {
        {"just inside", 149.0f, 10}, {"just outside", 151.0f, 40}, {"farthest", 401.0f, 160}};
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunter.transform().setPosition({0, 1, -c.distance});
        GameObject& predator = walker("Predator", {0, 0, 0}, 90);
        predator.addComponent<AnimalAttackDamageScript>();
        GameObject& prey = box("Prey", {5.5f, 1, 0});
        DamageManager& health = prey.addComponent<DamageManager>();
        health.hp = 10000;
        std::vector<int> lumps;
        int last = health.hp;
        for (int i = 0; i < 64; ++i) {
            step();
            if (health.hp != last) lumps.push_back(last - health.hp);
            last = health.hp;
        }
        // 64 steps of 10 each, in lumps of the band's steps (the first lump may be
        // short: the ray counts from the predator's first step).
        EXPECT_GE(10000 - health.hp, 640 - c.lump + 10);
        EXPECT_LE(10000 - health.hp, 640);
        ASSERT_GE(lumps.size(), 2u);
        for (std::size_t i = 1; i < lumps.size(); ++i)
            EXPECT_EQ(lumps[i], c.lump) << "lump " << i;
        DestroyImmediate(predator);
        DestroyImmediate(prey);
    }
}

}  // namespace
}  // namespace wh::test
