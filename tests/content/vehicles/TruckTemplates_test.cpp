#include "content/vehicles/TruckTemplates.h"

#include <algorithm>
#include <string>

#include "content/animals/AnimalTemplates.h"
#include "content/menu/StoreTables.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/FinalDestination.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::animals::PlayerAnimal;
namespace vehicles = content::vehicles;

// Flat ground and every truck template, as the transport scene builds them.
class TruckTemplates : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Yard", [this] {
            CreateObject("Ground").addComponent<GroundCollider>();
            trucks = vehicles::BuildTruckTemplates();
            for (int i = 0; i < 5; ++i)
                animalTemplates.push_back(content::animals::BuildAnimalTemplate(PlayerAnimal(i)));
        })});
    }
    GameObject& spawnTruck(int index, Vec3 at) {
        return Instantiate(*trucks[std::size_t(index)], at, Quat(1, 0, 0, 0));
    }
    std::vector<Ref<GameObject>> trucks;
    std::vector<Ref<GameObject>> animalTemplates;
};

TEST_F(TruckTemplates, OneTemplatePerStoreTruckInStoreOrder) {
    ASSERT_EQ(trucks.size(), content::menu::kTrucks.size());
    for (std::size_t i = 0; i < trucks.size(); ++i)
        EXPECT_EQ(trucks[i]->name(), std::string("Truck ") + content::menu::kTrucks[i].name);
}

TEST_F(TruckTemplates, RampFootRestsJustClearOfTheGround) {
    // Lowered, the ramp must not drag on the ground, yet stay low enough for an
    // animal's step.
    for (int i = 0; i < int(trucks.size()); ++i) {
        SCOPED_TRACE(trucks[std::size_t(i)]->name());
        GameObject& truck = spawnTruck(i, {float(i) * 20.0f, 0.8f, 0});
        frames(1);
        truck.getComponent<BackTrailerrController>()->DoorControlerMethod(true);
        advance(2.0);
        Transform* ramp = truck.transform().find("Ramp");
        ASSERT_NE(ramp, nullptr);
        const float foot = ramp->gameObject().getComponent<BoxCollider>()->bounds().min().y;
        EXPECT_GT(foot, 0.02f);
        EXPECT_LT(foot, 0.3f);
        EXPECT_EQ(truck.getComponent<VehicleController>()->isGrounded(), true);
        EXPECT_GT(truck.transform().up().y, 0.99f);
    }
}

// Lowest point of the ramp's collider above the ground, metres.
float rampFloor(GameObject& truck) {
    Transform* ramp = truck.transform().find("Ramp");
    return ramp ? ramp->gameObject().getComponent<BoxCollider>()->bounds().min().y : -1.0f;
}

// Highest point of the ramp's collider above the ground, metres.
float rampTop(GameObject& truck) {
    Transform* ramp = truck.transform().find("Ramp");
    return ramp ? ramp->gameObject().getComponent<BoxCollider>()->bounds().max().y : -1.0f;
}

TEST_F(TruckTemplates, ShutDoorLiftsTheRampWithinHalfASecond) {
    for (int i = 0; i < int(trucks.size()); ++i) {
        SCOPED_TRACE(trucks[std::size_t(i)]->name());
        GameObject& truck = spawnTruck(i, {float(i) * 20.0f, 0.8f, 0});
        auto* door = truck.getComponent<BackTrailerrController>();
        frames(1);
        door->DoorControlerMethod(true);
        advance(1.0);
        EXPECT_LT(rampFloor(truck), 0.3f);
        door->DoorControlerMethod(false);
        // A quarter second in, the ramp's far end is on its way up (about 2.2 m); by
        // half a second it stands lifted, its top over 3.2 m up and its lowest edge at
        // the bed's rear, far off the ground.
        advance(0.25);
        const float halfWay = rampTop(truck);
        EXPECT_GT(halfWay, 1.5f);
        EXPECT_LT(halfWay, 3.0f);
        advance(0.3);
        EXPECT_GT(rampTop(truck), 3.2f);
        EXPECT_GT(rampFloor(truck), 0.7f);
    }
}

TEST_F(TruckTemplates, LiftedRampRidesWithTheTruckClearOfTheGround) {
    for (int i = 0; i < int(trucks.size()); ++i) {
        SCOPED_TRACE(trucks[std::size_t(i)]->name());
        GameObject& truck = spawnTruck(i, {float(i) * 20.0f, 0.8f, 0});
        frames(1);
        auto* drive = truck.getComponent<VehicleController>();
        VehicleInput input;
        input.throttle = 1;
        drive->setInputOverride(input);
        float lowest = 1e9f;
        // Full throttle for three seconds, braking for two (the truck pitches both ways):
        // the ramp's lowest edge stays well above the ground.
        for (int f = 0; f < 300; ++f) {
            if (f == 180) {
                input.throttle = 0;
                input.brake = 1;
                drive->setInputOverride(input);
            }
            frames(1);
            lowest = std::min(lowest, rampFloor(truck));
        }
        EXPECT_GT(truck.transform().position().z, 10.0f);
        EXPECT_GT(lowest, 0.6f);
        DestroyImmediate(truck);
        frames(1);
    }
}

TEST_F(TruckTemplates, EveryAnimalWalksUpEveryRampIntoTheBed) {
    for (int t = 0; t < int(trucks.size()); ++t) {
        for (int a = 0; a < int(animalTemplates.size()); ++a) {
            SCOPED_TRACE(trucks[std::size_t(t)]->name() + " with " +
                         animalTemplates[std::size_t(a)]->name());
            GameObject& truck = spawnTruck(t, {0, 0.8f, 0});
            // The stick is the animal's: the truck stands parked, as on the level while
            // the animal controls show.
            truck.getComponent<VehicleController>()->canControl = false;
            advance(1.0);
            GameObject& animal =
                Instantiate(*animalTemplates[std::size_t(a)],
                            {0, 0.05f, vehicles::RampFootZ(t) - 2.5f}, Quat(1, 0, 0, 0));
            frames(2);
            truck.getComponent<BackTrailerrController>()->DoorControlerMethod(true);
            Transform* found = truck.transform().find("Trailer/LoadingTarget");
            ASSERT_NE(found, nullptr);
            GameObject* target = &found->gameObject();
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(target->activeSelf());

            InputService::get().setAxis("Vertical", 1);
            advance(4.0);
            InputService::get().releaseAxis("Vertical");
            // Standing on the bed floor inside the loading target: its parking has run.
            EXPECT_GT(target->getComponent<FinalDestination>()->timer, 0.5f);
            const float floorTop = truck.transform().position().y + 0.4f;
            EXPECT_NEAR(animal.transform().position().y, floorTop, 0.1f);
            DestroyImmediate(animal);
            DestroyImmediate(truck);
            frames(1);
        }
    }
}

}  // namespace
}  // namespace wh::test
