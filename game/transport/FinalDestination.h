#pragma once
// A parking target: the trailer's loading target or the level's delivery point.
//
// Design: entry (physics step) checks the tag and, for reverse parking, the facing; it
// holds the object by freezing its bodies. While a "Player" object stays, the glide
// pulls it into place each physics step. A routine in the frame loop counts the parking
// time on scaled time and, once full, runs the completion steps exactly once, then
// deactivates the destination; the level report is a delayed call so it still fires
// on the hidden object.
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class GameManager_DinoTransport;

/// Whose controls the player gets when parking completes.
enum class TransferControls : int { ToVehicle = 0, ToAnimal = 1, None = 2 };
/// What parking does to the truck's rear door.
enum class DoorControls : int { DoorOpen = 0, DoorClose = 1, None = 2 };

class FinalDestination : public Component {
    WH_COMPONENT(FinalDestination)
public:
    FinalDestination() = default;
    /// Tag of the object that may park here.
    std::string desiredTag;
    /// Entering starts the timer only when the object faces the destination's way.
    bool reverseParking = false;
    /// Hold the parked object (bodies frozen) and glide it to the destination's pose.
    bool setAutomaticLocation = true;
    /// Glide to the destination's position and TransformRotationObject's rotation.
    bool setAnimalPositionAndRotation = false;
    Ref<GameObject> TransformRotationObject;
    /// Parking time in seconds of scaled game time, usually 2.5.
    float timeToCompleteEvent = 2.5f;
    /// Never show the progress sign.
    bool hideParkingSign = false;
    /// Heard when parking completes (the delivery chime, the loading thump); empty: silent.
    AudioClip reachedSound;
    /// Report the delivery to the level controller 1 s after parking completes.
    bool WillLevelComplete = true;
    bool yesTransferControls = false;
    TransferControls transferControls = TransferControls::ToVehicle;
    bool yesTransferDoorControls = false;
    DoorControls transferdoorControls = DoorControls::DoorOpen;
    /// On a door close, make the animal a child of the trailer.
    bool yesMakeItAchiled = false;
    /// The truck only counts here while it carries AnimalObject (the animal rides as a
    /// child of the truck): a delivery bay must not take an empty truck. Without a
    /// known animal there is nothing to carry and the truck counts as usual.
    bool needsAnimalAboard = false;
    /// Fired once when parking completes.
    ActionList onCompleteParking;
    /// Fired on each matching entry.
    ActionList OnEnter;
    /// Progress sign, fill 0..1; the level controller's Parkingsign on the first frame.
    Ref<Image> parkingSign;
    /// The last matching collider that entered.
    Ref<Collider> objectCollider;
    /// The player's truck (from the level controller 0.2 s after the first frame).
    Ref<GameObject> Vehicle;
    /// The player's animal (from the level controller 0.4 s after the first frame).
    Ref<GameObject> AnimalObject;
    /// Seconds of parking accumulated.
    float timer = 0;
    /// Parking in progress.
    bool startTimer = false;
    /// Parking can still complete (set on the first frame).
    bool once = false;

    /// Largest angle in degrees between the destination's and the object's forward that
    /// counts as facing for reverse parking.
    static constexpr float kReverseFacingDegrees = 45.0f;
    /// Seconds of scaled time between parking completion and the level report.
    static constexpr float kReportDelaySeconds = 1.0f;

    /// Reports the delivery to the level controller and stops the timer.
    void LevelClear();
    /// Shows or hides the sign's object, unless hideParkingSign.
    void ParkingSignMethod(bool show);
    /// Deactivates the destination's object (for action lists).
    void HideThisObject();
    /// Takes AnimalObject from the level controller (keeps the scene value without one).
    void AniamlObjectMethod();
    /// Takes Vehicle from the level controller.
    void GetVehicleMethod();
    /// Hands the controls over as transferControls says.
    void CheckTransferOfControls();
    /// Operates the truck's rear door as transferdoorControls says.
    void CheckForTransferOfDoorConsoles();
    /// Makes AnimalObject a child of parent (a root object with nullptr); its character
    /// controller is off while parented. Never fails outward.
    void setParentObject(Transform* parent);
    /// True when AnimalObject rides inside object (or no animal is known).
    bool carriesAnimal(const GameObject& object) const;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

private:
    Routine parkingRoutine();
    void completeParking();
    void glide(Transform& object, Quat targetRotation);
    Ref<GameManager_DinoTransport> gameManagerScript;
};

}  // namespace wh
