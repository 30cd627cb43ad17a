#include "game/animals/DragonController.h"

#include <string>

#include "game/transport/GameManager_DinoTransport.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace wh {

void DragonController::onCreate() {
    controller_ = getComponent<CharacterController>();
    cameraRig_ = FindObjectOfType<VehicleCamera>();
    if (GameManager_DinoTransport* level = GameManager_DinoTransport::Instance.get().get())
        level->CurrentAnimal_Player = gameObject();
}

void DragonController::onStart() {
    animator_ = getComponent<Animator>();
    audio_ = getComponent<AudioSource>();
}

void DragonController::onUpdate() {
    xMove = Input::getAxis("Horizontal");
    zMove = Input::getAxis("Vertical");
    Animator* animator = animator_.get();

    if (Input::getButtonDown("Jump")) {
        if (animator) animator->setTrigger("jump");
        // A rig built after this creature is found on the first jump.
        if (!cameraRig_) cameraRig_ = FindObjectOfType<VehicleCamera>();
        if (VehicleCamera* rig = cameraRig_.get()) rig->setMode(VehicleCameraMode::ThirdPerson);
    }

    // A simple move: the walk is horizontal at the stick's speed, and gravity gathers a
    // fall speed only while the creature is off the ground.
    const float dt = Time::deltaTime();
    Vec3 walk = transform().forward() * movement_Speed * zMove;
    walk.y = 0;
    CharacterController& cc = *controller_;
    if (cc.isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity().y * dt;
    cc.move((walk + Vec3(0, fallSpeed_, 0)) * dt);

    if (animator) animator->setFloat("Forward", zMove);
    // Degrees per frame, on purpose: the turn is not scaled by the frame time.
    transform().rotate(kUp, rotation_Speed * xMove, Space::World);
}

void DragonController::changeHealth(float value) {
    GameObject* canvas = HealthImageCanvas.get();
    if (canvas) canvas->setActive(true);
    Health -= value;
    if (Image* bar = HealthImage.get()) bar->setFillAmount(Health / 100.0f);
    CallAfter("HideHealthImage", 3.0f, [this] { HideHealthImage(); });
    if (const Camera* camera = Camera::main(); camera && canvas)
        canvas->transform().lookAt(camera->transform().position());
    if (Health <= 0 && !IsDead) {
        IsDead = true;
        if (Animator* animator = animator_.get()) animator->setTrigger("Dead");
    }
    // Searches by tag (predators looking for prey) stop finding it after the first hit.
    gameObject().setTag("Untagged");
}

void DragonController::playStepAudio() {
    if (AudioSource* source = audio_.get()) source->playOneShot(footStepAudioClip);
}

void DragonController::HideHealthImage() {
    if (GameObject* canvas = HealthImageCanvas.get()) canvas->setActive(false);
}

void DragonController::describe(std::vector<std::string>& lines) const {
    lines.push_back("Health: " + std::to_string(Health));
    lines.push_back("IsDead: " + std::to_string(IsDead));
    lines.push_back("xMove: " + std::to_string(xMove));
    lines.push_back("zMove: " + std::to_string(zMove));
}

}  // namespace wh
