/*
 * Checks how a `LevelManager` turns saved choices into a playable level: which level template is
 * placed, which truck and animal are spawned and where, which controls are on and which briefing
 * text is shown. The fixture prepares templates and an inactive manager; tests then change save
 * keys or template fields and call `build()`. Activation reads the saved level index, and the
 * first frame places the level and spawns the players, whose references end up in the game
 * manager. Changes meant to affect the result therefore have to come before `build()`.
 */
#include "game/transport/LevelManager.h"

#include <climits>

#include "game/presentation/DescriptionManager.h"
#include "game/presentation/HeaderMessageTextHandler.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/LevelElements.h"
#include "game/transport/PlayerScript.h"
#include "game/transport/TransportFixture.h"

namespace wh::test {
namespace {

// One shared message for a missing template and a missing spawn point, for trucks and animals
// alike.
constexpr const char* kSpawnError = "Player prefab or spawn point not set in LevelManager.";

// Keeps the templates and the manager of the current case, so that tests can alter them between
// set-up and `build()`.
class LevelSetUp : public TransportFixture {
protected:
    // Two truck templates and an animal template; three level templates, each with a
    // truck and an animal spawn point. Nothing runs until build().
    void SetUp() override {
        TransportFixture::SetUp();
        // Tests with a table call `SetUp` again for each case. Without clearing, the lists would
        // still begin with entries from the previous world and the indices would pick those.
        trucks.clear();
        levels.clear();
        gm = levelController();
        for (int i = 0; i < 2; ++i) {
            GameObject& t = CreateTemplate("Truck" + std::to_string(i));
            t.addComponent<PlayerScript>(PlayerType::Vehicle);
            trucks.push_back(t);
        }
        animal = CreateTemplate("Raptor");
        animal->addComponent<PlayerScript>(PlayerType::Animal);
        for (int i = 0; i < 3; ++i) {
            GameObject& l = CreateTemplate("Level" + std::to_string(i));
            GameObject& truckSpot = CreateObject("TruckSpawn", &l.transform());
            // The x offset differs per level (10, 11, 12), so a spawned truck's position tells
            // which level it came from.
            truckSpot.transform().setLocalPosition({10.0f + i, 0, 5});
            // A quarter turn, so a truck that ignored the spawn point's rotation would face a
            // different way.
            truckSpot.transform().setLocalRotation(math::Euler({0, 90, 0}));
            GameObject& animalSpot = CreateObject("AnimalSpawn", &l.transform());
            animalSpot.transform().setLocalPosition({-4, 0, 2});
            auto& e = l.addComponent<LevelElements>();
            e.Trucks = trucks;
            e.yes_SpawnTruck = true;
            e.yes_SpawnAnimal = true;
            e.truck_PlayerPosition = truckSpot;
            e.animal_PlayerPosition = animalSpot;
            e.animal_Player = *animal;
            levels.push_back(l);
        }
        host = CreateObject("LevelManager");
        host->transform().setPosition({100, 0, 0});
        // Switched off before the manager is added. Otherwise its creation would read the saved
        // level before a test could write it.
        host->setActive(false);
        manager = host->addComponent<LevelManager>();
        manager->level = levels;
    }
    // Returns the elements of a template, not of the placed copy, so edits count when made before
    // `build()`. The index has to be 0 to 2.
    LevelElements& elementsOf(int i) {
        return *levels[std::size_t(i)]->getComponent<LevelElements>();
    }
    // Activates the manager (its creation reads the saved level) and runs its first frame.
    void build() {
        host->setActive(true);
        frames(1);
    }
    // Three templates carry this component too, yet the tests expect 1 or 0: templates are not
    // part of the count.
    int placedLevels() const { return int(FindObjectsOfType<LevelElements>().size()); }

