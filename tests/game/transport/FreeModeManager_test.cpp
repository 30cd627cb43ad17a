/*
 * Checks how free mode picks a truck and a spawn point and how it swaps truck and animal during
 * play. Choices are tested by asking the manager directly, after writing the save key or seeding
 * the random generator. The swap tests compare the place, facing, controls and camera of the two
 * spawned copies, of which one is active at a time. Layout fields must be set before the scene is
 * opened.
 */
#include "game/transport/FreeModeManager.h"

#include <climits>
#include <vector>

#include "game/presentation/FadeController.h"
#include "tests/game/transport/GameManager_DinoTransportFixture.h"

namespace wh::test {
namespace {

bool samePlace(Vec3 a, Vec3 b) {
    return glm::length(a - b) < 1e-4f;
}
bool sameFacing(Quat a, Quat b) {
    return math::Angle(a, b) < 0.01f;
}

class FreeMode : public TransportWorld {
protected:
    FreeModeManager& freeMode() { return *refs.freeMode; }
    GameObject& truck() { return *level().CurrentTruck_Player; }
    GameObject& animal() { return *level().CurrentAnimal_Player; }
    // Makes a fresh draw on each call and turns the returned object back into its list index; -1
    // stands for null or an object outside the list.
    int drawnIndex() {
        GameObject* point = freeMode().getTruck_PlayerPosition();
        for (int i = 0; i < int(refs.spawnPoints.size()); ++i)
            if (refs.spawnPoints[i].get() == point) return i;
        return -1;
    }
};

TEST_F(FreeMode, TruckIsChosenFromTheSavedVehicle) {
    bootApp();
    struct Case {
        int selected;
        int truck;
        int warnings;  // lines naming SelectedVehicle
    };
    // Outside the list TRUCK still brings a truck: the first, which every player owns.
    for (const Case c : {Case{0, 0, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{-1, 0, 1}, Case{1, 1, 0},
                         Case{INT_MAX, 0, 1}, Case{INT_MIN, 0, 1}}) {
        // Three trucks make 0 to 2 the valid range, so 3 is the first index past the end: it gives
        // truck 0 and one warning.
        SaveStore::WriteInt(keys::SelectedVehicle, c.selected);
        log.clear();
        open("FreeMode");
        EXPECT_EQ(freeMode().getPlayer_Truck(), refs.truckTemplates[c.truck].get()) << c.selected;
        // Counted after the load and the extra lookup above, so a bad index may give one line for
        // both together, not one each.
        EXPECT_EQ(log.count(LogLevel::Warning, "SelectedVehicle"), c.warnings) << c.selected;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << c.selected;
        EXPECT_TRUE(level().CurrentTruck_Player) << c.selected;
    }
}

TEST_F(FreeMode, SpawnDrawNeverPicksTheLastOfThree) {
    bootFreeMode();
    std::vector<int> hits(3, 0);
    // Fixed seeds make the counts repeatable. An even draw between two points gives about 300 hits
    // each, so more than 200 leaves room for chance.
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        Random::Seed(seed);
        const int index = drawnIndex();
        ASSERT_GE(index, 0);
        ++hits[std::size_t(index)];
    }
    EXPECT_EQ(hits[2], 0) << "the last listed spawn point is never drawn";
    EXPECT_GT(hits[0], 200);
    EXPECT_GT(hits[1], 200);
}

TEST_F(FreeMode, SpawnDrawOfOneOrNoPoints) {
    bootFreeMode();
    // With a single point the last entry is also the first, and it must still be returned. An
    // empty list gives null.
    freeMode().truck_PlayerPosition = {refs.spawnPoints[1]};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random::Seed(seed);
        EXPECT_EQ(freeMode().getTruck_PlayerPosition(), refs.spawnPoints[1].get());
    }
    freeMode().truck_PlayerPosition.clear();
    EXPECT_EQ(freeMode().getTruck_PlayerPosition(), nullptr);
}

TEST_F(FreeMode, SwitchingTwiceReturnsToTheTruckAtTheAnimalsPlace) {
    bootFreeMode();
    ASSERT_TRUE(level().CurrentTruck_Player);
    ASSERT_TRUE(level().CurrentAnimal_Player);
    ASSERT_TRUE(truck().activeSelf());
    ASSERT_FALSE(animal().activeSelf());
    // Moved away from its spawn point, so the animal can match only by taking over the truck's
    // current place.
    truck().transform().setPosition({12, 1, 40});
    truck().transform().setEulerAngles({0, 140, 0});

    freeMode().ActivateAnimal();
    EXPECT_TRUE(animal().activeSelf());
    EXPECT_FALSE(truck().activeSelf());
    EXPECT_TRUE(samePlace(animal().transform().position(), {12, 1, 40}));
    EXPECT_TRUE(sameFacing(animal().transform().rotation(), math::Euler({0, 140, 0})));
    EXPECT_TRUE(shown(level().AnimalControls));
    EXPECT_FALSE(shown(level().vehicleControls));
    EXPECT_FALSE(shown(level()._vehicleCamera));
    ASSERT_TRUE(FadeController::m_instance->get()) << "the switch flashes the screen";
    advance(0.5);
    EXPECT_GT(FadeController::m_fadePanel->get()->color.w, 0.0f);

    // The animal walks up a slope and turns before the player switches back.
    animal().transform().setPosition({-7, 9.5f, 3});
    animal().transform().setEulerAngles({12, 75, 0});
    freeMode().ActivateTruck();
    EXPECT_TRUE(truck().activeSelf());
    EXPECT_FALSE(animal().activeSelf());
    // The truck is set down 3 m above the animal, 9.5 + 3 = 12.5, while the switch to the animal
    // above kept the height of 1. The animal's full rotation is taken over, including the 12
    // degree pitch.
    EXPECT_TRUE(samePlace(truck().transform().position(), {-7, 12.5f, 3})) << "3 m above";
    EXPECT_TRUE(sameFacing(truck().transform().rotation(), math::Euler({12, 75, 0})));
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_FALSE(shown(level().AnimalControls));
    EXPECT_TRUE(shown(level()._vehicleCamera));
}

TEST_F(FreeMode, SwitchWithoutAnAnimalWarnsAndKeepsTheTruck) {
    layout.spawnAnimal = false;
    bootFreeMode();
    ASSERT_FALSE(level().CurrentAnimal_Player);
    // With nothing to switch to, the call must change neither the truck nor the controls and must
    // warn exactly once.
    freeMode().ActivateAnimal();
    EXPECT_TRUE(truck().activeSelf());
    EXPECT_TRUE(shown(level().vehicleControls));
    EXPECT_EQ(log.count(LogLevel::Warning, "cannot switch to the animal"), 1);
}

}  // namespace
}  // namespace wh::test
