#pragma once
// The vehicle package: a ray-cast-suspension truck controller on the physics
// rigid body, the three on-screen steering schemes for phones (touch buttons, a
// steering wheel, tilt), a follow camera rig with modes, the per-truck camera
// configuration, and a helper that builds a primitive truck.
//
// Units: metres, seconds, kilograms, newtons; speeds shown to the player are km/h;
// angles are degrees. +z is the vehicle's forward, +x its right, y up. A positive
// steer input turns right (the heading's yaw grows).
//
// Input: a controller sums the named axes "Horizontal" (steer) and "Vertical"
// (gas forward, brake and then reverse backward) with the on-screen controls of the
// scheme in force. The scheme is one value for the whole run, switched with
// VehicleSettings::setMobileController.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace wh {

/// The on-screen steering scheme for phones.
enum class MobileController : int { TouchScreen = 0, SteeringWheel = 1, Gyro = 2 };

/// Driver input for one physics step.
struct VehicleInput {
    /// Gas pedal, 0..1.
    float throttle = 0;
    /// Brake pedal, 0..1; held while (nearly) stopped it drives backwards.
    float brake = 0;
    /// -1 full left .. 1 full right.
    float steer = 0;
    /// Locks the wheels marked handbrake.
    bool handbrake = false;
};

/// Package-wide settings; they live for one Application run.
class VehicleSettings {
public:
    /// Switches the on-screen steering scheme (touch buttons, steering wheel or tilt).
    static void setMobileController(MobileController mode);
    /// The scheme in force; TouchScreen until set.
    static MobileController mobileController();
    /// The on-screen controls' combined input now: gas and brake buttons always, the
    /// left/right buttons, the wheel or the tilt only under their scheme.
    static VehicleInput mobileInput();
};

/// One wheel: a suspension ray cast down from position along the vehicle's down.
struct VehicleWheel {
    std::string name = "Wheel";
    /// Top of the suspension (the wheel centre at full extension is suspensionDistance
    /// below it), in the vehicle's local space, metres.
    Vec3 position{0, 0, 0};
    /// Metres, usually 0.4..0.6.
    float radius = 0.45f;
    /// Suspension travel in metres, usually 0.2..0.4.
    float suspensionDistance = 0.3f;
    /// Spring rate in newtons per metre of compression, usually 20000..60000.
    float spring = 35000.0f;
    /// Damper in newton-seconds per metre, usually 2000..6000.
    float damper = 3500.0f;
    /// Tyre friction coefficient (1 dry road, 0.5 mud); the force cap is grip × load.
    float grip = 1.2f;
    /// Turned by the steering.
    bool steer = false;
    /// Receives the motor torque.
    bool drive = false;
    /// Locked by the handbrake.
    bool handbrake = false;
    /// Optional model placed at the wheel centre, turned by steering and rolled by speed.
    Ref<GameObject> visual;
};

/// What a wheel did in the last physics step.
struct WheelState {
    bool grounded = false;
    /// 0 fully extended .. 1 fully compressed.
    float compression = 0;
    /// World point where the tyre meets the ground (valid while grounded).
    Vec3 contactPoint{0, 0, 0};
    /// Newtons pushing the chassis up.
    float suspensionForce = 0;
    /// Degrees the wheel is turned (positive right).
    float steerAngle = 0;
    /// Degrees the wheel has rolled about its axle (for the model).
    float spinAngle = 0;
    /// Metres per second of the tyre sliding sideways.
    float lateralSlip = 0;
};

/// A truck driven on a Rigidbody (on the same object; its colliders, here and on
/// children, form the chassis). Deterministic: the same inputs give the same poses.
class VehicleController : public Component {
    WH_COMPONENT(VehicleController)
public:
    VehicleController() = default;
    /// Copies the settings only; the copy starts with the engine state of the source
    /// and no motion of its own.
    VehicleController(const VehicleController& other);