    Ref<GameManager_DinoTransport> gm;
    std::vector<Ref<GameObject>> trucks;
    Ref<GameObject> animal;
    std::vector<Ref<GameObject>> levels;
    Ref<GameObject> host;
    Ref<LevelManager> manager;
};

TEST_F(LevelSetUp, SavedIndexPicksTheLevelTemplate) {
    struct Case {
        int saved;
        bool testLevel;
        int sceneIndex;
        const char* placed;  // nullptr: no level
    };
    // With `testLevel` set, the scene's own index wins over the save: saved 1 with scene index 0
    // gives Level0. Index 3 is one past the last template, and -1 and 7 are out of range as well.
    const Case cases[] = {
        {0, false, 0, "Level0"}, {2, false, 0, "Level2"}, {1, true, 0, "Level0"},
        {0, true, 2, "Level2"},  {3, false, 0, nullptr},  {-1, false, 0, nullptr},
        {0, true, 7, nullptr},
    };
    for (const Case& c : cases) {
        app_.reset();
        SetUp();
        // Drops lines logged during set-up so that the counts below belong to this case.
        log.clear();
        SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, c.saved);
        manager->TestLevel = c.testLevel;
        manager->currentLevelIndex = c.sceneIndex;
        build();
        const std::string label =
            "saved " + std::to_string(c.saved) + " scene " + std::to_string(c.sceneIndex);
        const int warnings = log.count(LogLevel::Warning, "selects no level template");
        if (c.placed) {
            ASSERT_NE(manager->placedLevel(), nullptr) << label;
            EXPECT_EQ(manager->placedLevel()->name(), c.placed) << label;
            EXPECT_EQ(placedLevels(), 1) << label;
            EXPECT_EQ(&manager->placedLevel()->transform().parent()->gameObject(), host.get());
            // The manager stands at x = 100 and the level is placed at its origin, so the level
            // shares that position.
            EXPECT_NEAR(manager->placedLevel()->transform().position().x, 100.0f, 1e-5f);
            EXPECT_EQ(warnings, 0) << label;
        } else {
            EXPECT_EQ(manager->placedLevel(), nullptr) << label;
            EXPECT_EQ(placedLevels(), 0) << label;
            EXPECT_EQ(warnings, 1) << label;
            // Without a level there are no spawn points, so the spawn step is skipped and does not
            // log its own error.
            EXPECT_FALSE(gm->CurrentTruck_Player) << label;
            EXPECT_EQ(log.count(LogLevel::Error), 0) << label << ": nothing else complains";
        }
    }
}

TEST_F(LevelSetUp, SelectedVehicleIsSpawnedAtTheSpawnPoint) {
    struct Case {
        int selected;
        const char* truck;
        int warnings;  // lines naming "SelectedVehicle"
    };
    // Outside the list (a longer store list, a damaged save) the first truck is driven,
    // so the level can still be won.
    for (Case c : {Case{0, "Truck0", 0}, Case{1, "Truck1", 0}, Case{2, "Truck0", 1},
                   Case{-3, "Truck0", 1}, Case{INT_MAX, "Truck0", 1}, Case{INT_MIN, "Truck0", 1}}) {
        app_.reset();
        SetUp();
        log.clear();
        // Both choices have to be saved before `build()`, where they are read.
        SaveStore::WriteInt(keys::SelectedVehicle, c.selected);
        SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, 1);
        build();
        GameObject* truck = gm->CurrentTruck_Player.get();
        ASSERT_NE(truck, nullptr) << c.selected;
        EXPECT_EQ(truck->name(), c.truck) << c.selected;
        EXPECT_FALSE(truck->isTemplate());
        // Manager at 100 plus level 1's spawn offset of 10 + 1 gives x = 111.
        EXPECT_NEAR(glm::distance(truck->transform().position(), Vec3(111, 0, 5)), 0, 1e-4f);
        // The 90 degree turn of the spawn point makes the truck face along x.
        EXPECT_NEAR(truck->transform().forward().x, 1.0f, 1e-4f) << "spawn point's rotation";
        EXPECT_EQ(log.count(LogLevel::Warning, "\"SelectedVehicle\""), c.warnings) << c.selected;
        EXPECT_EQ(log.count(LogLevel::Error, kSpawnError), 0) << c.selected;
        EXPECT_TRUE(gm->CurrentAnimal_Player) << "the animal spawns either way";
    }
}

