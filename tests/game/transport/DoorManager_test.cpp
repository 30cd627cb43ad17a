/*
 * Checks a door that opens while an object with the chosen tag stands in its trigger and closes
 * when that object leaves. Visitors start well outside the doorway, are moved in and out, and the
 * animator's openDoor is read after the world has settled.
 */
#include "game/transport/DoorManager.h"

#include "game/transport/TransportFixture.h"

namespace wh::test {
namespace {

class SceneDoor : public TransportFixture {};

TEST_F(SceneDoor, OpensWhileTargetTagStandsInside) {
    struct Case {
        const char* targetTag;
        const char* visitorTag;
        bool openWhileInside;
    };
    // A null targetTag keeps the component's default.
    for (Case c : {Case{nullptr, "Player", true}, Case{nullptr, "Nonaggressive", false},
                   Case{"food", "food", true}, Case{"food", "Player", false}}) {
        // Starts a new world for each case, so the previous doorway does not remain at the same
        // spot.
        app_.reset();
        SetUp();
        GameObject& doorway = triggerBox("Doorway", {0, 0, 0}, {3, 3, 3});
        Animator& animator = boolAnimator(doorway, "openDoor");
        auto& door = doorway.addComponent<DoorManager>();
        if (c.targetTag) door.targetTag = c.targetTag;
        GameObject& visitor = mover("Visitor", c.visitorTag, {0, 0, -20});
        settle();
        visitor.transform().setPosition({0, 0, 0});
        settle();
        EXPECT_EQ(animator.getBool("openDoor"), c.openWhileInside) << c.visitorTag;
        visitor.transform().setPosition({0, 0, -20});
        settle();
        EXPECT_FALSE(animator.getBool("openDoor")) << c.visitorTag;
    }
}

TEST_F(SceneDoor, OtherObjectLeavingKeepsItOpen) {
    GameObject& doorway = triggerBox("Doorway", {0, 0, 0}, {3, 3, 3});
    Animator& animator = boolAnimator(doorway, "openDoor");
    doorway.addComponent<DoorManager>();
    GameObject& player = mover("Player", "Player", {0, 0, -20});
    GameObject& stray = mover("Stray", "Nonaggressive", {5, 0, -20});
    settle();
    // Both fit inside the box side by side; then the stray alone leaves, and its exit must not
    // close the door on the player.
    player.transform().setPosition({-0.8f, 0, 0});
    stray.transform().setPosition({0.8f, 0, 0});
    settle();
    stray.transform().setPosition({5, 0, -20});
    settle();
    EXPECT_TRUE(animator.getBool("openDoor"));
}

}  // namespace
}  // namespace wh::test
