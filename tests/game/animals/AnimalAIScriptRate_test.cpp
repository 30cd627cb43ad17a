// Far from the hunter an animal thinks every fourth physics step over the time since
// its last thought; near it, every step as ever.
#include <set>
#include <vector>

#include "game/animals/AnimalAIFixture.h"
#include "runtime/physics/PhysicsWorld.h"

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

// Tuning for a runner on the baked ground: no decision for 100 s, straight turns.
AnimalAIScript& fleeing(AnimalAIScript& ai) {
    ai.AiDelayMin = ai.AiDelayMax = 100.0f;
    ai.Speed = 5.0f;
    ai.Slip = 1000.0f;
    return ai;
}

TEST_F(FarAnimalRate, FarRunnerWalksTheMeshWithoutSweepsNearOneSweeps) {
    struct Case {
        const char* name;
        float distance;
        bool sweeps;
    };
    const Case cases[] = {{"just inside", 149.0f, true}, {"just outside", 151.0f, false}};
    bakedGround();
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunter.transform().setPosition({-c.distance, 0, 0});
        AnimalAIScript& ai = fleeing(animal(c.name, {0, 0, 0}, Parts{.controller = true}));
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 2;
        ai.timethink = 100.0f;
        ai.targetPosition = {0, 0, 15};
        // Settle on the ground first: the first steps of a near animal land it.
        step(8);
        const Vec3 start = ai.transform().position();
        const std::uint64_t sweeps = PhysicsWorld::get().sweepCount();
        step(40);
        const Vec3 end = ai.transform().position();
        EXPECT_EQ(PhysicsWorld::get().sweepCount() > sweeps, c.sweeps);
        // 40 steps of 0.02 s at 5 m/s, twice over for a flee (its own move and the
        // output's), whichever way it moves.
        EXPECT_NEAR(end.z - start.z, 8.0f, 0.5f);
        EXPECT_NEAR(end.x, 0.0f, 0.05f);
        // On the ground, on the mesh surface.
        EXPECT_NEAR(end.y, 0.0f, 0.1f);
        ASSERT_TRUE(NavMesh::samplePosition(end, 0.2f).has_value());
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, RunnerCrossingTheBandKeepsItsPlaceAndSpeed) {
    bakedGround();
    GameObject& hunter = CreateObject("Hunter");
    // The animal runs away from the hunter on +x, from 147.6 m (after settling) to
    // beyond 150 m after about a dozen steps.
    hunter.transform().setPosition({-148.0f, 0, 0});
    level(&hunter);
    AnimalAIScript& ai = fleeing(animal("Runner", {-2, 0, 0}, Parts{.controller = true}));
    ready(ai);
    ai.thinkPhase = 0;
    ai.state = 2;
    ai.timethink = 100.0f;
    ai.targetPosition = {19, 0, 0};
    step(8);
    std::vector<float> xs;
    for (int i = 0; i < 70; ++i) {
        step();
        xs.push_back(ai.transform().position().x);
        EXPECT_NEAR(ai.transform().position().y, 0.0f, 0.1f) << "step " << i;
    }
    ASSERT_LT(xs.front(), 0.0f);
    ASSERT_GT(xs.back(), 5.0f);
    // Near, it moves every step; far, every fourth step by four steps' way: never more
    // than that in one step, never back.
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], xs[i - 1] - 1e-4f) << "step " << i;
        EXPECT_LE(xs[i] - xs[i - 1], 0.85f) << "step " << i;
    }
    // Ten metres a second (a flee moves twice a step) on both sides of the band: the
    // first 10 near steps and the last 40 far ones.
    EXPECT_NEAR((xs[10] - xs[0]) / (10 * 0.02f), 10.0f, 0.6f);
    EXPECT_NEAR((xs[69] - xs[29]) / (40 * 0.02f), 10.0f, 0.6f);
}

TEST_F(FarAnimalRate, BiteZoneIsTestedAsOftenAsTheAnimalThinks) {
    struct Case {
        const char* name;
        float distance;
        int every;
    };
    const Case cases[] = {
        {"near", 149.0f, 1},
        {"far", 151.0f, 4},
        {"farthest", 401.0f, 16},
    };
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalAIScript& ai = animal(c.name, {c.distance, 0, 0});
        GameObject& jaws = CreateObject("Jaws", &ai.transform());
        auto& zone = jaws.addComponent<SphereCollider>(Vec3{0, 0, 0}, 0.5f);
        zone.isTrigger = true;
        auto& solid = ai.gameObject().addComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{1, 1, 1});
        ready(ai);
        step(2);
        EXPECT_EQ(zone.triggerTestEvery, c.every);
        // Only triggers: a solid part keeps the usual rate.
        EXPECT_EQ(solid.triggerTestEvery, 1);
        // Coming close brings the full rate back.
        hunter.transform().setPosition({c.distance - 10.0f, 0, 0});
        step(2);
        EXPECT_EQ(zone.triggerTestEvery, 1);
        hunter.transform().setPosition({0, 0, 0});
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, RayFindsAFarRunnersHitZoneWhereItNowStands) {
    bakedGround();
    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition({-151.0f, 0, 0});
    level(&hunter);
    AnimalAIScript& ai = fleeing(animal("Runner", {0, 0, 0}, Parts{.controller = true}));
    GameObject& part = CreateObject("Body", &ai.transform());
    // Above the capsule, so the ray meets the part first.
    part.transform().setLocalPosition({0, 2.6f, 0});
    BoxCollider& zone = part.addComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{0.6f, 0.6f, 0.6f});
    ready(ai);
    ai.state = 2;
    ai.timethink = 100.0f;
    ai.targetPosition = {0, 0, 15};
    step(40);
    const Vec3 at = ai.transform().position();
    ASSERT_GT(at.z, 6.0f);
    // Straight down onto the part where it is drawn now, and where it stood at the start.
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({at.x, 5, at.z}, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.collider.get(), &zone);
    // The mesh surface stands a few centimetres above the ground it was baked from.
    EXPECT_NEAR(hit.point.y, at.y + 2.9f, 0.02f);
    RaycastHit old;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, old, 10.0f));
    EXPECT_NE(old.collider.get(), &zone);
}

