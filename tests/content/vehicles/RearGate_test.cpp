#include "content/vehicles/RearGate.h"

#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class RearGateTest : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Yard", [this] {
            GameObject& truck = CreateObject("Truck");
            animator = &truck.addComponent<Animator>(MakeRearDoorController());
            closed = &CreateObject("Closed", &truck.transform());
            lowered = &CreateObject("Lowered", &truck.transform());
            auto& gate = truck.addComponent<content::vehicles::RearGate>();
            gate.animator = *animator;
            gate.closedGate = *closed;
            gate.openGate = *lowered;
        })});
    }
    Animator* animator = nullptr;
    GameObject* closed = nullptr;
    GameObject* lowered = nullptr;
};

TEST_F(RearGateTest, ShowsTheGateModelOfTheDoorState) {
    for (bool open : {false, true, false}) {
        SCOPED_TRACE(open);
        animator->setBool("OpenDoor", open);
        frames(1);
        EXPECT_EQ(closed->activeSelf(), !open);
        EXPECT_EQ(lowered->activeSelf(), open);
    }
}

}  // namespace
}  // namespace wh::test
