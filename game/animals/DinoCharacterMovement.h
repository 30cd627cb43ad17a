#pragma once
// Mirrors the walking dinosaur's stride into its child model: "Forward" on this
// object's Animator follows the parent DragonController's zMove every frame.
#include "game/animals/DragonController.h"
#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class DinoCharacterMovement : public Component {
    WH_COMPONENT(DinoCharacterMovement)
public:
    DinoCharacterMovement() = default;

    /// The object that carries the DragonController.
    Ref<GameObject> AniamlParentObject;

    void onStart() override;
    void onUpdate() override;

private:
    Ref<Animator> animator_;
    Ref<DragonController> dragon_;
};

}  // namespace wh
