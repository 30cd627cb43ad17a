/*
 * Steers a player's animal with fed stick, shift and touch input, then checks where it ends up and
 * which events it raised. The fixture settles a walker and hooks listeners to OnMove and OnJump,
 * so tests can compare positions and counters after a known number of 0.02 s steps. Tables whose
 * rows need a clean scene reboot first and build the animal again. The later tests cover
 * reparenting, the GroundCheck child, copying, and an AnimalEvent whose listeners change while it
 * is being raised.
 */
#include "game/animals/AnimalController.h"

#include <cmath>

#include "game/animals/AnimalsFixture.h"

namespace wh::test {
namespace {

class PlayerAnimal : public AnimalsFixture {
protected:
    // A walker facing yaw degrees, settled on the ground, with a listener on OnMove.
    AnimalController& animal(float yaw = 0) {
        GameObject& o = walker("Animal", {0, 0, 0}, yaw);
        AnimalController& a = o.addComponent<AnimalController>();
        a.OnMove.AddListener([this](float s) {
            lastMove = s;
            ++moves;
        });
        a.OnJump.AddListener([this] { ++jumps; });
        // These steps let the component start and the walker settle. They raise OnMove too, so
        // moves is cleared afterwards; reboot() does not touch it, and each table row needs to
        // count from zero.
        step(5);
        moves = 0;
        return a;
    }
    // OnMove reports an absolute speed, so -1 can only mean that it was never raised.
    float lastMove = -1;
    int moves = 0;
    int jumps = 0;
};

TEST_F(PlayerAnimal, VerticalStickWalksAlongForwardAtOneSpeed) {
    struct Case {
        float vertical;
        int shiftKey;  // 0: none
        float speed;   // expected units per second along forward (negative: backwards)
    };
    // The stick works as a switch, not a scale: 0.5 and 1.0 both give 3. The dead zone ends
    // somewhere between 0.0005, which stands still, and 0.002, which walks at full speed. Either
    // shift key raises 3 to 5, and the sign of the stick only picks the direction.
    const Case cases[] = {
        {0.5f, 0, 3},
        {1.0f, 0, 3},
        {-1.0f, 0, -3},
        {0.0005f, 0, 0},
        {0.002f, 0, 3},
        {0.5f, KeyCode::LeftShift, 5},
        {-0.5f, KeyCode::RightShift, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.vertical << " shift " << c.shiftKey);
        reboot();
        ground();
        // Facing +x, so a walk along world z would show up as an error.
        AnimalController& a = animal(90);
        if (c.shiftKey) input().feedKey(c.shiftKey, true);
        input().setAxis("Vertical", c.vertical);
        // A full stick sideways must not steer.
        input().setAxis("Horizontal", 1);
        const Vec3 start = a.transform().position();
        const Quat facing = a.transform().rotation();
        // 50 steps of 0.02 s make one second, so the distance moved equals the speed: -0.5 with
        // right shift must change x by -5.
        step(50);
        const Vec3 moved = a.transform().position() - start;
        EXPECT_NEAR(moved.x, c.speed, 0.05f);
        EXPECT_NEAR(moved.z, 0, 0.01f);
        EXPECT_NEAR(math::Angle(facing, a.transform().rotation()), 0, 0.01f);
        EXPECT_FLOAT_EQ(lastMove, std::abs(c.speed));
        EXPECT_FLOAT_EQ(a.CurrentMovementSpeed, std::abs(c.speed));
        // OnMove is raised on every active step, even at speed 0, so the 0.0005 row also expects
        // 50.
        EXPECT_EQ(moves, 50);
    }
}

TEST_F(PlayerAnimal, InactiveAnimalNeitherMovesNorFalls) {
    ground();
    AnimalController& a = animal();
    // Lift it into the air: an active animal would sink back.
    a.transform().setPosition({0, 3, 0});
    a.isActiveMehtod(false);
    input().setAxis("Vertical", 1);
    step(50);
    EXPECT_EQ(a.transform().position(), Vec3(0, 3, 0));
    EXPECT_EQ(moves, 0);
    a.isActiveMehtod(true);
    step(50);
    // A full second at speed 3 would cover 3 units, and the lower bound leaves some slack. The
    // walk resumes without any new input, since the stick was still held while the animal was
    // inactive.
    EXPECT_GT(a.transform().position().z, 2.5f);
    EXPECT_LT(a.transform().position().y, 3.0f);
    EXPECT_EQ(moves, 50);
}

TEST_F(PlayerAnimal, JumpInputNeedsMoreThanOneFinger) {
    ground();
    AnimalController& a = animal();
    struct Case {
        int fingers;
        bool jump;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.fingers);
        input().setTouchCount(c.fingers);
        EXPECT_EQ(a.GetJumpInput(), c.jump);
    }
}

TEST_F(PlayerAnimal, OneFingerNeverHopsTwoFingersHopOnGroundedStepsOnly) {
    ground();
    AnimalController& a = animal();
    const float restY = a.transform().position().y;
    input().setTouchCount(1);
    step(25);
    EXPECT_EQ(jumps, 0);
    EXPECT_NEAR(a.transform().position().y, restY, 0.01f);

    input().setTouchCount(2);
    // Holding two fingers down keeps asking for a hop, so the ground contact alone decides how
    // often one starts.
    float highest = restY;
    for (int i = 0; i < 25; ++i) {
        const int before = jumps;
        step();
        // A hop starts only from a step that found the animal on the ground.
        if (jumps > before) {
            EXPECT_EQ(jumps, before + 1);
            EXPECT_TRUE(a.isGrounded);
        }
        highest = std::max(highest, a.transform().position().y);
    }
    // More than 5 shows that the animal hops again after landing. Fewer than 25 shows that some
    // steps found it in the air and started no hop.
    EXPECT_GT(jumps, 5);
    EXPECT_LT(jumps, 25);
    // No vertical speed carries over: a hop lifts by one step of jumpForce only.
    EXPECT_GT(highest, restY + 0.1f);
    // One step at a jump force of 8 lifts 8 * 0.02 = 0.16 units, and 0.03 is tolerance. A speed
    // that built up over several steps would climb past that.
    EXPECT_LE(highest, restY + 8 * 0.02f + 0.03f);
}

TEST_F(PlayerAnimal, ReparentsUnderPlatformAndBackToRoot) {
    ground();
    AnimalController& a = animal();
    GameObject& trailer = CreateObject("Trailer");
    trailer.transform().setPosition({10, 0, 0});
    const Vec3 before = a.transform().position();

    // Reparenting has to keep the world position: under a trailer at x = 10, an animal at x = 0
    // gets a local x of -10. Moving the trailer by 2 then carries the animal by 2.
    a.setParentObject(&trailer.transform());
    EXPECT_EQ(a.transform().parent(), &trailer.transform());
    EXPECT_NEAR(glm::length(a.transform().position() - before), 0, 1e-4f);
    trailer.transform().setPosition({12, 0, 0});
    EXPECT_NEAR(a.transform().position().x, before.x + 2, 1e-4f);

    a.setParentObject(nullptr);
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_NEAR(a.transform().position().x, before.x + 2, 1e-4f);
    // Once released, the animal must stay put while its former parent moves away.
    trailer.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(a.transform().position().x, before.x + 2, 1e-4f);
}

TEST_F(PlayerAnimal, StartAddsOneGroundCheckAndLeavesThePointerFree) {
    struct Case {
        bool hasGroundCheck;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.hasGroundCheck);
        reboot();
        GameObject& o = walker("Animal", {0, 0, 0});
        // A GroundCheck placed beforehand must be kept where it is, at local y -1. Without one,
        // Start creates it at 0.1, so the height below tells the two apart.
        if (c.hasGroundCheck) {
            CreateObject("GroundCheck", &o.transform()).transform().setLocalPosition({0, -1, 0});
        }
        o.addComponent<AnimalController>();
        step();
        int checks = 0;
        for (Transform* child : o.transform().children())
            if (child->gameObject().name() == "GroundCheck") ++checks;
        EXPECT_EQ(checks, 1);
        const Vec3 local = o.transform().find("GroundCheck")->localPosition();
        EXPECT_FLOAT_EQ(local.y, c.hasGroundCheck ? -1.0f : 0.1f);
        // The mouse must stay free to click PAUSE and the steering buttons.
        EXPECT_FALSE(Device::cursorLocked());
        EXPECT_TRUE(Device::cursorVisible());
    }
}

