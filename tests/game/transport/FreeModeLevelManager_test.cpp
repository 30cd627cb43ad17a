/*
 * Checks what a free-mode level holds after its first frame and how numeric codes switch between
 * truck and animal controls. The scene is built while it loads, so save keys and layout fields
 * have to be written before open(). The first two tests look at the spawned copies, their places
 * and the logged errors; the last one drives the control panels of a running level.
 */
#include "game/transport/FreeModeLevelManager.h"

#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

constexpr const char* kSpawnError = "Player prefab or spawn point not set in LevelManager.";

class FreeModeStart : public TransportWorld {};

TEST_F(FreeModeStart, SpawnsTheTruckAtADrawnPointAndTheAnimalHidden) {
    bootApp();
    SaveStore::WriteInt(keys::SelectedVehicle, 1);
    open("FreeMode");
    GameManager_DinoTransport& gm = level();
    // The fixture leaves this field unset, so the level manager has to find the controller by
    // itself.
    EXPECT_EQ(refs.freeLevel->gameManager.get(), &gm);
    ASSERT_TRUE(gm.CurrentTruck_Player);
    ASSERT_TRUE(gm.CurrentAnimal_Player);
    GameObject& truck = *gm.CurrentTruck_Player;
    GameObject& animal = *gm.CurrentAnimal_Player;
    EXPECT_NE(&truck, refs.truckTemplates[1].get()) << "a copy, not the template";
    EXPECT_FALSE(truck.isTemplate());
    EXPECT_TRUE(truck.activeSelf());
    EXPECT_FALSE(animal.activeSelf());

    // Both copies stand on one of the first two spawn points, facing its way.
    for (GameObject* spawned : {&truck, &animal}) {
        bool onAPoint = false;
        for (int i = 0; i < 2; ++i) {
            const Transform& point = refs.spawnPoints[i]->transform();
            // Place and facing must match the same point. Truck and animal are matched separately,
            // so they may stand on different points.
            if (glm::length(spawned->transform().position() - point.position()) < 1e-4f &&
                math::Angle(spawned->transform().rotation(), point.rotation()) < 0.01f)
                onAPoint = true;
        }
        EXPECT_TRUE(onAPoint) << spawned->name();
    }
    EXPECT_TRUE(shown(gm.vehicleControls));
    EXPECT_FALSE(shown(gm.AnimalControls));

    // Time passes so that a delayed activation would show as well.
    advance(3.0);
    EXPECT_FALSE(animal.activeSelf()) << "the animal never shows before the first switch";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(FreeModeStart, SpawnFlagsAndMissingPointsDecideWhatAppears) {
    bootApp();
    struct Case {
        bool truck, animal;
        int points;
        bool truckExpected, animalExpected;
        int errors;
    };
    // A switched-off spawn is no error. The last row asks for both players with no points to put
    // them on: neither appears, and each logs its own line, hence 2.
    for (const Case c :
         {Case{true, false, 3, true, false, 0}, Case{false, true, 3, false, true, 0},
          Case{false, false, 3, false, false, 0}, Case{true, true, 0, false, false, 2}}) {
        layout.spawnTruck = c.truck;
        layout.spawnAnimal = c.animal;
        layout.spawnPoints = c.points;
        log.clear();
        open("FreeMode");
        EXPECT_EQ(bool(level().CurrentTruck_Player), c.truckExpected) << c.truck << c.animal;
        EXPECT_EQ(bool(level().CurrentAnimal_Player), c.animalExpected) << c.truck << c.animal;
        EXPECT_EQ(log.count(LogLevel::Error, kSpawnError), c.errors) << c.truck << c.animal;
    }
}

TEST_F(FreeModeStart, ControlCodesSwitchTheControls) {
    bootFreeMode();
    FreeModeLevelManager& manager = *refs.freeLevel;
    struct Case {
        int code;
        bool animalBefore;
        bool animalAfter;
    };
    // Code 2 selects the animal and 1 the vehicle; both start from the opposite state so that a
    // switch is visible. The other codes, 0, 3 and -1, must leave the controls as they were.
    for (const Case c : {Case{2, false, true}, Case{1, true, false}, Case{0, true, true},
                         Case{3, false, false}, Case{-1, true, true}}) {
        if (c.animalBefore)
            level().EnableAnimalControls();
        else
            level().EnableVehicleControls();
        manager.getPlayerControles(c.code);
        EXPECT_EQ(shown(level().AnimalControls), c.animalAfter) << c.code;
        EXPECT_EQ(shown(level().vehicleControls), !c.animalAfter) << c.code;
    }
    manager.ActivateAnimalControls();
    EXPECT_TRUE(shown(level().AnimalControls));
    manager.ActivateVehicleControls();
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_FALSE(shown(level().AnimalControls));
}

}  // namespace
}  // namespace wh::test
