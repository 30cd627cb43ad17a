/*
 * Assembles guns, trucks and a stag as trees of primitive objects, each under a named root that is
 * returned to the caller. The gun builder makes its solid pieces one coloured primitive at a time,
 * while truck and stag geometry comes from the vehicles and animals helpers. Store rows supply the
 * sizes and colours that differ between guns and between trucks. Nothing is kept between calls, so
 * a repeated call adds a second model under the same parent.
 */
#include "content/menu/DisplayModels.h"

#include "content/animals/AnimalBodies.h"
#include "content/menu/MenuAudio.h"
#include "content/vehicles/TruckBodies.h"
#include "platform/animation.h"
#include "platform/audio.h"

namespace wh::content::menu {

// The size goes into the part's own local scale, which children would inherit, so the gun hangs
// its parts and flash on the root and not on each other.
GameObject& Part(Transform& parent, std::string name, PrimitiveShape shape, Vec3 position,
                 Vec3 size, Color color) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(shape, Material(name, color));
    return o;
}

namespace {

// Idle loops until the trigger fires. Shoot does not loop, and its exit time of 1 lets the whole
// 0.25 second state play before a 0.1 second blend leads back; without that transition the gun
// would stay in Shoot.
AnimatorController gunController() {
    AnimatorController c;
    c.addTrigger("Shoot");
    c.addState("Idle", 1.0f, true);
    c.addState("Shoot", 0.25f, false);
    c.addAnyStateTransition("Shoot", {AnimatorCondition::trigger("Shoot")}, 0.02f);
    AnimatorTransition back;
    back.from = "Shoot";
    back.to = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.1f;
    c.addTransition(back);
    c.defaultState = "Idle";
    return c;
}

}  // namespace

// Shape and colour come from gun alone. The index only names the root and seeds the flash and the
// shot, so it need not be a store row.
GameObject& BuildGunModel(Transform* parent, const GunEntry& gun, int index) {
    GameObject& root = CreateObject("Gun" + std::to_string(index), parent);
    Transform& t = root.transform();
    const Color metal{0.16f, 0.16f, 0.17f};
    Part(t, "Stock", PrimitiveShape::Box, {0, -0.04f, -0.32f}, {0.06f, 0.12f, 0.36f}, gun.body);
    Part(t, "Receiver", PrimitiveShape::Box, {0, 0, 0.05f}, {0.07f, 0.09f, 0.4f}, metal);
    Part(t, "Grip", PrimitiveShape::Box, {0, -0.1f, -0.08f}, {0.05f, 0.14f, 0.06f}, gun.body);
    Part(t, "Magazine", PrimitiveShape::Box, {0, -0.1f, 0.1f}, {0.05f, 0.12f, 0.08f}, metal);
    // Cylinders stand along y; the barrel lies along +z, so it is turned onto its side.
    GameObject& barrel =
        Part(t, "Barrel", PrimitiveShape::Cylinder, {0, 0.01f, 0.25f + gun.barrelLength * 0.5f},
             {0.025f, gun.barrelLength * 0.5f, 0.025f}, metal);
    // A 0.55 barrel is centred at 0.25 + 0.275 = 0.525, so its rear end meets the receiver's front
    // face at 0.05 + 0.2 = 0.25, whatever its length.
    barrel.transform().setLocalEulerAngles({90, 0, 0});
    if (gun.scope) {
        GameObject& scope = Part(t, "Scope", PrimitiveShape::Cylinder, {0, 0.09f, 0.05f},
                                 {0.045f, 0.16f, 0.045f}, Color{0.08f, 0.08f, 0.09f});
        scope.transform().setLocalEulerAngles({90, 0, 0});
    }
    root.addComponent<Animator>(gunController());

    GameObject& flash = CreateObject("Flash", &t);
    // The 0.02 is a gap beyond the barrel's tip: a 0.55 barrel puts the flash at z 0.82.
    flash.transform().setLocalPosition({0, 0.01f, 0.25f + gun.barrelLength + 0.02f});
    auto& particles = flash.addComponent<ParticleSystem>();
    particles.loop = false;
    particles.playOnAwake = false;
    particles.duration = 0.08f;
    particles.startLifetime = MinMaxFloat(0.05f, 0.12f);
    particles.startSpeed = MinMaxFloat(2.0f, 5.0f);
    particles.startSize = MinMaxFloat(0.05f, 0.15f);
    particles.startColor = Color{1.0f, 0.8f, 0.35f};
    particles.coneAngle = 15.0f;
    // Over the 0.08 second burst this rate comes to about 20 particles.
    particles.emission.rateOverTime = 250.0f;
    particles.randomSeed = std::uint32_t(index + 1);
    auto& shot = flash.addComponent<AudioSource>();
    shot.clip = ShotClip(index);
    shot.playOnAwake = false;
    // Both playOnAwake flags are off, so code that activates this child must also start the burst
    // and the sound.
    flash.setActive(false);
    return root;
}