    std::vector<VehicleWheel> wheels;
    /// Newton-metres per driven wheel at full gas, usually 800..3000.
    float motorTorque = 1800.0f;
    /// Newton-metres per wheel at full brake, usually 2000..6000.
    float brakeTorque = 3500.0f;
    /// Degrees at full lock, usually 25..40.
    float maxSteerAngle = 35.0f;
    /// Steer input units per second the wheels follow the driver with (0 = at once).
    float steerSpeed = 4.0f;
    /// km/h forward; the motor fades out near it.
    float topSpeed = 90.0f;
    /// km/h backward.
    float reverseSpeed = 25.0f;
    /// Fraction of the load that resists rolling, usually 0.01..0.03.
    float rollingResistance = 0.015f;
    /// Sideways grip stiffness, 0..1: the share of a tyre's sideways slide removed per
    /// step (before the grip cap). Higher is crisper, lower is floatier.
    float lateralStiffness = 0.6f;
    /// Where tyre forces act, 0..1: 1 at the contact patch (full body roll in turns),
    /// 0 at the height of the centre of mass (no roll from cornering). Usually 0.2..0.5.
    float rollInfluence = 0.3f;
    /// Below this forward speed (km/h) the brake input reverses instead of braking.
    float reverseThreshold = 2.0f;
    /// The driver may drive; while false the truck brakes and holds still (the level
    /// controller hands control between truck and animal with this).
    bool canControl = true;
    /// Read the named axes (keyboard, scenario, touch joystick).
    bool useInputAxes = true;
    /// Add the on-screen controls of the scheme in force.
    bool useMobileInput = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Named button held for the handbrake with the axes ("Jump" is the space key);
    /// empty reads none.
    std::string handbrakeButton = "Jump";
    /// Layers the wheels stand on (colliders of this truck and of objects below it,
    /// such as a trailer or a carried animal, never count).
    std::uint32_t groundLayers = Physics::kDefaultRaycastLayers;

    /// Starts the engine (on by default).
    void startEngine() { engineRunning_ = true; }
    /// Stops the engine: no drive, brakes held.
    void killEngine() { engineRunning_ = false; }
    /// Toggles the engine.
    void setEngineRunning(bool on) { engineRunning_ = on; }
    bool engineRunning() const { return engineRunning_; }
    /// Drives from input instead of the axes and on-screen controls until cleared
    /// (AI, cut-scenes, tests).
    void setInputOverride(const VehicleInput& input);
    void clearInputOverride() { override_ = false; }

    /// km/h, always positive.
    float speed() const;
    /// Metres per second along the vehicle's forward (negative backwards).
    float forwardSpeed() const { return forwardSpeed_; }
    /// The input used in the last physics step (after canControl and the engine).
    const VehicleInput& currentInput() const { return applied_; }
    /// Steering angle of the steered wheels in degrees (positive right).
    float steerAngle() const { return steerAngle_; }
    /// True when any wheel touches the ground.
    bool isGrounded() const;
    int wheelCount() const { return int(wheels.size()); }
    /// State of wheel i (a default state when out of range).
    WheelState wheelState(int i) const;
    /// Adds a wheel and returns it for further settings.
    VehicleWheel& addWheel(std::string name, Vec3 position, bool steer, bool drive);

    void onEnable() override;
    void onPhysicsStep() override;
    void onLateUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    VehicleInput gatherInput() const;
    bool engineRunning_ = true;
    bool override_ = false;
    VehicleInput overrideInput_;
    VehicleInput applied_;
    float steerInput_ = 0;
    float steerAngle_ = 0;
    float forwardSpeed_ = 0;
    float planarSpeed_ = 0;
    std::vector<WheelState> states_;
    // Suspension length of each wheel in the last step, for the wheel models.
    std::vector<float> lengths_;
};

/// Camera rig modes.
enum class VehicleCameraMode : int {
    /// Behind and above the target, turning with it, smoothed.
    ThirdPerson = 0,
    /// High above the target looking down, north up.
    TopDown = 1,
    /// Rigidly fixed on the target at hoodOffset, looking ahead.
    Hood = 2,
};

