/*
 * Checks that player input reaches only the object whose control group is visible. The fixture
 * builds a level controller with two control groups under one gameplay root, plus a truck, a
 * walking animal and a dinosaur. The tests assign the current truck and animal on the controller,
 * switch the groups on and off, let frames run, and read which object still accepts control.
 */
#include "content/hud/ControlHandover.h"

#include "game/animals/AnimalController.h"
#include "game/animals/DragonController.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A level controller with its control groups, a truck, a walking animal and a dinosaur.
class ControlHandoverTest : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Level", [this] {
            CreateObject("Ground").addComponent<GroundCollider>();
            GameObject& o = CreateObject("GameManager");
            // The object stays inactive until both components are attached and the fields are
            // filled in, so neither starts up with a half-configured controller. The activation
            // below comes last for that reason.
            o.setActive(false);
            gm = &o.addComponent<GameManager_DinoTransport>();
            o.addComponent<content::hud::ControlHandover>();
            gm->LoadEnviromentScene = false;
            gm->IsDescriptionIncluded = false;
            gm->seconds = 600;
            // Both control groups hang under this root, so hiding it hides them while their own
            // active flags stay as set. A group can therefore be switched on and still not show,
            // which the two "before play" cases rely on.
            GameObject& gameplay = CreateObject("Gameplay");
            gm->gamePlayControlesParent = gameplay;
            gm->vehicleControls = CreateObject("VehicleControls", &gameplay.transform());
            gm->AnimalControls = CreateObject("AnimalControls", &gameplay.transform());
            o.setActive(true);

            GameObject& t = CreateObject("Truck");
            t.transform().setPosition({0, 1, 0});
            t.addComponent<Rigidbody>();
            t.addComponent<BoxCollider>(Vec3(0), Vec3(2, 1, 4));
            truck = &t.addComponent<VehicleController>();
            GameObject& a = CreateObject("Animal");
            a.transform().setPosition({10, 0, 0});
            a.addComponent<CharacterController>();
            walker = &a.addComponent<AnimalController>();
            GameObject& d = CreateObject("Dino");
            d.transform().setPosition({-10, 0, 0});
            d.addComponent<CharacterController>();
            dino = &d.addComponent<DragonController>();
        })});
    }
    GameManager_DinoTransport* gm = nullptr;
    VehicleController* truck = nullptr;
    AnimalController* walker = nullptr;
    DragonController* dino = nullptr;
};

TEST_F(ControlHandoverTest, InputGoesOnlyToTheObjectWhoseControlsShow) {
    struct Case {
        bool gameplay, vehicle, animal;
        bool truckDrives, animalWalks;
    };
    const Case cases[] = {
        {true, true, false, true, false},
        {true, false, true, false, true},
        // Before play starts the controls' root is hidden: nothing moves.
        {false, true, false, false, false},
        {false, false, true, false, false},
    };
    // The same four cases run for both kinds of animal, with the truck staying the current vehicle
    // throughout.
    for (GameObject* who : {&walker->gameObject(), &dino->gameObject()}) {
        gm->CurrentTruck_Player = truck->gameObject();
        gm->CurrentAnimal_Player = *who;
        for (const Case& c : cases) {
            SCOPED_TRACE(who->name() + (c.gameplay ? " playing" : " before play") +
                         (c.vehicle ? " driving" : " walking"));
            gm->gamePlayControlesParent->setActive(c.gameplay);
            gm->vehicleControls->setActive(c.vehicle);
            gm->AnimalControls->setActive(c.animal);
            // The handover acts during a frame, so one has to pass between switching the groups
            // and reading the result.
            frames(1);
            EXPECT_EQ(truck->canControl, c.truckDrives);
            // The two animals are held back differently: the walker through its isActive flag,
            // with the component left alone, the dinosaur by disabling its whole controller
            // component.
            if (who == &walker->gameObject())
                EXPECT_EQ(walker->isActive, c.animalWalks);
            else
                EXPECT_EQ(dino->enabled(), c.animalWalks);
        }
    }
}

TEST_F(ControlHandoverTest, LevelWithoutPlayersIsLeftAlone) {
    // With neither player assigned, the handover has to run without errors and leave objects it
    // was not given alone, so the truck and walker in the scene keep their control flags on.
    gm->CurrentTruck_Player.reset();
    gm->CurrentAnimal_Player.reset();
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_TRUE(truck->canControl);
    EXPECT_TRUE(walker->isActive);
}

}  // namespace
}  // namespace wh::test