TEST_F(PlayerAnimal, GetAxisReadsBothSticks) {
    AnimalController& a = CreateObject("Animal").addComponent<AnimalController>();
    input().setAxis("Horizontal", -0.25f);
    // No step follows, so getAxis() has to read the sticks directly and not a value stored during
    // a frame.
    input().setAxis("Vertical", 0.75f);
    EXPECT_EQ(a.getAxis(), Vec2(-0.25f, 0.75f));
}

TEST_F(PlayerAnimal, CopiedAnimalStartsWithoutTheSourceListeners) {
    GameObject& o = CreateObject("Animal");
    AnimalController& a = o.addComponent<AnimalController>();
    int heard = 0;
    a.OnJump.AddListener([&heard] { ++heard; });
    // A copied listener would still refer to the same heard counter, so raising the copy's event
    // would count as a jump of the source.
    GameObject& copy = Instantiate(o);
    AnimalController& b = *copy.getComponent<AnimalController>();
    EXPECT_EQ(b.OnJump.listenerCount(), 0);
    b.OnJump.Invoke();
    EXPECT_EQ(heard, 0);
    a.OnJump.Invoke();
    EXPECT_EQ(heard, 1);
}

TEST(AnimalEvents, ListenersAddedOrRemovedWhileRaising) {
    AnimalEvent<float> event;
    std::vector<std::string> heard;
    // Captured by reference, because the id exists only after the first listener has been added.
    int second = 0;
    const int first = event.AddListener([&](float v) {
        heard.push_back("first " + std::to_string(int(v)));
        // Removing a later listener during the raise skips it at once.
        event.RemoveListener(second);
        event.AddListener([&](float w) { heard.push_back("late " + std::to_string(int(w))); });
    });
    second = event.AddListener([&](float) { heard.push_back("second"); });
    // This raise records "first 1", drops the second listener before its turn and adds a late one,
    // which must wait for the next raise. With first removed as well, Invoke(2) reaches only the
    // late listener.
    event.Invoke(1);
    event.RemoveListener(first);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "late 2"}));
    EXPECT_EQ(event.listenerCount(), 1);
}

}  // namespace
}  // namespace wh::test
