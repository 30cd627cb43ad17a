/*
 * Checks that one call moves both the truck's rear door and the loading target's visibility. SetUp
 * wires the truck by hand, and the first frame hides the target; after that DoorControlerMethod
 * drives the animator's OpenDoor and the target together.
 */
#include "game/transport/BackTrailerrController.h"

#include "game/transport/TransportFixture.h"

namespace wh::test {
namespace {

class RearDoor : public TransportFixture {
protected:
    void SetUp() override {
        TransportFixture::SetUp();
        GameObject& truck = CreateObject("Truck");
        GameObject& target = CreateObject("LoadingTarget", &truck.transform());
        GameObject& bed = CreateObject("Trailer", &truck.transform());
        door = truck.addComponent<BackTrailerrController>();
        door->_animator = boolAnimator(truck, "OpenDoor");
        door->finalDestination_Trailer = target;
        door->Trailer_Object = bed;
        loadingTarget = target;
    }
    bool doorOpen() const { return door->_animator->getBool("OpenDoor"); }
    Ref<BackTrailerrController> door;
    // Kept apart from the door's own reference, which one test clears while still looking at the
    // target.
    Ref<GameObject> loadingTarget;
};

TEST_F(RearDoor, LoadingTargetShownOnlyWhileDoorIsOpen) {
    frames(1);
    EXPECT_FALSE(loadingTarget->activeSelf()) << "hidden on the truck's first frame";
    EXPECT_FALSE(doorOpen());
    struct Step {
        bool open;
    };
    // true comes twice in a row to show that repeating a call does not toggle the door.
    for (Step s : {Step{true}, Step{false}, Step{true}, Step{true}, Step{false}}) {
        door->DoorControlerMethod(s.open);
        frames(1);
        EXPECT_EQ(loadingTarget->activeSelf(), s.open);
        EXPECT_EQ(doorOpen(), s.open);
    }
}

TEST_F(RearDoor, DoorWithoutLoadingTargetStillMoves) {
    // Cleared before the first frame, so there is no target to hide when it runs.
    door->finalDestination_Trailer.reset();
    frames(1);
    door->DoorControlerMethod(true);
    EXPECT_TRUE(doorOpen());
    EXPECT_TRUE(loadingTarget->activeSelf()) << "an unconfigured target is left alone";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
