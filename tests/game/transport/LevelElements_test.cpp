/*
 * Checks what a placed level does to its truck's rear door and to the intro camera. `makeLevel`
 * builds truck and level templates and hands the level to a `LevelManager`, which places a copy
 * and spawns the truck over the next frames. The placed level's first frame schedules the door
 * step, which acts half a second later on the truck held by the game manager. For that reason the
 * tests first wait for the scheduled call and then count frames from there.
 */
#include "game/transport/LevelElements.h"

#include "game/transport/BackTrailerrController.h"
#include "game/transport/LevelManager.h"
#include "game/transport/PlayerScript.h"
#include "game/transport/TransportFixture.h"

namespace wh::test {
namespace {

// Holds the game manager and level manager of the current case; both are replaced each time
// `makeLevel` runs.
class LevelStart : public TransportFixture {
protected:
    // One level template with a truck whose rear door starts as doorInitiallyOpen says.
    void makeLevel(DoorStatusAtStart door, bool doorInitiallyOpen, bool spawnTruck = true) {
        gm = levelController();
        GameObject& truck = CreateTemplate("Truck");
        truck.addComponent<PlayerScript>(PlayerType::Vehicle);
        // A child of the truck template, so each spawned truck carries its own target, which
        // `targetShown` looks up by name.
        GameObject& target = CreateObject("LoadingTarget", &truck.transform());
        auto& rear = truck.addComponent<BackTrailerrController>();
        rear._animator = boolAnimator(truck, "OpenDoor", doorInitiallyOpen);
        rear.finalDestination_Trailer = target;

        GameObject& level = CreateTemplate("Level");
        GameObject& spot = CreateObject("TruckSpawn", &level.transform());
        GameObject& camera = CreateObject("LevelCamera", &level.transform());
        auto& e = level.addComponent<LevelElements>();
        e.Trucks = {truck};
        e.yes_SpawnTruck = spawnTruck;
        e.truck_PlayerPosition = spot;
        e.doorStatusAtStart = door;
        e.Starter_virutalCamera = camera;

        GameObject& host = CreateObject("LevelManager");
        manager = host.addComponent<LevelManager>();
        // Filled after the component is added but before a frame runs, which is when the manager
        // places the level.
        manager->level = {level};
    }
    // Runs frames until the placed level's first frame has run (it schedules the door).
    void untilLevelsFirstFrame() {
        // The pending call is the sign that the first frame has run. Five frames bound the wait.
        for (int i = 0; i < 5; ++i) {
            frames(1);
            GameObject* placed = manager->placedLevel();
            if (placed &&
                placed->getComponent<LevelElements>()->IsCallPending("BackTrailerControles"))
                return;
        }
        FAIL() << "the level's first frame never ran";
    }
    bool doorOpen() const {
        // Reads the spawned truck, not the template, so a truck has to exist before this is
        // called.
        return gm->CurrentTruck_Player->getComponent<BackTrailerrController>()->_animator->getBool(
            "OpenDoor");
    }
    bool targetShown() const {
        return gm->CurrentTruck_Player->transform()
            .find("LoadingTarget")
            ->gameObject()
            .activeSelf();
    }
    Ref<GameManager_DinoTransport> gm;
    Ref<LevelManager> manager;
};

TEST_F(LevelStart, RearDoorIsSetHalfASecondAfterTheFirstFrame) {
    struct Case {
        DoorStatusAtStart status;
        bool initiallyOpen;
        bool openAfter;
    };
    // With `None` the door keeps its starting state, tried once open and once closed.
    const Case cases[] = {
        {DoorStatusAtStart::OpenDoor, false, true},
        {DoorStatusAtStart::CloseDoor, true, false},
        {DoorStatusAtStart::None, true, true},
        {DoorStatusAtStart::None, false, false},
    };
    const int halfSecond = 32;  // 0.5 s of 1/64 s frames
    for (const Case& c : cases) {
        // Each case needs a fresh world: the old one is dropped before a new one is set up.
        app_.reset();
        SetUp();
        makeLevel(c.status, c.initiallyOpen);
        untilLevelsFirstFrame();
        ASSERT_TRUE(gm->CurrentTruck_Player);
        // 31 frames are 31/64 = 0.484 s, one frame short of the door step.
        frames(halfSecond - 1);
        EXPECT_EQ(doorOpen(), c.initiallyOpen) << int(c.status) << ": not yet at 0.484 s";
        // `makeLevel` does not hide the target, so this also shows that it is hidden before the
        // door step.
        EXPECT_FALSE(targetShown()) << int(c.status);
        frames(1);
        EXPECT_EQ(doorOpen(), c.openAfter) << int(c.status) << ": set at 0.5 s";
        // The loading target follows the door only when the door is operated.
        const bool operated = c.status != DoorStatusAtStart::None;
        EXPECT_EQ(targetShown(), operated && c.openAfter) << int(c.status);
    }
}

TEST_F(LevelStart, LevelWithoutTruckSkipsTheDoorStep) {
    makeLevel(DoorStatusAtStart::OpenDoor, false, false);
    // The door step is scheduled even without a truck, so the missing truck has to be handled when
    // the step runs.
    untilLevelsFirstFrame();
    advance(1.0);
    EXPECT_FALSE(gm->CurrentTruck_Player);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(LevelStart, LevelCameraReplacesTheIntroCamera) {
    struct Case {
        bool levelHasCamera;
        const char* introCamera;
    };
    for (Case c : {Case{true, "LevelCamera"}, Case{false, "StarterCamera"}}) {
        app_.reset();
        SetUp();
        makeLevel(DoorStatusAtStart::None, false);
        if (!c.levelHasCamera) {
            // Edits the template before any frame has run, so the placed copy is made without a
            // camera.
            manager->level[0]->getComponent<LevelElements>()->Starter_virutalCamera.reset();
        }
        untilLevelsFirstFrame();
        ASSERT_TRUE(gm->Starter_virutalCamera);
        EXPECT_EQ(gm->Starter_virutalCamera->name(), c.introCamera);
        EXPECT_FALSE(gm->Starter_virutalCamera->isTemplate());
        // Keeps hold of the camera object itself, so the check below does not depend on the field
        // after play starts.
        GameObject& shown = *gm->Starter_virutalCamera;
        gm->StartGame();
        EXPECT_FALSE(shown.activeSelf()) << "play start hides the level's intro camera";
    }
}

}  // namespace
}  // namespace wh::test
