// Far from the hunter an animal thinks every fourth physics step over the time since
// its last thought; near it, every step as ever.
#include <set>
#include <vector>

#include "game/animals/AnimalAIFixture.h"

namespace wh::test {
namespace {

class FarAnimalRate : public AnimalAIFixture {};

TEST_F(FarAnimalRate, ThinksEveryStepNearTheHunterAndEveryFourthFarFromIt) {
    struct Case {
        const char* name;
        float distance;
        float after1, after3, after4;
    };
    // timethink starts at 5 s and loses 0.02 s per step thought.
    const Case cases[] = {
        {"just inside", 149.0f, 4.98f, 4.94f, 4.92f},
        {"just outside", 151.0f, 5.0f, 5.0f, 4.92f},
    };
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalAIScript& ai = animal(c.name, {c.distance, 0, 0});
        ai.AiDelayMin = ai.AiDelayMax = 5.0f;
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 1;  // a pause: nothing but the clock runs
        ai.timethink = 5.0f;
        step();
        EXPECT_NEAR(ai.timethink, c.after1, 1e-4f);
        step(2);
        EXPECT_NEAR(ai.timethink, c.after3, 1e-4f);
        step();
        EXPECT_NEAR(ai.timethink, c.after4, 1e-4f);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, BeyondFourHundredMetresEverySixteenthStep) {
    struct Case {
        const char* name;
        float distance;
        float after4, after15, after16;
    };
    const Case cases[] = {
        {"just inside", 399.0f, 4.92f, 4.76f, 4.68f},
        {"just outside", 401.0f, 5.0f, 5.0f, 4.68f},
    };
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalAIScript& ai = animal(c.name, {c.distance, 0, 0});
        ai.AiDelayMin = ai.AiDelayMax = 5.0f;
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 1;
        ai.timethink = 5.0f;
        step(4);
        EXPECT_NEAR(ai.timethink, c.after4, 1e-4f);
        step(11);
        EXPECT_NEAR(ai.timethink, c.after15, 1e-4f);
        step();
        EXPECT_NEAR(ai.timethink, c.after16, 1e-4f);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, AHerdStartedTogetherThinksOnDifferentSteps) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    std::vector<AnimalAIScript*> herd;
    for (int i = 0; i < 16; ++i)
        herd.push_back(&animal("Far", {500.0f, 0, float(i)}));
    ready(*herd.back());
    std::set<int> phases;
    for (AnimalAIScript* ai : herd) {
        ai->state = 1;
        ai->timethink = 5.0f;
        phases.insert(ai->thinkPhase);
    }
    EXPECT_GT(phases.size(), 4u);
    // Within the first sixteen steps each has thought once, on its own step.
    step(16);
    std::set<float> firstThoughts;
    std::vector<float> before;
    for (AnimalAIScript* ai : herd) {
        EXPECT_LT(ai->timethink, 5.0f);
        firstThoughts.insert(ai->timethink);
        before.push_back(ai->timethink);
    }
    EXPECT_GT(firstThoughts.size(), 4u);
    // From then on every thought folds a whole band: sixteen steps later each is 0.32 s on.
    step(16);
    for (std::size_t i = 0; i < herd.size(); ++i)
        EXPECT_NEAR(herd[i]->timethink, before[i] - 0.32f, 1e-4f);
}

TEST_F(FarAnimalRate, HunterComingCloseBringsTheFullRateBack) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    AnimalAIScript& ai = animal("Far", {300, 0, 0});
    ready(ai);
    ai.thinkPhase = 0;
    ai.state = 1;
    ai.timethink = 5.0f;
    step();
    EXPECT_NEAR(ai.timethink, 5.0f, 1e-4f);
    hunter.transform().setPosition({200, 0, 0});
    step();
    // The step skipped while far is folded into the first near one.
    EXPECT_NEAR(ai.timethink, 4.96f, 1e-4f);
    step();
    EXPECT_NEAR(ai.timethink, 4.94f, 1e-4f);
}

}  // namespace
}  // namespace wh::test
