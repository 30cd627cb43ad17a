/*
 * Drives a primitive truck through the physics and checks its motion, brakes, steering, ground
 * contact, input sources and wheel models. Many tests hand an input to drive(), which runs a whole
 * number of physics steps, and then read the pose and the controller's state. Tests that compare
 * set-ups drop the app, boot and build again so that the runs don't affect each other. The
 * fixture's truck and controller pointers belong to one app and must be set anew after each reset.
 */
#include <cmath>

#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A primitive truck on a flat ground plane, settled on its springs. Each step() is one
// frame holding exactly one 0.02 s physics step.
class VehicleDriving : public TestWorld {
protected:
    void SetUp() override {
        boot();
        build();
    }
    // Sets both pointers again, so it has to follow every reset and boot of a test that wants the
    // standard truck. The 100 steps are 2 s, in which the truck drops from 0.6 m and comes to
    // rest.
    void build() {
        CreateObject("Ground").addComponent<GroundCollider>();
        TruckOptions o;
        o.position = {0, 0.6f, 0};
        o.withVisuals = false;
        truck = &MakePrimitiveTruck(o);
        vc = truck->getComponent<VehicleController>();
        steps(100);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    // The override outlives the call: later steps() go on with it until another replaces it or it
    // is cleared. Rounding matters because a float quotient can land just under a whole number,
    // and a plain cast would then lose a step; 1.5 s should give 75.
    void drive(VehicleInput in, float seconds) {
        vc->setInputOverride(in);
        steps(int(std::lround(seconds / 0.02f)));
    }
    Vec3 pos() const { return truck->transform().position(); }
    // Heading in degrees, positive towards +x (a right turn from +z).
    float yaw() const {
        // x comes first so that zero lies along +z: facing +x gives atan2(1, 0), which is 90
        // degrees.
        Vec3 f = truck->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    GameObject* truck = nullptr;
    VehicleController* vc = nullptr;
};

TEST_F(VehicleDriving, SettlesOnItsSpringsAndHoldsStillWithoutInput) {
    ASSERT_TRUE(vc->isGrounded());
    for (int i = 0; i < vc->wheelCount(); ++i) {
        EXPECT_TRUE(vc->wheelState(i).grounded) << i;
        EXPECT_GT(vc->wheelState(i).compression, 0.2f) << i;
        EXPECT_LT(vc->wheelState(i).compression, 0.8f) << i;
    }
    Vec3 start = pos();
    drive({}, 5);
    EXPECT_LT(glm::length(pos() - start), 0.01f);
    EXPECT_LT(vc->speed(), 0.1f);
    EXPECT_NEAR(truck->transform().up().y, 1.0f, 1e-3f);
}

TEST_F(VehicleDriving, ThrottleAcceleratesForwardAndSpeedReadsInKmh) {
    drive({.throttle = 1}, 3);
    float z1 = pos().z;
    EXPECT_GT(z1, 5.0f);
    EXPECT_NEAR(pos().x, 0.0f, 0.05f);
    // Over one more second the distance covered matches the reported speed.
    float before = vc->speed();
    drive({.throttle = 1}, 1);
    float metres = pos().z - z1;
    // The distance was covered in one second, so it is also the mean speed in m/s, and 10 m would
    // read as 36 km/h.
    float meanKmh = metres * 3.6f;
    EXPECT_GT(vc->speed(), before);
    // Under steady throttle the mean lies between the first and the last reading. A speed reported
    // in m/s would be too small to enclose it.
    EXPECT_GT(meanKmh, before);
    EXPECT_LT(meanKmh, vc->speed());
    EXPECT_GT(vc->forwardSpeed(), 0.0f);
}

TEST_F(VehicleDriving, BrakeStopsWhereCoastingDoesNot) {
    drive({.throttle = 1}, 4);
    ASSERT_GT(vc->speed(), 35.0f);
    drive({}, 1.5f);
    EXPECT_GT(vc->speed(), 30.0f) << "coasting alone keeps most of the speed";
    float z0 = pos().z;
    int stepsToStop = 0;
    vc->setInputOverride({.brake = 1});
    // The cap of 500 steps is 10 s; a truck that never stops leaves the loop there and fails the 2
    // s limit below.
    while (vc->forwardSpeed() > 0.05f && stepsToStop < 500) {
        steps(1);
        ++stepsToStop;
    }
    EXPECT_LT(stepsToStop * 0.02f, 2.0f);
    EXPECT_LT(pos().z - z0, 15.0f);
    // Released at a standstill, the brakes hold it.
    Vec3 stopped = pos();
    drive({}, 3);
    EXPECT_LT(glm::length(pos() - stopped), 0.05f);
}

TEST_F(VehicleDriving, BrakeHeldAtAStandstillReversesUpToReverseSpeed) {
    drive({.brake = 1}, 8);
    EXPECT_LT(pos().z, -10.0f);
    EXPECT_LT(vc->forwardSpeed(), 0.0f);
    // speed() carries no sign, so it is compared with reverseSpeed directly, while forwardSpeed()
    // turns negative in reverse.
    EXPECT_LE(vc->speed(), vc->reverseSpeed + 0.5f);
    EXPECT_GT(vc->speed(), vc->reverseSpeed * 0.85f);
}

TEST_F(VehicleDriving, TopSpeedCapsTheMotor) {
    // Set in km/h, the unit that speed() reports.
    vc->topSpeed = 40;
    drive({.throttle = 1}, 12);
    EXPECT_LE(vc->speed(), 40.5f);
    EXPECT_GT(vc->speed(), 36.0f);
}

TEST_F(VehicleDriving, SteeringTurnsTheWayOfItsSign) {
    struct Case {
        float steer;
        float side;  // expected sign of x and of the heading
    };
    for (Case c : {Case{1, 1}, Case{-1, -1}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.steer);
        app_.reset();
        boot();
        build();
        drive({.throttle = 0.6f, .steer = c.steer}, 4);
        // Multiplying by the expected side lets one limit serve both directions: x = -3 on a left
        // turn gives 3.
        EXPECT_GT(pos().x * c.side, 2.0f);
        EXPECT_GT(yaw() * c.side, 20.0f);
        // Half steer must end at half the lock, so the input scales the angle and does not just
        // pick a direction.
        EXPECT_NEAR(vc->steerAngle(), c.steer * vc->maxSteerAngle, 1e-3f);
        EXPECT_GT(truck->transform().up().y, 0.95f) << "stays on its wheels";
    }
}

TEST_F(VehicleDriving, TruckThatMayNotBeDrivenBrakesAndHoldsStill) {
    struct Case {
        const char* name;
        void (*park)(VehicleController&);
    };
    const Case cases[] = {
        {"canControl off", [](VehicleController& v) { v.canControl = false; }},
        {"engine off", [](VehicleController& v) { v.killEngine(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.reset();
        boot();
        build();
        drive({.throttle = 1}, 3);
        ASSERT_GT(vc->speed(), 20.0f);
        c.park(*vc);
        drive({.throttle = 1, .steer = 1}, 3);
        EXPECT_LT(vc->speed(), 0.5f);
        // Full throttle is still being asked for; the controller drops it from the input it
        // reports, so the truck brakes instead of pulling.
        EXPECT_EQ(vc->currentInput().throttle, 0.0f);
        Vec3 held = pos();
        drive({.throttle = 1}, 3);
        EXPECT_LT(glm::length(pos() - held), 0.02f);
    }
    // Control back: it drives again.
    vc->startEngine();
    drive({.throttle = 1}, 2);
    EXPECT_GT(vc->speed(), 10.0f);
}

// A 15 degree slope rising towards +z; the truck stands across it or along it.
TEST_F(VehicleDriving, BrakesHoldOnASlopeWithinTheGrip) {
    struct Case {
        const char* name;
        float yaw;
        float grip;
        bool holds;
    };
    const Case cases[] = {
        {"facing uphill", 0, 1.2f, true},
        {"across the slope", 90, 1.2f, true},
        {"on ice", 0, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.reset();
        boot();
        Quat slope = math::AngleAxis(-15, kRight);
        CreateObject("Slope").transform().setRotation(slope);
        Find("Slope")->addComponent<GroundCollider>();
        TruckOptions o;
        // Turning the offset with the slope places the truck 0.55 m out along the surface normal,
        // not straight up.
        o.position = slope * Vec3(0, 0.55f, 0);
        o.withVisuals = false;
        truck = &MakePrimitiveTruck(o);
        // The yaw applies first and the tilt after it, so the truck lies flush with the slope at
        // any heading. The other order would turn the tilt along with the truck.
        truck->transform().setRotation(slope * math::AngleAxis(c.yaw, kUp));
        vc = truck->getComponent<VehicleController>();
        // Holding on 15 degrees takes a friction of tan 15, about 0.27; the cases lie well to
        // either side of it with 1.2 and 0.1.
        for (VehicleWheel& w : vc->wheels)
            w.grip = c.grip;
        // A truck that may not be driven brakes by itself, so no input is needed to hold it.
        vc->canControl = false;
        steps(100);
        // Measured after 2 s, so that the drop onto the springs does not count as sliding; the
        // next 250 steps are 5 s on the slope.
        Vec3 settled = pos();
        steps(250);
        float moved = glm::length(pos() - settled);
        if (c.holds)
            EXPECT_LT(moved, 0.01f);
        else
            EXPECT_GT(moved, 1.0f);
    }
}

// The truck hangs fixed 0.5 m above a slab; only what the wheels may stand on counts.
TEST_F(VehicleDriving, WheelsStandOnGroundLayersButNeverOnTheTrucksOwnParts) {
    struct Case {
        const char* name;
        bool slabIsChild;
        std::uint32_t mask;
        bool grounded;
    };
    const Case cases[] = {
        {"slab on a ground layer", false, Physics::kDefaultRaycastLayers, true},
        {"slab layer masked out", false, ~(1u << 8), false},
        {"slab is part of the truck", true, Physics::kDefaultRaycastLayers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.reset();
        boot();
        TruckOptions o;
        o.position = {0, 0.5f, 0};
        o.withVisuals = false;
        truck = &MakePrimitiveTruck(o);
        // Held kinematic while the slab is put in place, and released without gravity afterwards,
        // so it neither falls nor needs the wheels to carry it.
        truck->getComponent<Rigidbody>()->isKinematic = true;
        vc = truck->getComponent<VehicleController>();
        vc->groundLayers = c.mask;
        GameObject& slab = CreateObject("Slab", c.slabIsChild ? &truck->transform() : nullptr);
        // Layer 8 matches the bit that the second case clears from its mask.
        slab.setLayer(8);
        // The slab is 0.2 m thick around y = -0.1, which puts its top at 0, half a metre under the
        // truck's origin.
        slab.transform().setPosition({0, -0.1f, 0});
        slab.addComponent<BoxCollider>(Vec3(0), Vec3(10, 0.2f, 10));
        // Its own body keeps a truck's part out of the chassis compound.
        if (c.slabIsChild) slab.addComponent<Rigidbody>().isKinematic = true;
        truck->getComponent<Rigidbody>()->isKinematic = false;
        truck->getComponent<Rigidbody>()->useGravity = false;
        steps(1);
        EXPECT_EQ(vc->isGrounded(), c.grounded);
    }
}

TEST_F(VehicleDriving, NamedAxesDriveAndSteer) {
    // An override would stand in for the named axes, so it has to be out of the way first.
    vc->clearInputOverride();
    InputService::get().setAxis("Vertical", 1);
    InputService::get().setAxis("Horizontal", -1);
    steps(150);
    EXPECT_GT(vc->speed(), 10.0f);
    EXPECT_LT(yaw(), -5.0f);
    InputService::get().setAxis("Vertical", -1);
    InputService::get().setAxis("Horizontal", 0);
    steps(1);
    // One signed axis feeds two pedals: -1 becomes full brake with no throttle, even while the
    // truck still rolls forward.
    EXPECT_EQ(vc->currentInput().brake, 1.0f);
    EXPECT_EQ(vc->currentInput().throttle, 0.0f);
    EXPECT_FALSE(vc->currentInput().handbrake);
    InputService::get().feedButton("Jump", true);
    steps(1);
    EXPECT_TRUE(vc->currentInput().handbrake);
}

TEST_F(VehicleDriving, HandbrakeLocksTheRearWheelsOnly) {
    drive({.throttle = 1}, 3);
    float cruising = vc->speed();
    drive({.handbrake = true}, 1);
    float slowed = vc->speed();
    EXPECT_LT(slowed, cruising - 10.0f);
    // The front wheels still roll: the rear ones slow the truck less than all four.
    app_.reset();
    boot();
    // The same 3 s run-up brings the new truck to the same speed, so the two kinds of braking are
    // compared from an equal start.
    build();
    drive({.throttle = 1}, 3);
    drive({.brake = 1}, 1);
    EXPECT_LT(vc->speed(), slowed);
}

TEST_F(VehicleDriving, WheelModelsFollowSuspensionAndSteering) {
    drive({.throttle = 0.3f, .steer = 1}, 1);
    const VehicleWheel& front = vc->wheels[0];
    // The truck was built without visuals, yet each wheel has an object to pose; that option only
    // leaves out what is drawn.
    GameObject* model = front.visual.get();
    ASSERT_NE(model, nullptr);
    // In the truck's own space its travel and lean drop out, and what remains is the suspension's
    // movement.
    Vec3 local = truck->transform().inverseTransformPoint(model->transform().position());
    EXPECT_LT(local.y, front.position.y);
    // The hub can hang below its mount by the suspension's full travel and no more.
    EXPECT_GT(local.y, front.position.y - front.suspensionDistance - 1e-3f);
    EXPECT_NEAR(
        glm::length(glm::vec2(local.x, local.z) - glm::vec2(front.position.x, front.position.z)),
        0.0f, 1e-3f);
    // The steered model's forward points right of the truck's.
    Vec3 f = model->transform().forward();
    // 0.3 is the sine of about 17 degrees, so the model must be turned at least that far.
    EXPECT_GT(glm::dot(f, truck->transform().right()), 0.3f);
}

// Two runs of the same inputs through the named axes end in the same pose, bit for bit.
TEST_F(VehicleDriving, SameInputsGiveTheSamePoses) {
    // Captures by reference, so the second call sees the truck and controller that build() has put
    // into the members. Each run is 8 s of throttle and 4 s of brake under a weaving steer.
    auto run = [&]() {
        vc->clearInputOverride();
        InputService& in = InputService::get();
        for (int i = 0; i < 600; ++i) {
            in.setAxis("Vertical", i < 400 ? 1.0f : -1.0f);
            in.setAxis("Horizontal", std::sin(float(i) * 0.02f));
            steps(1);
        }
        return std::make_pair(pos(), truck->transform().rotation());
    };
    auto [p1, q1] = run();
    app_.reset();
    boot();
    build();
    auto [p2, q2] = run();
    EXPECT_GT(glm::length(p1), 20.0f) << "the truck really drove";
    // Compared exactly, since a tolerance would hide small differences that grow in a longer run.
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(q1, q2);
}

TEST_F(VehicleDriving, CopiesOfATemplateDriveWithTheirOwnWheels) {
    Vec3 first = pos();
    TruckOptions o;
    o.name = "TruckTemplate";
    o.asTemplate = true;
    GameObject& tpl = MakePrimitiveTruck(o);
    GameObject& copy = Instantiate(tpl, Vec3(10, 0.6f, 0), kIdentity);
    auto* cvc = copy.getComponent<VehicleController>();
    ASSERT_NE(cvc, nullptr);
    ASSERT_EQ(cvc->wheelCount(), 4);
    // The copied wheel must point at the copy's own model; a reference still leading to the
    // template would move the wrong object.
    EXPECT_TRUE(cvc->wheels[0].visual.get()->transform().isChildOf(copy.transform()));
    steps(50);
    cvc->setInputOverride({.throttle = 1});
    steps(100);
    EXPECT_GT(copy.transform().position().z, 2.0f);
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 0.1f);
    EXPECT_LT(glm::length(pos() - first), 0.02f) << "the first truck was left alone";
}

TEST_F(VehicleDriving, MissingRigidbodyIsLoggedAndSkipped) {
    GameObject& o = CreateObject("Bare");
    // The wheel is there so that the missing body is the only thing that keeps this controller
    // from working.
    o.addComponent<VehicleController>().addWheel("W", {0, 0, 0}, true, true);
    steps(5);
    EXPECT_TRUE(log.contains("no Rigidbody"));
    EXPECT_EQ(o.getComponent<VehicleController>()->speed(), 0.0f);
}

}  // namespace
}  // namespace wh::test
