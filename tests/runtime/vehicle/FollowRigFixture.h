#pragma once
// A follow rig with a Camera tracking a plain object that tests move by hand, at the
// fixture's 60 frames per second.
#include "platform/render.h"
#include "platform/vehicle.h"
#include "support/TestWorld.h"

namespace wh::test {

class FollowRig : public TestWorld {
protected:
    void SetUp() override {
        boot();
        target = &CreateObject("Target");
        GameObject& camObject = CreateObject("Rig");
        camera = &camObject.addComponent<Camera>();
        rig = &camObject.addComponent<VehicleCamera>();
        rig->setTarget(target);
        frames(1);
    }
    Vec3 camPos() const { return rig->transform().position(); }
    // Where the rig looks, as a unit vector.
    Vec3 camForward() const { return rig->transform().forward(); }
    GameObject* target = nullptr;
    Camera* camera = nullptr;
    VehicleCamera* rig = nullptr;
};

}  // namespace wh::test
