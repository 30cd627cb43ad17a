/*
 * Checks hints that hide themselves once the truck or animal they watch has moved about 5 m over
 * the ground. The tests move the object by setting its position, run a frame so the hint can
 * notice, then read the hint's own active flag. The distance counts from where the object stood
 * when the hint was shown, so a frame has to pass before the first move.
 */
#include "content/scenes/FreeModeMoveHint.h"

#include "game/transport/GameManager_DinoTransport.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::freemode::MoveHint;

// A level controller without the environment, a truck and an animal, and one hint
// per player object under a control group that can be hidden and shown.
class FreeModeMoveHint : public TestWorld {
protected:
    void SetUp() override { build(); }
    // A fresh run of the fixture scene (the previous one, if any, shut down first).
    void build() {
        app_.reset();
        boot({scene("Hints", [this] {
            GameObject& controller = CreateObject("GameManager");
            // The controller stays inactive until its flags, truck and animal are set, so that it
            // does not start up with half-filled fields.
            controller.setActive(false);
            auto& gm = controller.addComponent<GameManager_DinoTransport>();
            gm.LoadEnviromentScene = false;
            gm.IsDescriptionIncluded = false;
            gm.seconds = 600;
            level = gm;
            GameObject& t = CreateObject("Truck");
            GameObject& a = CreateObject("Animal");
            gm.CurrentTruck_Player = t;
            gm.CurrentAnimal_Player = a;
            truck = t;
            animal = a;
            GameObject& g = CreateObject("Controls");
            group = g;
            for (bool watchTruck : {true, false}) {
                // Both hints hang under the group, so hiding the group takes them off screen
                // without touching their own active flags, which are what the tests read.
                GameObject& o = CreateObject(watchTruck ? "DriveHint" : "WalkHint", &g.transform());
                auto& h = o.addComponent<MoveHint>();
                h.level = gm;
                h.watchTruck = watchTruck;
                (watchTruck ? driveHint : walkHint) = h;
            }
            controller.setActive(true);
        })});
        app().start("Hints");
        frames(2);
    }
    Ref<GameManager_DinoTransport> level;
    Ref<GameObject> truck, animal, group;
    Ref<MoveHint> driveHint, walkHint;
};

TEST_F(FreeModeMoveHint, HidesOnceTheWatchedObjectHasMovedFarEnough) {
    struct Case {
        const char* what;
        Vec3 move;
        bool hidden;
    };
    // The limit lies between 4.9 and 5.1 m. The diagonal case moves only 3.6 m on each axis but
    // sqrt(3.6² + 3.6²) = 5.09 m in all, so it fails if the axes are tested one by one.
    const Case cases[] = {
        {"short of the distance", {4.9f, 0, 0}, false},
        {"just past it", {0, 0, 5.1f}, true},
        {"diagonally past it", {3.6f, 0, 3.6f}, true},
        {"straight up does not count", {0, 10, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A finished hint stays hidden, so each case needs a new scene.
        build();
        truck->transform().setPosition(c.move);
        frames(1);
        EXPECT_EQ(!driveHint->gameObject().activeSelf(), c.hidden);
        EXPECT_EQ(driveHint->done(), c.hidden);
        EXPECT_TRUE(walkHint->gameObject().activeSelf()) << "the animal did not move";
    }
}

TEST_F(FreeModeMoveHint, WatchesTheAnimalWhenAskedTo) {
    animal->transform().setPosition({0, 0, 6});
    frames(1);
    EXPECT_FALSE(walkHint->gameObject().activeSelf());
    EXPECT_TRUE(driveHint->gameObject().activeSelf());
}

TEST_F(FreeModeMoveHint, StartsAgainFromWhereTheObjectStandsWhenShown) {
    // A switch places the truck somewhere else just before its controls show: that
    // jump is not the player's driving.
    truck->transform().setPosition({4, 0, 0});
    frames(1);
    group->setActive(false);
    truck->transform().setPosition({40, 0, 0});
    group->setActive(true);
    frames(1);
    EXPECT_TRUE(driveHint->gameObject().activeSelf());
    // This is 4 m from the new start at 40. Measured from the origin, or added to the 4 m driven
    // before the switch, it would already be past the limit; 45.5 is 5.5 m away and hides the
    // hint.
    truck->transform().setPosition({44, 0, 0});
    frames(1);
    EXPECT_TRUE(driveHint->gameObject().activeSelf());
    truck->transform().setPosition({45.5f, 0, 0});
    frames(1);
    EXPECT_FALSE(driveHint->gameObject().activeSelf());
}

TEST_F(FreeModeMoveHint, StaysHiddenOnceDone) {
    truck->transform().setPosition({8, 0, 0});
    frames(1);
    ASSERT_TRUE(driveHint->done());
    // Showing the hint again from outside does not clear its done state, so it hides itself within
    // the next frame.
    driveHint->gameObject().setActive(true);
    frames(1);
    EXPECT_FALSE(driveHint->gameObject().activeSelf());
}

TEST_F(FreeModeMoveHint, WaitsWithoutALevelOrWhileTheObjectIsHidden) {
    truck->setActive(false);
    truck->transform().setPosition({20, 0, 0});
    frames(1);
    EXPECT_TRUE(driveHint->gameObject().activeSelf()) << "a hidden truck is not driven";
    // The level goes before the truck comes back, so the hint never gets to see the truck 20 m
    // away with a level to ask. The missing level must not log an error either.
    driveHint->level = nullptr;
    truck->setActive(true);
    frames(1);
    EXPECT_TRUE(driveHint->gameObject().activeSelf());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
