/*
 * Builds a truck from primitive shapes: a body of box colliders, sprung wheels and, as the options
 * ask, visuals, a rear door with its animator and a camera config. Tables give the parts, trim and
 * wheels in the truck's local space, with z towards the front, and MakePrimitiveTruck turns their
 * entries into child objects. The Rigidbody is added before the colliders and the
 * VehicleController, and wheel springs are derived from the mass.
 */
#include "platform/render.h"
#include "platform/vehicle.h"

namespace wh {

// One bool drives both directions: true leads from closed to open and false leads back, so setting
// OpenDoor is enough to work the door.
AnimatorController MakeRearDoorController() {
    AnimatorController c;
    c.addBool("OpenDoor", false);
    c.addState("DoorClosed", 1.0f, true);
    c.addState("DoorOpen", 1.0f, true);
    c.defaultState = "DoorClosed";
    c.addTransition("DoorClosed", "DoorOpen", {AnimatorCondition::isTrue("OpenDoor")}, 0.5f);
    c.addTransition("DoorOpen", "DoorClosed", {AnimatorCondition::isFalse("OpenDoor")}, 0.5f);
    return c;
}

namespace {

// Sizes are full extents around the centre. The cab's front is at z = 2.0 + 0.9 = 2.9, and the
// windscreen at 2.91, 0.03 thick, reaches 2.925, so it stands out instead of sharing the cab's
// surface.
struct Part {
    const char* name;
    Vec3 centre;
    Vec3 size;
    Color color;
};

// Floor, cab and cargo box; the floor is the origin's plane.
constexpr Part kParts[] = {
    {"Chassis", {0, 0.3f, 0}, {2.2f, 0.6f, 6.0f}, {0.25f, 0.25f, 0.28f, 1}},
    {"Cab", {0, 1.3f, 2.0f}, {2.2f, 1.4f, 1.8f}, {0.8f, 0.35f, 0.1f, 1}},
    {"Cargo", {0, 1.5f, -1.0f}, {2.3f, 1.8f, 3.6f}, {0.55f, 0.5f, 0.4f, 1}},
};

// Windscreen, side windows, head and tail lamps on the cab and the cargo box.
constexpr Part kTrim[] = {
    {"Windscreen", {0, 1.55f, 2.91f}, {1.9f, 0.6f, 0.03f}, {0.32f, 0.45f, 0.55f, 1}},
    {"WindowLeft", {-1.11f, 1.55f, 2.0f}, {0.03f, 0.55f, 1.2f}, {0.32f, 0.45f, 0.55f, 1}},
    {"WindowRight", {1.11f, 1.55f, 2.0f}, {0.03f, 0.55f, 1.2f}, {0.32f, 0.45f, 0.55f, 1}},
    {"HeadLampLeft", {-0.75f, 0.9f, 2.91f}, {0.35f, 0.2f, 0.03f}, {1.0f, 0.98f, 0.85f, 1}},
    {"HeadLampRight", {0.75f, 0.9f, 2.91f}, {0.35f, 0.2f, 0.03f}, {1.0f, 0.98f, 0.85f, 1}},
    {"TailLampLeft", {-0.95f, 0.8f, -3.01f}, {0.2f, 0.25f, 0.03f}, {1.0f, 0.12f, 0.08f, 1}},
    {"TailLampRight", {0.95f, 0.8f, -3.01f}, {0.2f, 0.25f, 0.03f}, {1.0f, 0.12f, 0.08f, 1}},
};

// The front flag goes to addWheel once as it is and once negated, so the two axles get opposite
// settings; only the rear wheels take the handbrake.
struct WheelSpot {
    const char* name;
    Vec3 top;
    bool front;
};

constexpr WheelSpot kWheels[] = {
    {"Wheel FL", {-1.0f, 0.1f, 2.0f}, true},
    {"Wheel FR", {1.0f, 0.1f, 2.0f}, true},
    {"Wheel RL", {-1.0f, 0.1f, -2.0f}, false},
    {"Wheel RR", {1.0f, 0.1f, -2.0f}, false},
};

// The size becomes the local scale, so anything parented to the box would be stretched with it.
GameObject& visualBox(Transform& parent, const char* name, Vec3 centre, Vec3 size, Color color) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(centre);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(PrimitiveShape::Box, Material(std::string(name), color));
    return o;
}

}  // namespace

GameObject& MakePrimitiveTruck(const TruckOptions& options) {
    GameObject& truck =
        options.asTemplate ? CreateTemplate(options.name) : CreateObject(options.name);
    truck.transform().setPositionAndRotation(options.position, math::AngleAxis(options.yaw, kUp));
    Rigidbody& rb = truck.addComponent<Rigidbody>();
    rb.mass = options.mass;
    rb.drag = 0.05f;
    rb.angularDrag = 0.5f;

    for (const Part& p : kParts) {
        GameObject& part = CreateObject(p.name, &truck.transform());
        // The part object gets no position of its own; collider and mesh are both offset by the
        // centre. Moving the object as well would apply the offset twice.
        part.addComponent<BoxCollider>(p.centre, p.size);
        if (options.withVisuals) visualBox(part.transform(), "Mesh", p.centre, p.size, p.color);
    }
    if (options.withVisuals) {
        // Glass and lamps tell the front from the back at a glance.
        for (const Part& p : kTrim)
            visualBox(truck.transform(), p.name, p.centre, p.size, p.color);
    }

    VehicleController& vc = truck.addComponent<VehicleController>();
    // Springs scaled to the mass keep the ride height the same for light and heavy trucks.
    const float share = options.mass / 4.0f;
    for (const WheelSpot& w : kWheels) {
        VehicleWheel& wheel = vc.addWheel(w.name, w.top, w.front, !w.front);
        wheel.handbrake = !w.front;
        wheel.spring = share * 65.0f;
        wheel.damper = share * 6.0f;
        GameObject& model = CreateObject(w.name, &truck.transform());
        model.transform().setLocalPosition(w.top);
        if (options.withVisuals) {
            GameObject& tyre =
                visualBox(model.transform(), "Tyre", {0, 0, 0},
                          {wheel.radius * 2, 0.4f, wheel.radius * 2}, {0.08f, 0.08f, 0.08f, 1});
            // A cylinder's axis is its y; the axle is x.
            tyre.getComponent<MeshRenderer>()->shape = PrimitiveShape::Cylinder;
            // The quarter turn about z lays the cylinder's y along the axle, which is why the
            // diameter is in the x and z scale.
            tyre.transform().setLocalRotation(math::AngleAxis(90, Vec3(0, 0, 1)));
        }
        wheel.visual = Ref<GameObject>(model);
    }

    if (options.withDoorAnimator) {
        truck.addComponent<Animator>(MakeRearDoorController());
        GameObject& door = CreateObject("RearDoor", &truck.transform());
        // The cargo box ends at z = -1.0 - 1.8 = -2.8; a door 0.1 thick centred on -2.85 starts
        // exactly there.
        door.transform().setLocalPosition({0, 1.5f, -2.85f});
        if (options.withVisuals)
            visualBox(door.transform(), "Mesh", {0, 0, 0}, {2.2f, 1.7f, 0.1f},
                      {0.45f, 0.4f, 0.3f, 1});
    }
    if (options.withCameraConfig) truck.addComponent<VehicleCameraConfig>();
    return truck;
}

}  // namespace wh
