#include "game/transport/FinalDestination.h"

#include <exception>

#include "game/transport/BackTrailerrController.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace wh {

namespace {

// Freezes every axis of every body of object (inactive children too), or removes all
// freezing; an object without a body of its own is left alone.
void holdBodies(GameObject& object, bool freeze) {
    if (!object.getComponent<Rigidbody>()) return;
    for (Rigidbody* body : object.getComponentsInChildren<Rigidbody>(true)) {
        body->constraints = freeze ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None;
    }
}

// Fraction of the remaining way the glide covers per second; three means most of the
// way within a second, easing in.
constexpr float kGlideRate = 3.0f;

}  // namespace

void FinalDestination::onStart() {
    gameManagerScript = GameManager_DinoTransport::Instance;
    if (GameManager_DinoTransport* gm = gameManagerScript.get()) parkingSign = gm->Parkingsign;
    if (Image* sign = parkingSign.get()) sign->gameObject().setActive(false);
    timer = 0;
    startTimer = false;
    // The level set-up spawns the truck and the animal on its first frame; by these
    // delays the level controller knows both.
    CallAfter("AniamlObjectMethod", 0.4f, [this] { AniamlObjectMethod(); });
    CallAfter("GetVehicleMethod", 0.2f, [this] { GetVehicleMethod(); });
    StartRoutine(parkingRoutine());
    once = true;
}

void FinalDestination::onTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (object.tag() != desiredTag) return;
    // An empty truck passes through a delivery bay untouched: not held, no timer.
    if (needsAnimalAboard && !carriesAnimal(object)) return;
    OnEnter.invoke();
    objectCollider = other;
    if (reverseParking) {
        const float angle = math::Angle(transform().forward(), object.transform().forward());
        if (angle < kReverseFacingDegrees) startTimer = true;
    } else {
        startTimer = true;
    }
    holdBodies(object, setAutomaticLocation);
}

void FinalDestination::onTriggerStay(Collider& other) {
    Transform& object = other.gameObject().transform();
    if (other.gameObject().tag() != "Player") return;
    if (needsAnimalAboard && !carriesAnimal(other.gameObject())) return;
    if (setAutomaticLocation) {
        glide(object, transform().rotation());
        startTimer = true;
    }
    if (setAnimalPositionAndRotation) {
        const GameObject* facing = TransformRotationObject.get();
        glide(object, facing ? facing->transform().rotation() : transform().rotation());
        startTimer = true;
    }
}

void FinalDestination::glide(Transform& object, Quat targetRotation) {
    const float t = math::Clamp01(kGlideRate * Time::fixedDeltaTime());
    const Vec3 here = object.position();
    const Vec3 goal{transform().position().x, here.y, transform().position().z};
    object.setPositionAndRotation(here + (goal - here) * t,
                                  math::Lerp(object.rotation(), targetRotation, t));
}

Routine FinalDestination::parkingRoutine() {
    for (;;) {
        if (startTimer) {
            timer += Time::deltaTime();
            ParkingSignMethod(true);
            if (Image* sign = parkingSign.get()) sign->setFillAmount(timer / timeToCompleteEvent);
            if (timer >= timeToCompleteEvent && once) {
                completeParking();
                co_return;
            }
        }
        co_await waitSeconds(0.01f);
    }
}

void FinalDestination::completeParking() {
    PlayFlat(reachedSound);
    onCompleteParking.invoke();
    if (yesTransferControls) CheckTransferOfControls();
    if (yesTransferDoorControls) CheckForTransferOfDoorConsoles();
    ParkingSignMethod(false);
    startTimer = false;
    // Timed calls outlive the deactivation below, so the report still arrives.
    if (WillLevelComplete) CallAfter("LevelClear", kReportDelaySeconds, [this] { LevelClear(); });
    once = false;
    gameObject().setActive(false);
}

bool FinalDestination::carriesAnimal(const GameObject& object) const {
    const GameObject* animal = AnimalObject.get();
    if (!animal) return true;
    for (const Transform* t = &animal->transform(); t; t = t->parent()) {
        if (t == &object.transform()) return true;
    }
    return false;
}

void FinalDestination::LevelClear() {
    if (GameManager_DinoTransport* gm = gameManagerScript.get()) gm->CallLevelComplete_Method();
    startTimer = false;
}

void FinalDestination::ParkingSignMethod(bool show) {
    if (hideParkingSign) return;
    if (Image* sign = parkingSign.get()) sign->gameObject().setActive(show);
}

void FinalDestination::HideThisObject() {
    gameObject().setActive(false);
}

void FinalDestination::AniamlObjectMethod() {
    GameManager_DinoTransport* gm = gameManagerScript.get();
    if (gm && gm->CurrentAnimal_Player) AnimalObject = gm->CurrentAnimal_Player;
}

void FinalDestination::GetVehicleMethod() {
    if (GameManager_DinoTransport* gm = gameManagerScript.get()) Vehicle = gm->CurrentTruck_Player;
}

void FinalDestination::CheckTransferOfControls() {
    GameManager_DinoTransport* gm = gameManagerScript.get();
    if (!gm) return;
    switch (transferControls) {
        case TransferControls::ToAnimal:
            gm->EnableAnimalControls();
            break;
        case TransferControls::ToVehicle:
            gm->EnableVehicleControls();
            if (GameObject* truck = Vehicle.get()) {
                if (auto* config = truck->getComponentInChildren<VehicleCameraConfig>(true)) {
                    config->apply();
                }
            }
            break;
        case TransferControls::None:
            break;
    }
}

void FinalDestination::CheckForTransferOfDoorConsoles() {
    GameObject* truck = Vehicle.get();
    if (!truck) return;
    auto* door = truck->getComponentInChildren<BackTrailerrController>(true);
    if (!door) return;
    switch (transferdoorControls) {
        case DoorControls::DoorClose:
            door->DoorControlerMethod(false);
            holdBodies(*truck, false);
            if (yesMakeItAchiled) {
                GameObject* trailer = door->getTrailer();
                setParentObject(trailer ? &trailer->transform() : nullptr);
            }
            break;
        case DoorControls::DoorOpen:
            door->DoorControlerMethod(true);
            if (AnimalObject) setParentObject(nullptr);
            break;
        case DoorControls::None:
            break;
    }
}

void FinalDestination::setParentObject(Transform* parent) {
    // Loading the animal is a convenience of the level's script: a level without an
    // animal, or an animal without a walking capsule, must not stop the parking steps
    // that follow, so every failure in here is swallowed.
    try {
        GameObject& animal = *AnimalObject;
        animal.transform().setParent(parent, true);
        CharacterController* walker = animal.getComponent<CharacterController>();
        if (!walker) throw MissingReference(CharacterController::kTypeName);
        // Riding in the trailer, the capsule would collide with the trailer and walk on
        // its own; it stays off until the animal is set free.
        walker->setEnabled(parent == nullptr);
    } catch (const std::exception&) {
    } catch (...) {
    }
}

}  // namespace wh
