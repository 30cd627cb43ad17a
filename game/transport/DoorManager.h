#pragma once
// An ordinary scene door that opens while the player stands in its trigger volume.
#include <string>

#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

/// Sets its animator's bool "openDoor" true when an object tagged targetTag enters the
/// trigger volume and false when such an object leaves.
class DoorManager : public Component {
    WH_COMPONENT(DoorManager)
public:
    DoorManager() = default;
    std::string targetTag = "Player";

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    Ref<Animator> animator_;
};

}  // namespace wh