/// The camera settings a truck brings to the rig.
struct VehicleCameraSettings {
    /// Metres behind the target in ThirdPerson, usually 6..12.
    float distance = 8.0f;
    /// Metres above the target in ThirdPerson, usually 2..5.
    float height = 3.0f;
    /// Metres above the target's origin the camera looks at.
    float lookAtHeight = 1.2f;
    /// Seconds the position takes to catch up (SmoothDamp time), usually 0.1..0.5.
    float positionSmoothing = 0.2f;
    /// Degrees per second the rig's heading follows the target's, usually 90..360.
    float headingSpeed = 180.0f;
    /// Metres above the target in TopDown.
    float topDownHeight = 25.0f;
    /// Local offset on the target of the Hood view (metres).
    Vec3 hoodOffset{0, 2.2f, 0.8f};
    /// Degrees of vertical field of view applied to a Camera on the rig (0 keeps it).
    float fieldOfView = 0;
};

/// Follows a target (a truck or an animal) with one of the modes; moves its own
/// object, which usually carries the scene's Camera.
class VehicleCamera : public Component {
    WH_COMPONENT(VehicleCamera)
public:
    VehicleCamera() = default;
    Ref<GameObject> target;
    VehicleCameraMode cameraMode = VehicleCameraMode::ThirdPerson;
    VehicleCameraSettings settings;

    /// Switches the mode; the next late update moves towards the new view.
    void setMode(VehicleCameraMode mode) { cameraMode = mode; }
    VehicleCameraMode mode() const { return cameraMode; }
    /// ThirdPerson → TopDown → Hood → ThirdPerson (a camera button).
    void nextMode();
    /// Follows target (nullptr stops following).
    void setTarget(GameObject* object);
    /// Jumps to the mode's view at once (after a teleport or a target change).
    void snap();
    /// Where the mode wants the camera now (world position and rotation).
    void goal(Vec3& position, Quat& rotation) const;

    void onStart() override;
    /// Shown again (a control hand-over), the rig starts from its goal at once: a
    /// camera brain blending to it must not blend to a stale, catching-up view.
    void onEnable() override;
    void onLateUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Vec3 velocity_{0, 0, 0};
    float heading_ = 0;
    bool headingValid_ = false;
};

/// On a truck: that truck's camera settings, re-applied to the scene's vehicle camera
/// when the truck takes over (apply()).
class VehicleCameraConfig : public Component {
    WH_COMPONENT(VehicleCameraConfig)
public:
    VehicleCameraConfig() = default;
    VehicleCameraSettings settings;
    /// The rig to configure; empty finds the scene's VehicleCamera.
    Ref<VehicleCamera> camera;
    /// Apply on the first frame.
    bool applyOnStart = true;
    /// Also switch the rig to ThirdPerson when applying.
    bool resetMode = true;

    /// Writes settings into the rig and makes this truck its target; false (and a
    /// warning) when the scene has no rig.
    bool apply();
    void onStart() override;
};

/// Role of an on-screen driving button.
enum class VehicleButtonRole : int { Gas = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };

