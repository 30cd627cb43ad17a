/*
 * Checks the arrow that leads the player to the current goal, first through its two pure functions
 * for angle and distance text, then as a component in a small hand-built world. There the choice
 * of goal depends on which controls are active, which destinations and gates are active, and
 * whether the animal is in the truck. The tests change one of these, run a frame and read the
 * text, the arrow's rotation and the fade, so the goal has to be worked out afresh while the game
 * runs.
 */
#include "content/hud/GoalArrow.h"

#include <cmath>

#include "game/transport/CheckPoint.h"
#include "game/transport/FinalDestination.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/render.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::hud::GoalArrow;

// Angles are turns about the screen's z axis: 0 points up, positive turns counter-clockwise to the
// left, negative to the right.
TEST(GoalArrowTurn, PointsWhereTheGoalLiesSeenFromTheCamera) {
    struct Case {
        const char* name;
        Vec3 view, from, to;
        float degrees;
    };
    // Only x and z count. With the view along +z, a goal at (10, 10) lies 45 degrees to the right
    // and gives -45. Where no direction is left, as with a goal underfoot, a vertical view or a
    // NaN, the answer is 0 and not NaN.
    const Case cases[] = {
        {"straight ahead", {0, 0, 1}, {0, 0, 0}, {0, 0, 30}, 0},
        {"ahead and right", {0, 0, 1}, {0, 0, 0}, {10, 0, 10}, -45},
        {"left", {0, 0, 1}, {0, 0, 0}, {-10, 0, 0}, 90},
        {"right", {0, 0, 1}, {5, 0, 5}, {15, 0, 5}, -90},
        {"view along +x, goal along +z is on the left", {1, 0, 0}, {0, 0, 0}, {0, 0, 8}, 90},
        {"height does not count", {0, -0.5f, 1}, {0, 0, 0}, {0, 40, 10}, 0},
        {"a goal underfoot", {0, 0, 1}, {3, 0, 3}, {3, 9, 3}, 0},
        {"looking straight down", {0, -1, 0}, {0, 0, 0}, {10, 0, 0}, 0},
        {"no number", {0, 0, 1}, {0, 0, 0}, {NAN, 0, 4}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GoalArrow::arrowDegrees(c.view, c.from, c.to), c.degrees, 1e-3f) << c.name;
    // Straight behind is a half turn either way.
    EXPECT_NEAR(std::abs(GoalArrow::arrowDegrees({0, 0, 1}, {0, 0, 0}, {0, 0, -5})), 180, 1e-3f);
}

TEST(GoalArrowText, WholeMetresWithTheUnit) {
    struct Case {
        float metres;
        const char* text;
    };
    // Rounds to the nearest metre, so 125.4 gives 125 and 125.5 gives 126. Negative and non-finite
    // distances give an empty string, and huge ones stop at 99999 so the text keeps a bounded
    // width.
    const Case cases[] = {{125.4f, "125 m"}, {125.5f, "126 m"}, {0, "0 m"},     {0.49f, "0 m"},
                          {-1, ""},          {NAN, ""},         {INFINITY, ""}, {1e9f, "99999 m"}};
    for (const Case& c : cases)
        EXPECT_EQ(GoalArrow::distanceText(c.metres), c.text) << c.metres;
}

// A level controller (never switched on), a truck at the origin facing +z with the
// camera behind it, an animal, and the arrow with its text.
class GoalArrowTest : public TestWorld {
protected:
    void SetUp() override {
        config_.device.screenWidth = 1280;
        config_.device.screenHeight = 720;
        boot();
        GameObject& level = CreateObject("GameManager");
        // Must come before the controller is added, so that the controller is never on an active
        // object, not even for a moment.
        level.setActive(false);
        gm = &level.addComponent<GameManager_DinoTransport>();
        truck = &CreateObject("Truck");
        truck->setTag("Player");
        animal = &CreateObject("Animal");
        animal->setTag("Animal");
        animal->transform().setPosition({-10, 0, 0});
        controls = &CreateObject("AnimalControls");
        // Hidden animal controls mean the truck is being driven; a test turns them on to make the
        // animal the one being guided.
        controls->setActive(false);
        gm->CurrentTruck_Player = *truck;
        gm->CurrentAnimal_Player = *animal;
        gm->AnimalControls = *controls;
        GameObject& eye = CreateObject("Camera");
        eye.transform().setPosition({0, 3, -8});
        eye.addComponent<Camera>();
        camera = &eye;

        Canvas& canvas = ui::MakeCanvas("Hud");
        RectTransform& box = ui::MakeRect(canvas.transform(), "Goal", {190, 60});
        fade = &box.gameObject().addComponent<CanvasGroup>();
        arrow = &ui::MakeRect(box.transform(), "Arrow", {40, 40});
        text = &ui::MakeText(box.transform(), "Distance", "", {120, 40});
        auto& goal = box.gameObject().addComponent<GoalArrow>();
        goal.level = *gm;
        goal.arrow = *arrow;
        goal.distance = *text;
        goal.fade = *fade;
    }
    // The tag says whom the destination is for: "Player" for the truck, "Animal" for the walking
    // animal.
    FinalDestination& destination(const char* name, Vec3 at, const char* tag) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        auto& d = o.addComponent<FinalDestination>();
        d.desiredTag = tag;
        return d;
    }
    // Where the arrow's tip points on screen (x right, y up), from its turn.
    Vec2 tip() const {
        // The arrow points up when unturned, so turning the up vector gives its tip: -90 degrees
        // gives (1, 0), to the right.
        Vec3 up = arrow->transform().localRotation() * Vec3(0, 1, 0);
        return {up.x, up.y};
    }
    GameManager_DinoTransport* gm = nullptr;
    GameObject *truck = nullptr, *animal = nullptr, *controls = nullptr, *camera = nullptr;
    CanvasGroup* fade = nullptr;
    RectTransform* arrow = nullptr;
    Text* text = nullptr;
};