TEST_F(FarAnimalRate, RunnerWhoseCapsuleIsCentredOnItsOriginStandsAsHighNearAndFar) {
    const float distances[] = {149.0f, 151.0f};
    bakedGround();
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const float distance : distances) {
        SCOPED_TRACE(distance);
        hunter.transform().setPosition({-distance, 0, 0});
        AnimalAIScript& ai = fleeing(animal("Centred", {0, 1, 0}, Parts{.controller = true}));
        CharacterController& cc = *ai.getComponent<CharacterController>();
        cc.center = {0, 0, 0};
        cc.height = 2.0f;
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 2;
        ai.timethink = 100.0f;
        ai.targetPosition = {0, 0, 15};
        step(40);
        // The origin a metre up: the capsule's foot on the ground, as a sweep leaves it.
        EXPECT_GT(ai.transform().position().z, 5.0f);
        EXPECT_NEAR(ai.transform().position().y, 1.0f, 0.1f);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, AnimalSetDownNearTakesTheFullRateAfterItsNextThought) {
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    AnimalAIScript& ai = animal("Far", {500, 0, 0});
    ready(ai);
    ai.thinkPhase = 0;
    ai.state = 1;
    ai.timethink = 5.0f;
    step(16);
    ASSERT_NEAR(ai.timethink, 4.68f, 1e-4f);
    // Carried to 100 m by other code, not by its own walk or the hunter's.
    ai.transform().setPosition({100, 0, 0});
    step(15);
    EXPECT_NEAR(ai.timethink, 4.68f, 1e-4f);
    step();
    EXPECT_NEAR(ai.timethink, 4.36f, 1e-4f);
    step();
    EXPECT_NEAR(ai.timethink, 4.34f, 1e-4f);
}

TEST_F(FarAnimalRate, HunterStepsAcrossABandEdgeAndTheRateFollowsAtOnce) {
    struct Case {
        const char* name;
        float hunterX;
        float after1;
    };
    // The animal at 160 m thinks every fourth step; the hunter steps toward it.
    const Case cases[] = {
        {"still beyond", 9.0f, 5.0f},   // 151 m: the fourth step's thought is not due yet
        {"just within", 11.0f, 4.94f},  // 149 m: thinks at once over all three steps
    };
    GameObject& hunter = CreateObject("Hunter");
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hunter.transform().setPosition({0, 0, 0});
        AnimalAIScript& ai = animal(c.name, {160, 0, 0});
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 1;
        ai.timethink = 5.0f;
        // Phase 0 thinks on steps 4, 8, ...: two steps in, none of them a thought.
        step(2);
        ASSERT_NEAR(ai.timethink, 5.0f, 1e-4f);
        hunter.transform().setPosition({c.hunterX, 0, 0});
        step();
        EXPECT_NEAR(ai.timethink, c.after1, 1e-4f);
        DestroyImmediate(ai.gameObject());
    }
}

TEST_F(FarAnimalRate, FarWalkerKeepsItsWaypointAsManyThoughtsAsANearOne) {
    struct Case {
        const char* name;
        int stepsAfterMove;
        bool followsMove;
    };
    // The far walker thinks every fourth step: eight thoughts are 32 steps.
    const Case cases[] = {
        {"seven thoughts", 28, false},
        {"eight thoughts", 32, true},
    };
    bakedGround();
    GameObject& hunter = CreateObject("Hunter");
    hunter.transform().setPosition({-200, 0, 0});
    level(&hunter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointsManager& path = waypoints({{8, 0, 4}, {-8, 0, -8}});
        AnimalAIScript& ai = animal(c.name, {0, 0, 0}, {.controller = true, .agent = true});
        ai.WaypointSystem = Ref<WaypointsManager>(path);
        ready(ai);
        ai.thinkPhase = 0;
        ai.state = 0;
        ai.timethink = 100;
        step(4);  // its first thought reads the waypoint
        NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
        ASSERT_TRUE(agent.isOnNavMesh());
        ASSERT_LT(flat(agent.destination(), {8, 0, 4}), 0.2f);
        path.waypointAt(0)->transform().setPosition({-4, 0, 6});
        step(c.stepsAfterMove);
        const Vec3 expected = c.followsMove ? Vec3(-4, 0, 6) : Vec3(8, 0, 4);
        EXPECT_LT(flat(agent.destination(), expected), 0.2f);
        DestroyImmediate(ai.gameObject());
        DestroyImmediate(path.gameObject());
    }
}

}  // namespace
}  // namespace wh::test
