/*
 * Plays free mode from loading to driving: the save picks the truck, a draw picks its spawn point,
 * and the HUD's buttons swap truck and animal in place. Each check follows the same path: write
 * the save if needed, load the scene, run two frames so the objects are placed, then look up the
 * managers. The last test leaves the played truck aside and drives copies of every truck from
 * every spawn point.
 */
#include "content/scenes/FreeModeScene.h"

#include <cmath>
#include <set>

#include "content/BuildList.h"
#include "content/scenes/FreeModeMap.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/FreeModeManager.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/save_store.h"
#include "platform/vehicle.h"
#include "runtime/scenario/ScenarioRunner.h"
#include "support/PlayedGame.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

namespace fm = content::freemode;

// The real free-mode scene with the environment under it, played through the
// scenario commands so clicks go through the HUD as a player's would.
class FreeModeScene : public PlayedGame {
protected:
    void SetUp() override {
        startGame("FreeMode");
        run("frames 2");
    }
    // Loads the scene again with vehicle chosen, as the menu's store would leave it.
    void reloadWith(int vehicle) {
        // The choice must be in the save before the scene loads, because the load is what places
        // the truck.
        SaveStore::WriteInt(keys::SelectedVehicle, vehicle);
        Scenes::Load("FreeMode");
        run("frames 2");
    }
    // Looked up on each call, because a reload builds a new controller and a reference kept from
    // before it would be stale.
    GameManager_DinoTransport& level() {
        GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    FreeModeManager& players() {
        FreeModeManager* m = FindObjectOfType<FreeModeManager>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Index of the truck spawn point nearest to p on the ground.
    static int nearestSpawn(Vec3 p) {
        int best = -1;
        float bestDistance = 1e9f;
        const auto& spots = fm::truckSpawns();
        for (int i = 0; i < int(spots.size()); ++i) {
            const Vec3 s = spots[std::size_t(i)].position;
            // Only the ground distance counts, as a truck may stand a little higher or lower than
            // its table entry once it has settled on its wheels.
            float d = glm::length(Vec2(p.x - s.x, p.z - s.z));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // A truck half a metre or more from every point gives -1. That fails the placement test
        // directly and shows up as a foreign member in the spawn draw's set.
        return bestDistance < 0.5f ? best : -1;
    }
};

TEST_F(FreeModeScene, PlacesTheChosenTruckAndHidesTheAnimal) {
    for (int vehicle = 0; vehicle < 4; ++vehicle) {
        SCOPED_TRACE(vehicle);
        reloadWith(vehicle);
        GameManager_DinoTransport& gm = level();
        ASSERT_EQ(players().Trucks.size(), 4u) << "one truck per store entry";
        GameObject* truck = gm.CurrentTruck_Player.get();
        GameObject* animal = gm.CurrentAnimal_Player.get();
        ASSERT_NE(truck, nullptr);
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(truck->name(), players().Trucks[std::size_t(vehicle)]->name());
        EXPECT_TRUE(truck->activeInHierarchy());
        EXPECT_FALSE(animal->activeInHierarchy());
        EXPECT_GE(nearestSpawn(truck->transform().position()), 0);
        EXPECT_TRUE(gm.vehicleControls->activeSelf());
        EXPECT_FALSE(gm.AnimalControls->activeSelf());
        // Nothing of the previous load is left over.
        EXPECT_EQ(FindObjectsOfType<VehicleController>().size(), 1u);
    }
}

TEST_F(FreeModeScene, SpawnDrawUsesEveryPointButTheSpare) {
    // The last table entry is the spare, so draws may only give indices 0 to size - 2.
    const int drawable = int(fm::truckSpawns().size()) - 1;
    ASSERT_GE(drawable, 3);
    std::set<int> used;
    // Enough loads to make a missed point very unlikely: with three points drawn evenly, one given
    // point stays out of all 40 loads with a chance of (2/3)^40, about one in ten million.
    for (int load = 0; load < 40; ++load) {
        reloadWith(0);
        GameObject* truck = level().CurrentTruck_Player.get();
        ASSERT_NE(truck, nullptr);
        used.insert(nearestSpawn(truck->transform().position()));
    }
    std::set<int> expected;
    for (int i = 0; i < drawable; ++i)
        expected.insert(i);
    // Comparing whole sets catches both kinds of error: a point that is never drawn, and a draw of
    // the spare or of a place off the table.
    EXPECT_EQ(used, expected);
}

TEST_F(FreeModeScene, SwitchesPlaceEachObjectWhereTheOtherStood) {
    run("advance 10.5");
    GameManager_DinoTransport& gm = level();
    ASSERT_TRUE(gm.gameStarted);
    GameObject* truck = gm.CurrentTruck_Player.get();
    GameObject* animal = gm.CurrentAnimal_Player.get();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(animal, nullptr);

    // Driving first takes the truck away from its spawn point, so an animal put at the spawn point
    // instead of at the truck would fail the checks below.
    run("axis Vertical 1");
    run("advance 2");
    run("axis Vertical release");
    const Vec3 truckAt = truck->transform().position();
    const Quat truckFacing = truck->transform().rotation();
    run("click \"ANIMAL\"");
    EXPECT_TRUE(animal->activeInHierarchy());
    EXPECT_FALSE(truck->activeInHierarchy());
    EXPECT_NEAR(glm::distance(animal->transform().position(), truckAt), 0.0f, 1e-3f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; 1 means equal facing.
    EXPECT_NEAR(std::abs(glm::dot(animal->transform().rotation(), truckFacing)), 1.0f, 1e-4f);

    run("axis Vertical 1");
    run("advance 2");
    run("axis Vertical release");
    const Vec3 animalAt = animal->transform().position();
    EXPECT_GT(glm::length(Vec2(animalAt.x - truckAt.x, animalAt.z - truckAt.z)), 3.0f)
        << "the animal walks with the stick";
    const Quat animalFacing = animal->transform().rotation();
    run("click \"TRUCK\"");
    EXPECT_TRUE(truck->activeInHierarchy());
    EXPECT_FALSE(animal->activeInHierarchy());
    // The animal took over the truck's exact height, but the truck comes back 3 m above the
    // animal's position and has to fall.
    EXPECT_NEAR(glm::distance(truck->transform().position(), animalAt + Vec3(0, 3, 0)), 0.0f,
                1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(truck->transform().rotation(), animalFacing)), 1.0f, 1e-4f);

    // The truck drops back onto its wheels and drives on.
    run("advance 3");
    EXPECT_TRUE(truck->getComponent<VehicleController>()->isGrounded());
}

TEST_F(FreeModeScene, TrucksDriveStraightOffEverySpawnPoint) {
    // Every store truck, from every spawn point (the spare too), must find open road
    // ahead: full gas for 4 s covers ground along its heading without hitting anything.
    FreeModeManager& m = players();
    // The played truck stands on one of the spawn points and would be in the way of the copy
    // placed there.
    level().CurrentTruck_Player->setActive(false);
    const auto& spots = fm::truckSpawns();
    for (std::size_t t = 0; t < m.Trucks.size(); ++t) {
        SCOPED_TRACE(m.Trucks[t]->name());
        std::vector<Ref<GameObject>> copies;
        // One truck model starts from all points at once, so the 4 s are simulated once per model
        // and not once per point.
        for (const fm::SpawnSpot& s : spots) {
            GameObject& copy =
                Instantiate(*m.Trucks[t], s.position, math::AngleAxis(s.yaw, Vec3(0, 1, 0)));
            copy.getComponent<VehicleController>()->setInputOverride({1, 0, 0, false});
            copies.push_back(Ref<GameObject>(copy));
        }
        run("advance 4");
        for (std::size_t i = 0; i < spots.size(); ++i) {
            SCOPED_TRACE(spots[i].name);
            const Vec3 moved = copies[i]->transform().position() - spots[i].position;
            const float yaw = glm::radians(spots[i].yaw);
            const Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
            // A level vector at right angles to the heading: yaw 0 gives ahead (0, 0, 1) and side
            // (1, 0, 0). Splitting the movement this way tells a truck that stopped short from one
            // that was pushed off its line.
            const Vec3 side{ahead.z, 0, -ahead.x};
            EXPECT_GT(glm::dot(moved, ahead), 10.0f);
            EXPECT_LT(std::abs(glm::dot(moved, side)), 1.5f);
            Destroy(*copies[i]);
        }
        // Destroyed objects go away with the frame, so this clears the points before the next
        // model is placed on them.
        run("frames 1");
    }
}

}  // namespace
}  // namespace wh::test