TEST_F(GoalArrowTest, TruckIsShownTheWayToTheDeliveryBay) {
    destination("Bay", {30, 0, 40}, "Player");
    frames(1);
    EXPECT_EQ(text->text(), "50 m");
    // 30 right for every 40 ahead: a tip up and to the right.
    EXPECT_NEAR(tip().x, 0.6f, 1e-4f);
    // The distance is the square root of 30² + 40², which is 50, so the tip is (30/50, 40/50). It
    // is measured from the truck; from the camera at z -8 it would be about 57.
    EXPECT_NEAR(tip().y, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
}

TEST_F(GoalArrowTest, AnEmptyTruckIsSentToTheAnimalFirst) {
    FinalDestination& bay = destination("Bay", {30, 0, 40}, "Player");
    bay.needsAnimalAboard = true;
    bay.AnimalObject = *animal;
    frames(1);
    EXPECT_EQ(text->text(), "10 m");
    // The animal stands at (-10, 0, 0), straight to the left of a view along +z.
    EXPECT_NEAR(tip().x, -1, 1e-4f);
    // Once the animal rides in the truck, the bay is next.
    animal->transform().setParent(&truck->transform());
    // Local to the truck, so the animal now sits just behind the truck's origin. The 50 m below is
    // still the truck's own distance to the bay.
    animal->transform().setLocalPosition({0, 1, -2});
    frames(1);
    EXPECT_EQ(text->text(), "50 m");
}

TEST_F(GoalArrowTest, AnEmptyTruckParksAtThePickupBayBeforeGoingToTheAnimal) {
    FinalDestination& bay = destination("Bay", {30, 0, 40}, "Player");
    bay.needsAnimalAboard = true;
    bay.AnimalObject = *animal;
    FinalDestination& pickup = destination("Pickup", {0, 0, -15}, "Player");
    frames(1);
    // The animal is only 10 m away, yet the pickup bay at 15 m wins: the order of the steps
    // decides, not the nearest object.
    EXPECT_EQ(text->text(), "15 m");
    EXPECT_NEAR(tip().y, -1, 1e-4f);
    // Parked: the pickup bay hides itself, and the animal is the goal until aboard.
    pickup.gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(text->text(), "10 m");
}

// The gate is a CheckPoint and not a FinalDestination, so this covers the second kind of goal and
// its place ahead of the bay.
TEST_F(GoalArrowTest, ACheckpointGateComesBeforeTheBay) {
    destination("Bay", {0, 0, 100}, "Player");
    GameObject& gate = CreateObject("Gate");
    gate.transform().setPosition({0, 0, 20});
    gate.addComponent<CheckPoint>().TargetTag = "Player";
    frames(1);
    EXPECT_EQ(text->text(), "20 m");
    // A passed gate hides itself: the bay is the goal again.
    gate.setActive(false);
    frames(1);
    EXPECT_EQ(text->text(), "100 m");
}

TEST_F(GoalArrowTest, TheWalkingAnimalIsShownItsLoadingTarget) {
    destination("Bay", {30, 0, 40}, "Player");
    destination("LoadingTarget", {-10, 0, 25}, "Animal");
    controls->setActive(true);
    frames(1);
    // Measured from the animal at (-10, 0, 0), which gives 25 m straight ahead. From the truck it
    // would be about 27 m and off to the left.
    EXPECT_EQ(text->text(), "25 m");
    EXPECT_NEAR(tip().y, 1, 1e-4f);
}

TEST_F(GoalArrowTest, WithNoGoalTheArrowFadesOut) {
    frames(1);
    EXPECT_FLOAT_EQ(fade->alpha, 0);
    // Created after the arrow has already run a frame, so a search made once at the start would
    // miss it.
    FinalDestination& bay = destination("Bay", {0, 0, 12}, "Player");
    frames(1);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
    bay.gameObject().setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(fade->alpha, 0);
}

}  // namespace
}  // namespace wh::test
