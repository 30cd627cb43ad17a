#include "content/vehicles/TruckTemplates.h"

#include <cmath>
#include <string>

#include "content/menu/DisplayModels.h"
#include "content/menu/StoreTables.h"
#include "content/vehicles/RearGate.h"
#include "content/vehicles/TruckBodies.h"
#include "game/transport/BackTrailerrController.h"
#include "game/transport/FinalDestination.h"
#include "game/transport/PlayerScript.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace wh::content::vehicles {

namespace {

// Geometry shared by every truck, truck-space metres. The bed floor's top is the plane
// the animal stands on; its centre is fixed so an animal spawn can be worked out from
// the truck's pose alone.
constexpr float kFloorTop = 0.4f;
constexpr float kBedWidth = 2.4f;
constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 0.1f;
constexpr float kCabLength = 1.8f;
constexpr float kRampLength = 2.4f;
// The top of the ramp's foot stands this far above the ground: its underside stays
// clear of the ground, and an animal's capsule meets the edge low enough to slide up
// onto it even when it is not grounded (no step needed).
constexpr float kRampFootClearance = 0.12f;
constexpr float kRampThickness = 0.04f;
// Lifted, the ramp stands nearly upright behind the bed, leaning out a little.
constexpr float kRampLiftedAngle = 80.0f;
constexpr float kSuspension = 0.3f;
constexpr float kWheelTop = 0.1f;
// Rear springs relative to the front ones.
constexpr float kRearSpringShare = 1.25f;

// A truck's springs take 9.81 / 65 m of compression under its weight (see the spring
// rate below), so its origin rests this high above flat ground.
float rideHeight(float wheelRadius) {
    return wheelRadius + kSuspension - kWheelTop - 9.81f / 65.0f;
}

float bedLength(const menu::TruckEntry& t) {
    return 3.6f + (t.length - 4.2f) * 0.6f;
}

float bedRearZ(const menu::TruckEntry& t) {
    return kLoadingTargetZ - bedLength(t) * 0.5f;
}

GameObject& colliderPart(Transform& parent, const std::string& name, Vec3 centre, Vec3 size) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(centre);
    o.addComponent<BoxCollider>(Vec3(0), size);
    return o;
}

const menu::TruckEntry& entry(int storeIndex) {
    const int last = int(menu::kTrucks.size()) - 1;
    if (storeIndex < 0 || storeIndex > last) {
        Log::warning("Truck template " + std::to_string(storeIndex) +
                     " is not in the vehicle store; using the first truck.");
        storeIndex = 0;
    }
    return menu::kTrucks[std::size_t(storeIndex)];
}

}  // namespace

float RampFootZ(int storeIndex) {
    return bedRearZ(entry(storeIndex)) - kRampLength;
}

