/*
 * Follows a key from the input service to the handbrake of a truck. The fixture settles a truck on
 * flat ground; each test then feeds a key, runs a few frames and reads the controller's current
 * input.
 */
#include "platform/input.h"
#include "platform/vehicle.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The space bar is the handbrake: the truck reads the "Jump" button, fed by the key.
class HandbrakeKey : public TestWorld {
protected:
    void SetUp() override {
        boot();
        CreateObject("Ground").addComponent<GroundCollider>();
        TruckOptions o;
        o.position = {0, 0.6f, 0};
        o.withVisuals = false;
        vc = MakePrimitiveTruck(o).getComponent<VehicleController>();
        steps(20);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    VehicleController* vc = nullptr;
};

TEST_F(HandbrakeKey, SpaceHeldLocksAndReleasedFrees) {
    EXPECT_FALSE(vc->currentInput().handbrake);
    InputService::get().feedKey(KeyCode::Space, true);
    steps(2);
    EXPECT_TRUE(vc->currentInput().handbrake);
    // Feeding a key sets a state and not a pulse: Space counted as held over both frames above and
    // needs this second feed to let go.
    InputService::get().feedKey(KeyCode::Space, false);
    steps(2);
    EXPECT_FALSE(vc->currentInput().handbrake);
}

TEST_F(HandbrakeKey, OtherKeysLeaveItOff) {
    InputService::get().feedKey(KeyCode::Return, true);
    steps(2);
    EXPECT_FALSE(vc->currentInput().handbrake);
}

}  // namespace
}  // namespace wh::test
