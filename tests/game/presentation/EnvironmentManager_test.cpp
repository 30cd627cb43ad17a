/*
 * Checks a manager that shows one terrain set at a time, together with that set's particle effect,
 * by switching game objects on and off. Selecting a set hides the other known sets and effects,
 * skips those not configured, and does nothing if the selected set itself is missing. The manager
 * is also reachable through a shared Instance: a second manager destroys its own object while the
 * first lives, and a new one may take over once the first is gone.
 */
#include "game/presentation/EnvironmentManager.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class TerrainSets : public TestWorld {
protected:
    Ref<GameObject> forest, snowy, desert, leaves, snow;
    Ref<EnvironmentManager> manager;

    // configured: which of forest, snowy, desert, leaves, snow the manager knows.
    void build(std::array<bool, 5> configured = {true, true, true, true, true}) {
        boot({scene("Stage", [this, configured] {
            forest = CreateObject("Forest");
            snowy = CreateObject("Snowy");
            desert = CreateObject("Desert");
            leaves = CreateObject("Leaves");
            snow = CreateObject("Snow");
            auto& m = CreateObject("Manager").addComponent<EnvironmentManager>();
            // The five objects exist in every build; only the manager's knowledge of them varies.
            // That lets a test see whether an object the manager doesn't know was touched.
            if (configured[0]) m.forestEnv = forest;
            if (configured[1]) m.snowyEnv = snowy;
            if (configured[2]) m.desertEnv = desert;
            if (configured[3]) m.LeavesVFX = leaves;
            if (configured[4]) m.SnowVFX = snow;
            manager = m;
        })});
    }

    // Active flags of forest, snowy, desert, leaves, snow.
    std::array<bool, 5> shown() const {
        return {forest->activeSelf(), snowy->activeSelf(), desert->activeSelf(),
                leaves->activeSelf(), snow->activeSelf()};
    }
};

using Switch = void (EnvironmentManager::*)();

struct SwitchCase {
    const char* name;
    Switch call;
    std::array<bool, 5> shown;
};

class ShowOneSet : public TerrainSets, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ShowOneSet, OnlyTheGivenSetAndItsEffectShow) {
    build();
    // Start from a different set so every flag has to change.
    for (Switch other :
         {&EnvironmentManager::SetForestEnvironment, &EnvironmentManager::SetSnowyEnvironment,
          &EnvironmentManager::SetDesertEnvironment}) {
        (manager.get()->*other)();
        (manager.get()->*GetParam().call)();
        EXPECT_EQ(shown(), GetParam().shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShowOneSet,
                         ::testing::Values(SwitchCase{"Forest",
                                                      &EnvironmentManager::SetForestEnvironment,
                                                      {true, false, false, true, false}},
                                           SwitchCase{"Snowy",
                                                      &EnvironmentManager::SetSnowyEnvironment,
                                                      {false, true, false, false, true}},
                                           SwitchCase{"Desert",
                                                      &EnvironmentManager::SetDesertEnvironment,
                                                      {false, false, true, false, false}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TerrainSets, UnconfiguredSetChangesNothing) {
    build({true, true, false, true, true});
    manager->SetSnowyEnvironment();
    auto before = shown();
    // The desert set is not configured, so the call must leave the snowy set and its snow showing
    // instead of hiding everything.
    manager->SetDesertEnvironment();
    EXPECT_EQ(shown(), before);
}

TEST_F(TerrainSets, MissingSetsAndEffectsAreSkipped) {
    build({false, true, true, false, false});
    // Only snowy and desert are known. Desert is switched off, while forest, leaves and snow stay
    // on from their creation.
    manager->SetSnowyEnvironment();
    // The unconfigured objects keep whatever they were.
    EXPECT_EQ(shown(), (std::array<bool, 5>{true, true, false, true, true}));
    manager->SetDesertEnvironment();
    EXPECT_EQ(shown(), (std::array<bool, 5>{true, false, true, true, true}));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(TerrainSets, SecondManagerDestroysItsOwnObject) {
    build();
    EXPECT_EQ(EnvironmentManager::Instance.get().get(), manager.get());
    // Held as a Ref so that its alive() can still be asked after the object is destroyed.
    Ref<GameObject> second = CreateObject("SecondManager");
    second->addComponent<EnvironmentManager>();
    Ref<GameObject> first = manager->gameObject();
    // The second manager's object is gone after this frame, and Instance still names the first.
    frames(1);
    EXPECT_FALSE(second.alive());
    EXPECT_TRUE(first.alive());
    EXPECT_EQ(EnvironmentManager::Instance.get().get(), manager.get());
}

TEST_F(TerrainSets, LaterManagerReplacesADestroyedOne) {
    build();
    Destroy(manager->gameObject());
    frames(1);
    // Instance still holds a reference to the destroyed manager, but a dead one, and that must not
    // stop the next manager from taking its place.
    EXPECT_FALSE(EnvironmentManager::Instance.get().alive());
    auto& next = CreateObject("NextManager").addComponent<EnvironmentManager>();
    frames(1);
    EXPECT_EQ(EnvironmentManager::Instance.get().get(), &next);
}

}  // namespace
}  // namespace wh::test