GameObject& BuildTruckTemplate(int storeIndex) {
    const menu::TruckEntry& kind = entry(storeIndex);
    const float bed = bedLength(kind);
    const float rearZ = bedRearZ(kind);
    const float frontZ = rearZ + bed;
    const float ride = rideHeight(kind.wheelRadius);
    const Color paint = kind.paint;

    GameObject& truck = CreateTemplate(std::string("Truck ") + kind.name);
    truck.setTag(kTruckTag);
    Transform& t = truck.transform();
    Rigidbody& rb = truck.addComponent<Rigidbody>();
    rb.mass = 2200.0f + 400.0f * float(storeIndex);
    rb.drag = 0.05f;
    rb.angularDrag = 0.5f;
    truck.addComponent<PlayerScript>(PlayerType::Vehicle);

    // The bed floor sits on the truck's own object, so destinations see the truck's tag
    // and hold the whole truck.
    truck.addComponent<BoxCollider>(Vec3(0, kFloorTop * 0.5f, kLoadingTargetZ),
                                    Vec3(kBedWidth, kFloorTop, bed));

    const float wallY = kFloorTop + kWallHeight * 0.5f;
    const float wallX = (kBedWidth - kWallThickness) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const char* name = side < 0 ? "WallLeft" : "WallRight";
        colliderPart(t, name, {side * wallX, wallY, kLoadingTargetZ},
                     {kWallThickness, kWallHeight, bed});
    }
    colliderPart(t, "BedFront", {0, wallY, frontZ - kWallThickness * 0.5f},
                 {kBedWidth, kWallHeight, kWallThickness});

    const float cabZ = frontZ + 0.1f + kCabLength * 0.5f;
    colliderPart(t, "Cab", {0, 1.0f, cabZ}, {kBedWidth, 1.6f, kCabLength});
    // Everything the player sees of the cab and bed; the colliders above stay plain boxes.
    GameObject& body = CreateObject("Body", &t);
    TruckShape shape = TruckShapeOf(storeIndex);
    BuildTruckBody(body.transform(), shape);

    // The tail ramp hangs from a hinge on the bed's rear edge. Lowered, its foot rests
    // just above the ground; the gate component lifts it while the door is shut.
    const float rise = kFloorTop + ride - kRampFootClearance;
    const float slope = std::atan2(rise, kRampLength) * 57.29578f;
    const float span = std::sqrt(rise * rise + kRampLength * kRampLength);
    GameObject& ramp = CreateObject("Ramp", &t);
    ramp.transform().setLocalPosition({0, kFloorTop, rearZ});
    ramp.transform().setLocalRotation(math::AngleAxis(kRampLiftedAngle, Vec3(1, 0, 0)));
    const Vec3 rampCentre{0, -kRampThickness * 0.5f, -span * 0.5f};
    ramp.addComponent<BoxCollider>(rampCentre, Vec3(2.0f, 0.1f, span));
    // Drawn as a frame of side beams and slats: lifted, it stands behind the bed and the
    // camera sees the load through it; lowered, the gate board lies over it.
    BuildRampModel(ramp.transform(), span, rampCentre.y);

    // The gate is drawn closed across the bed's rear, or lowered onto the ramp.
    GameObject& gate = CreateObject("Gate", &t);
    GameObject& closed =
        menu::Part(gate.transform(), "Closed", PrimitiveShape::Box, {0, wallY, rearZ + 0.05f},
                   {kBedWidth, kWallHeight, kWallThickness}, paint);
    GameObject& lowered =
        menu::Part(ramp.transform(), "Gate", PrimitiveShape::Box, rampCentre + Vec3(0, 0.06f, 0),
                   {kBedWidth - 0.2f, 0.02f, span * 0.9f}, paint);
    lowered.setActive(false);

    Animator& animator = truck.addComponent<Animator>(MakeRearDoorController());
    auto& gateView = gate.addComponent<RearGate>();
    gateView.animator = animator;
    gateView.closedGate = closed;
    gateView.openGate = lowered;
    gateView.ramp = ramp;
    gateView.loweredAngle = -slope;
    gateView.liftedAngle = kRampLiftedAngle;

    // The bed body that carries the animal, and the loading target inside it.
    GameObject& trailer = CreateObject("Trailer", &t);
    trailer.transform().setLocalPosition({0, kFloorTop, kLoadingTargetZ});
    GameObject& target = CreateObject("LoadingTarget", &trailer.transform());
    target.transform().setLocalPosition({0, 0.9f, 0});
    target.addComponent<BoxCollider>(Vec3(0), Vec3(1.8f, 1.6f, 1.6f)).isTrigger = true;
    auto& load = target.addComponent<FinalDestination>();
    load.desiredTag = kAnimalTag;
    load.setAutomaticLocation = false;
    load.WillLevelComplete = false;
    load.yesTransferControls = true;
    load.transferControls = TransferControls::ToVehicle;
    load.yesTransferDoorControls = true;
    load.transferdoorControls = DoorControls::DoorClose;
    load.yesMakeItAchiled = true;
    menu::Part(target.transform(), "Marker", PrimitiveShape::Box, {0, -0.88f, 0},
               {1.6f, 0.02f, 1.4f}, {0.3f, 0.85f, 0.35f, 0.8f});

    auto& door = truck.addComponent<BackTrailerrController>();
    door._animator = animator;
    door.finalDestination_Trailer = target;
    door.Trailer_Object = trailer;

    auto& drive = truck.addComponent<VehicleController>();
    drive.topSpeed = 60.0f + 60.0f * kind.speed;
    drive.motorTorque = 1400.0f + 1600.0f * kind.speed;
    drive.brakeTorque = 2500.0f + 3500.0f * kind.brake;
    drive.maxSteerAngle = 28.0f + 10.0f * kind.handling;
    drive.lateralStiffness = 0.45f + 0.4f * kind.stability;
    const float share = rb.mass / 4.0f;
    const float frontAxle = cabZ;
    // The bed and the ramp put the centre of mass well behind the cab, so the rear axle
    // sits near the bed's end to share the load evenly and keep the truck level.
    const float rearAxle = rearZ + 0.5f;
    const struct {
        const char* name;
        float x, z;
        bool front;
    } spots[] = {{"Wheel FL", -1.05f, frontAxle, true},
                 {"Wheel FR", 1.05f, frontAxle, true},
                 {"Wheel RL", -1.05f, rearAxle, false},
                 {"Wheel RR", 1.05f, rearAxle, false}};
    for (const auto& s : spots) {
        VehicleWheel& wheel = drive.addWheel(s.name, {s.x, kWheelTop, s.z}, s.front, !s.front);
        wheel.radius = kind.wheelRadius;
        wheel.suspensionDistance = kSuspension;
        wheel.handbrake = !s.front;
        wheel.grip = 1.0f + 0.4f * kind.roadGrip;
        // Springs scaled to the mass keep every truck at the same ride height; the rear
        // ones are stiffer because the axle carries the loaded bed's share, which keeps
        // the truck level and the ramp's foot off the ground.
        const float axleShare = s.front ? 1.0f : kRearSpringShare;
        wheel.spring = share * 65.0f * axleShare;
        wheel.damper = share * 6.0f * axleShare;
        GameObject& model = CreateObject(s.name, &t);
        model.transform().setLocalPosition({s.x, kWheelTop, s.z});
        BuildWheelModel(model.transform(), shape, s.x);
        wheel.visual = model;
    }

    auto& camera = truck.addComponent<VehicleCameraConfig>();
    camera.settings.distance = 9.0f + bed * 0.5f;
    camera.settings.height = 3.5f;
    camera.settings.lookAtHeight = 1.5f;
    return truck;
}

std::vector<Ref<GameObject>> BuildTruckTemplates() {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < int(menu::kTrucks.size()); ++i)
        out.push_back(BuildTruckTemplate(i));
    return out;
}

GameObject& BuildVehicleCamera(std::string name) {
    GameObject& o = CreateObject(std::move(name));
    o.setTag("MainCamera");
    o.transform().setPosition({0, 6, -12});
    Camera& cam = o.addComponent<Camera>();
    // Drawn over the animal's own camera while both are on.
    cam.depth = 1;
    cam.fieldOfView = 60;
    o.addComponent<VehicleCamera>();
    return o;
}

}  // namespace wh::content::vehicles
