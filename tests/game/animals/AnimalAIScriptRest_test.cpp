// Between two thoughts a far animal sits out the physics steps (the pass does not call
// it), as long as a hunter coming near would still be noticed within a step.
#include <cmath>
#include <vector>

#include "game/animals/AnimalAIFixture.h"
#include "game/animals/AnimalAttackDamageScript.h"
#include "game/hunting/DamageManager.h"

namespace wh::test {
namespace {

class FarAnimalRest : public AnimalAIFixture {
protected:
    // A pausing animal at x metres from the hunter at the origin, past its start wait,
    // thinking on steps 4, 8, ... of a far band.
    AnimalAIScript& pausing(float x) {
        AnimalAIScript& ai = animal("Far", {x, 0, 0});
        ai.AiDelayMin = ai.AiDelayMax = 5.0f;
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 1;
        ai.timethink = 5.0f;
        return ai;
    }
};

TEST_F(FarAnimalRest, SitsOutStepsOnlyWhileTheBandEdgeIsOutOfTheHuntersReach) {
    struct Case {
        const char* name;
        float distance;
        int stepsFirst;  // the steps run before the thought looked at
        int rest;
    };
    // After a thought the animal rests until its next one, but a far one only while the
    // hunter (1 m a step at most unwoken) and its own drift (0.6 m a step) cannot bring
    // the 150 m edge within reach first.
    const Case cases[] = {
        {"near", 100.0f, 4, 0},
        {"far, edge 11 m off", 161.0f, 4, 0},
        {"far, edge 13 m off", 163.0f, 4, 1},
        {"far, edge 15 m off", 165.0f, 4, 2},
        {"far, edge 20 m off", 170.0f, 4, 3},
        {"far, mid-band", 300.0f, 4, 3},
        {"farthest", 450.0f, 16, 15},
        {"farthest, at the edge", 401.0f, 16, 15},
    };
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalAIScript& ai = pausing(c.distance);
        step(c.stepsFirst);
        ASSERT_LT(ai.timethink, 5.0f);
        EXPECT_EQ(app().restingSteps(ai), c.rest);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRest, RestingAnimalFoldsTheWholeTimeIntoItsThought) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    AnimalAIScript& ai = pausing(300.0f);
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        step();
        seen.push_back(ai.timethink);
    }
    // Steps 4, 8 and 12 think over four steps each; none in between.
    const std::vector<float> expected = {5.0f,  5.0f,  5.0f,  4.92f, 4.92f, 4.92f,
                                         4.92f, 4.84f, 4.84f, 4.84f, 4.84f, 4.76f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "step " << i + 1;
}

TEST_F(FarAnimalRest, HunterComingNearIsNoticedAtTheFirstStepWithin) {
    struct Case {
        const char* name;
        float metresPerStep;
    };
    // Walking (no wake: the rests are short enough) and jumping (every step wakes them).
    const Case cases[] = {{"walking", 0.9f}, {"racing", 3.0f}};
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunter.transform().setPosition({0, 0, 0});
        AnimalAIScript& ai = pausing(180.0f);
        int thoughtsFar = 0, stepsFar = 0;
        for (int i = 0; i < 60; ++i) {
            hunter.transform().setPosition({c.metresPerStep * float(i + 1), 0, 0});
            const float before = ai.timethink;
            step();
            const bool thought = ai.timethink < before;
            const float distance = 180.0f - hunter.transform().position().x;
            if (distance <= 150.0f) {
                EXPECT_TRUE(thought) << "at " << distance << " m";
            } else {
                ++stepsFar;
                thoughtsFar += thought ? 1 : 0;
            }
        }
        // Far off it still thought only every fourth step.
        EXPECT_GT(stepsFar, 8);
        EXPECT_LE(thoughtsFar, (stepsFar + 3) / 4);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRest, HunterJumpWakesEveryRestingAnimal) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    // 300 m and 410 m off: a far one and a farthest one.
    AnimalAIScript& far = animal("Far", {300, 0, 0});
    AnimalAIScript& farthest = animal("Farthest", {300, 0, 280});
    ready(far);
    for (AnimalAIScript* ai : {&far, &farthest}) {
        ai->thinkPhase = 0;
        ai->state = 1;
        ai->AiDelayMin = ai->AiDelayMax = 5.0f;
        ai->timethink = 5.0f;
    }
    step(4);
    ASSERT_NEAR(far.timethink, 4.92f, 1e-4f);
    ASSERT_NEAR(farthest.timethink, 5.0f, 1e-4f);
    ASSERT_GT(app().restingSteps(far), 0);
    ASSERT_GT(app().restingSteps(farthest), 0);
    // Between the two, 140 m from each: both near now, both think at once over the
    // steps since their last thought (one step, five steps).
    hunter.transform().setPosition({300, 0, 140});
    step();
    EXPECT_NEAR(far.timethink, 4.90f, 1e-4f);
    EXPECT_NEAR(farthest.timethink, 4.90f, 1e-4f);
    EXPECT_EQ(app().restingSteps(far), 0);
    EXPECT_EQ(app().restingSteps(farthest), 0);
}

TEST_F(FarAnimalRest, TimeSwitchedOffIsNotThoughtOver) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    AnimalAIScript& ai = pausing(300.0f);
    step(4);
    ASSERT_NEAR(ai.timethink, 4.92f, 1e-4f);
    ai.setEnabled(false);
    step(40);
    ai.setEnabled(true);
    // Switched back on it thinks over its one band's steps, not the 40 it was off.
    step(4);
    EXPECT_NEAR(ai.timethink, 4.84f, 1e-4f);
}

TEST_F(FarAnimalRest, FarJawsRestBetweenRaysAndBiteAsHardASecond) {
    struct Case {
        const char* name;
        float distance;
        int rest;
        int lump;
    };
    const Case cases[] = {{"far", 300.0f, 3, 40}, {"farthest", 500.0f, 15, 160}};
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunter.transform().setPosition({0, 1, -c.distance});
        GameObject& predator = walker("Predator", {0, 0, 0}, 90);
        AnimalAttackDamageScript& jaws = predator.addComponent<AnimalAttackDamageScript>();
        GameObject& prey = box("Prey", {5.5f, 1, 0});
        DamageManager& health = prey.addComponent<DamageManager>();
        health.hp = 10000;
        int last = health.hp, rays = 0;
        for (int i = 0; i < 64; ++i) {
            step();
            if (health.hp == last) continue;
            ++rays;
            if (rays > 1) {
                EXPECT_EQ(last - health.hp, c.lump);
            }
            EXPECT_EQ(app().restingSteps(jaws), c.rest);
            last = health.hp;
        }
        EXPECT_GE(rays, 64 / (c.rest + 1) - 1);
        DestroyImmediate(predator);
        DestroyImmediate(prey);
    }
}

}  // namespace
}  // namespace wh::test