GameObject& BuildTruckModel(Transform* parent, const TruckEntry& truck, int index) {
    GameObject& root = CreateObject("Truck" + std::to_string(index), parent);
    // The store's own row picks the shape; an entry not in the store keeps its paint on
    // the first truck's shape.
    vehicles::TruckShape shape =
        vehicles::TruckShapeOf(index >= 0 && index < int(kTrucks.size()) ? index : 0);
    // Both overrides come before any building, because shape is handed to the body and wheel
    // builders and its radius sets the axle height below.
    shape.paint = truck.paint;
    shape.wheelRadius = truck.wheelRadius;
    // The template's origin rides above the ground; the display model's origin is on the
    // ground, half-way between the ramp's hinge and the front bumper.
    const float front = shape.cabZ + shape.cabLength * 0.5f + 0.15f;
    GameObject& body = CreateObject("Body", &root.transform());
    // Half the sum of both ends is the truck's middle, and its negative brings that to z 0: ends
    // at -3 and 2 shift by 0.5 to -2.5 and 2.5.
    body.transform().setLocalPosition({0, shape.riding, -(shape.rearZ + front) * 0.5f});
    Transform& t = body.transform();
    vehicles::BuildTruckBody(t, shape);
    GameObject& ramp = CreateObject("Ramp", &t);
    // The ramp's origin sits on the bed's rear edge at floor height, so the 80 degree turn swings
    // it about that hinge.
    ramp.transform().setLocalPosition({0, shape.floorTop, shape.rearZ});
    ramp.transform().setLocalRotation(math::AngleAxis(80, Vec3(1, 0, 0)));
    vehicles::BuildRampModel(ramp.transform(), 2.5f, -0.02f);
    // The wheels hang under a body already raised by riding, so subtracting it leaves their
    // centres one radius above the ground: radius 0.45 with riding 0.6 gives -0.15 here and 0.45
    // in the root.
    const float centreY = shape.wheelRadius - shape.riding;
    int n = 0;
    for (float z : {shape.frontAxle, shape.rearAxle})
        for (float side : {-1.0f, 1.0f}) {
            // Numbers run front axle first and negative x first, so Wheel0 and Wheel1 are in
            // front.
            GameObject& wheel = CreateObject("Wheel" + std::to_string(n++), &t);
            wheel.transform().setLocalPosition({side * shape.wheelX, centreY, z});
            vehicles::BuildWheelModel(wheel.transform(), shape, side);
        }
    return root;
}

GameObject& BuildStagModel(Transform* parent) {
    GameObject& root = CreateObject("Stag", parent);
    const Color coat{0.52f, 0.34f, 0.18f, 1};
    const Color pale{0.82f, 0.72f, 0.56f, 1};
    const Color antler{0.86f, 0.8f, 0.66f, 1};
    // The parts are kept in b because the antlers, rump patch and mane are added to them, so the
    // quadruped has to come first.
    animals::BodyParts b = animals::Quadruped(root.transform(), {.length = 1.5f,
                                                                 .depth = 0.72f,
                                                                 .width = 0.52f,
                                                                 .frontLeg = 0.95f,
                                                                 .backLeg = 0.98f,
                                                                 .legThick = 0.11f,
                                                                 .neckLength = 0.65f,
                                                                 .neckRise = 50.0f,
                                                                 .neckThick = 0.24f,
                                                                 .head = {0.22f, 0.24f, 0.4f},
                                                                 .muzzle = 0.35f,
                                                                 .earLength = 0.16f,
                                                                 .earSpread = 55.0f,
                                                                 .tailLength = 0.18f,
                                                                 .tailDroop = 50.0f,
                                                                 .coat = coat,
                                                                 .belly = pale,
                                                                 .dark = {0.18f, 0.12f, 0.08f, 1}});
    animals::Antlers(b, 0.75f, 3, antler);
    // The pale rump patch and a darker neck ruff read the stag from behind and the side.
    animals::Marking(*b.torso, "RumpPatch", PrimitiveShape::Box, {0, 0.05f, -0.52f},
                     {0.36f, 0.4f, 0.02f}, pale);
    animals::Mane(b, 0.08f, Color{0.36f, 0.24f, 0.13f, 1});
    return root;
}

}  // namespace wh::content::menu
