#pragma once
// Turns an AnimalController's events into animation parameters of the Animator on
// the same object: "MoveSpeed" (float), "Jump", "Die" and "Attack" (triggers).
#include "game/animals/AnimalController.h"
#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class AnimalAnimationController : public Component {
    WH_COMPONENT(AnimalAnimationController)
public:
    AnimalAnimationController() = default;
    /// Copies the settings only; the copy subscribes on its own start.
    AnimalAnimationController(const AnimalAnimationController& other);

    /// The state machine that receives the parameters (found on this object at start).
    Ref<Animator> animator;
    /// The animal whose events are listened to (found on this object at start).
    Ref<AnimalController> animalController;

    void onStart() override;
    void onDestroy() override;

private:
    void unsubscribe();
    int moveId_ = 0;
    int jumpId_ = 0;
    int dieId_ = 0;
    int attackId_ = 0;
};

}  // namespace wh