TEST_F(LevelSetUp, MissingTemplateOrSpawnPointLogsAndSkipsThatSpawn) {
    struct Case {
        const char* what;
        // Removes one thing from the level's elements; the rest stays complete, so a single spawn
        // is affected.
        void (*spoil)(LevelElements&);
        bool truckSpawned;
        bool animalSpawned;
    };
    const Case cases[] = {
        {"truck spawn point", [](LevelElements& e) { e.truck_PlayerPosition.reset(); }, false,
         true},
        {"truck templates", [](LevelElements& e) { e.Trucks.clear(); }, false, true},
        {"animal template", [](LevelElements& e) { e.animal_Player.reset(); }, true, false},
        {"animal spawn point", [](LevelElements& e) { e.animal_PlayerPosition.reset(); }, true,
         false},
    };
    for (const Case& c : cases) {
        app_.reset();
        SetUp();
        log.clear();
        // Applied to the first level's template, which is the one placed because no other index
        // has been saved.
        c.spoil(elementsOf(0));
        build();
        // One error for the spoiled spawn, while the other spawn still goes ahead.
        EXPECT_EQ(log.count(LogLevel::Error, kSpawnError), 1) << c.what;
        EXPECT_EQ(bool(gm->CurrentTruck_Player), c.truckSpawned) << c.what;
        EXPECT_EQ(bool(gm->CurrentAnimal_Player), c.animalSpawned) << c.what;
        // Makes sure that the missing piece causes no further error of a different kind later on.
        for (const LogLine& line : log.lines()) {
            if (line.level == LogLevel::Error) {
                EXPECT_EQ(line.text, kSpawnError) << c.what;
            }
        }
    }
}

TEST_F(LevelSetUp, StartControlsFollowTheLevelThenTheLastSpawn) {
    struct Case {
        levelStartPlayerType start;
        bool spawnAnimal;
        const char* controls;
    };
    // With `None` the last spawn decides. The animal comes after the truck, so it gets the
    // controls when it is spawned and the vehicle keeps them otherwise. A type set by the level
    // overrides that, even for a kind that was not spawned.
    const Case cases[] = {
        {levelStartPlayerType::None, true, "animal"},
        {levelStartPlayerType::None, false, "vehicle"},
        {levelStartPlayerType::VehilceType, true, "vehicle"},
        {levelStartPlayerType::AnimalType, false, "animal"},
    };
    for (const Case& c : cases) {
        app_.reset();
        SetUp();
        elementsOf(0).LevelplayerType = c.start;
        elementsOf(0).yes_SpawnAnimal = c.spawnAnimal;
        build();
        EXPECT_EQ(controls(*gm), c.controls) << int(c.start) << " " << c.spawnAnimal;
        // A further frame lets the placed level's own start code run, which must not switch the
        // controls again.
        frames(1);
        EXPECT_EQ(controls(*gm), c.controls) << "the level's first frame keeps them";
    }
}

TEST_F(LevelSetUp, ButtonsSwitchControls) {
    // With no animal spawned the level begins with vehicle controls, so the first switch is a
    // visible change.
    elementsOf(0).yes_SpawnAnimal = false;
    build();
    ASSERT_EQ(controls(*gm), "vehicle");
    manager->ActivateAnimalControls();
    EXPECT_EQ(controls(*gm), "animal");
    manager->ActivateVehicleControls();
    EXPECT_EQ(controls(*gm), "vehicle");
    // Codes on both sides of the accepted ones. The vehicle controls are already on, so a code
    // that wrongly chose the animal would show.
    manager->getPlayerControles(0);
    manager->getPlayerControles(5);
    EXPECT_EQ(controls(*gm), "vehicle") << "other codes change nothing";
}

TEST_F(LevelSetUp, BriefingGetsTheLevelsText) {
    // Added to the manager's own object, which is still inactive, so the briefing wakes together
    // with the manager in `build()`.
    auto& briefing = host->addComponent<DescriptionManager>();
    briefing.Description = {"first", "second", "third"};
    GameObject& panel = CreateObject("HeaderPanel");
    // The panel stays hidden, as it is before the briefing opens, and its text still has to
    // arrive.
    panel.setActive(false);
    auto& typing = panel.addComponent<HeaderMessageTextHandler>();
    briefing.HeaderPanel = panel;
    // The saved index counts from zero, so 2 selects the third text.
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, 2);
    build();
    EXPECT_EQ(typing.message, "third");
}

}  // namespace
}  // namespace wh::test