/// An on-screen driving button (needs a RectTransform and a raycast-target Image).
/// Left and Right count only under the TouchScreen scheme.
class VehicleTouchButton : public Component, public PointerDownHandler, public PointerUpHandler {
    WH_COMPONENT(VehicleTouchButton)
public:
    VehicleTouchButton() = default;
    explicit VehicleTouchButton(VehicleButtonRole r) : role(r) {}
    /// Copies the settings; a copy starts released.
    VehicleTouchButton(const VehicleTouchButton& o) : Component(o), role(o.role) {}
    VehicleButtonRole role = VehicleButtonRole::Gas;
    /// True while held.
    bool pressed() const { return held_; }
    /// Presses or releases from code (same as a pointer).
    void setPressed(bool down) { held_ = down; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;

private:
    bool held_ = false;
};

/// An on-screen steering wheel: dragging turns it about its centre; its angle steers
/// under the SteeringWheel scheme. Released, it returns to centre.
class VehicleSteeringWheel : public Component,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public DragHandler {
    WH_COMPONENT(VehicleSteeringWheel)
public:
    VehicleSteeringWheel() = default;
    /// Copies the settings; a copy starts released and centred.
    VehicleSteeringWheel(const VehicleSteeringWheel& o)
        : Component(o), maxAngle(o.maxAngle), returnSpeed(o.returnSpeed) {}
    /// Degrees each way at full lock, usually 180..450.
    float maxAngle = 270.0f;
    /// Degrees per second it returns to centre when released (real time).
    float returnSpeed = 600.0f;
    /// Degrees turned, clockwise positive (steers right).
    float angle() const { return angle_; }
    /// Sets the angle (clamped) as a drag would.
    void setAngle(float degrees);
    /// -1..1.
    float steer() const { return maxAngle > 0 ? angle_ / maxAngle : 0; }
    bool held() const { return held_; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    Vec2 centre() const;
    void showAngle();
    float angle_ = 0;
    bool held_ = false;
    Vec2 last_{0, 0};
};

/// Tilt steering: the device's roll, read from the named axis tiltAxis (-1..1, fed by
/// the device or a script), or eased from two keys on the desktop. Steers under the
/// Gyro scheme.
class VehicleTiltSteering : public Component {
    WH_COMPONENT(VehicleTiltSteering)
public:
    VehicleTiltSteering() = default;
    /// Copies the settings; a copy starts level.
    VehicleTiltSteering(const VehicleTiltSteering& o)
        : Component(o),
          tiltAxis(o.tiltAxis),
          sensitivity(o.sensitivity),
          deadZone(o.deadZone),
          leftKey(o.leftKey),
          rightKey(o.rightKey),
          keySpeed(o.keySpeed) {}
    std::string tiltAxis = "Tilt";
    /// Steer per unit of tilt; values below 1 need more tilt for full lock.
    float sensitivity = 1.0f;
    /// Tilt smaller than this (0..1) reads 0.
    float deadZone = 0.05f;
    /// Desktop keys that tilt left and right.
    int leftKey = 'q';
    int rightKey = 'e';
    /// Tilt units per second the keys ease with (real time).
    float keySpeed = 3.0f;
    /// -1..1.
    float steer() const { return steer_; }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    float keyTilt_ = 0;
    float steer_ = 0;
};

/// Shows the on-screen group of the scheme in force and hides the others.
class MobileControlsSwitcher : public Component {
    WH_COMPONENT(MobileControlsSwitcher)
public:
    MobileControlsSwitcher() = default;
    /// Left/right buttons.
    Ref<GameObject> touchButtons;
    Ref<GameObject> steeringWheel;
    /// Tilt hint or indicator.
    Ref<GameObject> tilt;
    void onEnable() override;
    void onUpdate() override;

private:
    void show();
};

/// Options of MakePrimitiveTruck.
struct TruckOptions {
    std::string name = "Truck";
    Vec3 position{0, 0, 0};
    /// Degrees about y.
    float yaw = 0;
    /// Kilograms.
    float mass = 2500.0f;
    /// A template (copy it with Instantiate) instead of a live object.
    bool asTemplate = false;
    /// Boxes and cylinders for the window.
    bool withVisuals = true;
    /// An Animator with the bool "OpenDoor" and a rear door object.
    bool withDoorAnimator = true;
    /// A VehicleCameraConfig with default settings.
    bool withCameraConfig = true;
};

/// The rear-door animator: bool "OpenDoor" moves between "DoorClosed" and "DoorOpen".
AnimatorController MakeRearDoorController();

/// A four-wheeled truck (rear-wheel drive, front steering, rear handbrake) made of
/// boxes: Rigidbody, chassis, cab and cargo box colliders, a VehicleController and the
/// optional parts of options. The object's origin is the chassis floor; the wheels'
/// suspension tops sit 0.1 m above it, and at rest the origin is about 0.5 m above
/// what the truck stands on.
GameObject& MakePrimitiveTruck(const TruckOptions& options = {});

}  // namespace wh
