/*
 * Each active physics step makes two moves: a horizontal one from the vertical axis, announced
 * through OnMove, then a vertical one that lifts or lowers the animal. The grounded state is read
 * between them and decides which way the second goes.
 */
#include "game/animals/AnimalController.h"

#include <string>

#include "platform/input.h"

namespace wh {

void AnimalController::isActiveMehtod(bool active) {
    isActive = active;
}

void AnimalController::setParentObject(Transform* parent) {
    transform().setParent(parent, true);
}

Vec2 AnimalController::getAxis() const {
    return {Input::getAxis("Horizontal"), Input::getAxis("Vertical")};
}

bool AnimalController::GetJumpInput() const {
    return Input::touchCount() > 1;
}

void AnimalController::onStart() {
    controller_ = getComponent<CharacterController>();
    if (!transform().find("GroundCheck")) {
        GameObject& check = CreateObject("GroundCheck", &transform());
        check.transform().setLocalPosition({0, 0.1f, 0});
    }
}

void AnimalController::onPhysicsStep() {
    // While inactive, CurrentMovementSpeed and isGrounded keep their last values and no event is
    // raised.
    if (!isActive) return;
    const float dt = Time::deltaTime();

    const float v = getAxis().y;
    // Only the sign of the stick matters: any deflection past the dead band walks at
    // full speed, forwards or backwards.
    const Vec3 scaled = transform().forward() * v * 0.01f;
    // With a unit forward vector the dead band ends near 0.001: an axis of 0.5 gives length 0.005
    // and is normalised, while 0 yields a zero vector instead of a division by zero.
    const Vec3 d = glm::length(scaled) > 0.00001f ? glm::normalize(scaled) : Vec3(0);
    const bool running = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    const float s = running ? RunSpeed : WalkSpeed;
    controller_->move({d.x * s * dt, 0, d.z * s * dt});
    CurrentMovementSpeed = glm::length(Vec3(d.x, 0, d.z)) * s;
    OnMove.Invoke(CurrentMovementSpeed);

    isGrounded = controller_->isGrounded();
    if (isGrounded && GetJumpInput()) {
        OnJump.Invoke();
        // With jumpForce 8 and a 0.02 s step this lifts by 0.16 units; the other branch lowers by
        // 0.08.
        controller_->move({0, jumpForce * dt, 0});
    } else {
        controller_->move({0, -0.5f * jumpForce * dt, 0});
    }
}

void AnimalController::describe(std::vector<std::string>& lines) const {
    lines.push_back("isActive: " + std::to_string(isActive));
    lines.push_back("CurrentMovementSpeed: " + std::to_string(CurrentMovementSpeed));
    lines.push_back("isGrounded: " + std::to_string(isGrounded));
}

}  // namespace wh
