#include "content/menu/DisplayModels.h"

#include "content/menu/MenuAudio.h"
#include "platform/animation.h"
#include "platform/audio.h"

namespace wh::content::menu {

GameObject& Part(Transform& parent, std::string name, PrimitiveShape shape, Vec3 position,
                 Vec3 size, Color color) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(shape, Material(name, color));
    return o;
}

namespace {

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
    barrel.transform().setLocalEulerAngles({90, 0, 0});
    if (gun.scope) {
        GameObject& scope = Part(t, "Scope", PrimitiveShape::Cylinder, {0, 0.09f, 0.05f},
                                 {0.045f, 0.16f, 0.045f}, Color{0.08f, 0.08f, 0.09f});
        scope.transform().setLocalEulerAngles({90, 0, 0});
    }
    root.addComponent<Animator>(gunController());

    GameObject& flash = CreateObject("Flash", &t);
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
    particles.emission.rateOverTime = 250.0f;
    particles.randomSeed = std::uint32_t(index + 1);
    auto& shot = flash.addComponent<AudioSource>();
    shot.clip = ShotClip(index);
    shot.playOnAwake = false;
    flash.setActive(false);
    return root;
}

GameObject& BuildTruckModel(Transform* parent, const TruckEntry& truck, int index) {
    GameObject& root = CreateObject("Truck" + std::to_string(index), parent);
    Transform& t = root.transform();
    const float r = truck.wheelRadius;
    const float half = truck.length * 0.5f;
    const Color tyre{0.07f, 0.07f, 0.07f};
    Part(t, "Chassis", PrimitiveShape::Box, {0, r + 0.15f, 0}, {1.9f, 0.3f, truck.length},
         Color{0.12f, 0.12f, 0.12f});
    Part(t, "Cab", PrimitiveShape::Box, {0, r + 0.95f, half - 0.9f}, {1.8f, 1.3f, 1.6f},
         truck.paint);
    Part(t, "Windscreen", PrimitiveShape::Box, {0, r + 1.15f, half - 0.08f}, {1.6f, 0.6f, 0.05f},
         Color{0.55f, 0.7f, 0.8f});
    Part(t, "Bed", PrimitiveShape::Box, {0, r + 0.6f, -0.8f}, {1.9f, 0.6f, truck.length - 1.8f},
         truck.paint);
    const float axle = half - 0.8f;
    const Vec3 corners[4] = {{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wheel =
            Part(t, "Wheel" + std::to_string(i), PrimitiveShape::Cylinder,
                 {corners[i].x * 0.95f, r, corners[i].z * axle}, {r * 2, 0.14f, r * 2}, tyre);
        wheel.transform().setLocalEulerAngles({0, 0, 90});
    }
    return root;
}

GameObject& BuildStagModel(Transform* parent) {
    GameObject& root = CreateObject("Stag", parent);
    Transform& t = root.transform();
    const Color coat{0.52f, 0.34f, 0.18f};
    const Color dark{0.3f, 0.2f, 0.12f};
    const Color antler{0.86f, 0.8f, 0.66f};
    Part(t, "Body", PrimitiveShape::Capsule, {0, 1.25f, 0}, {0.6f, 0.8f, 0.6f}, coat)
        .transform()
        .setLocalEulerAngles({90, 0, 0});
    Part(t, "Neck", PrimitiveShape::Cylinder, {0, 1.7f, 0.65f}, {0.22f, 0.35f, 0.22f}, coat)
        .transform()
        .setLocalEulerAngles({35, 0, 0});
    Part(t, "Head", PrimitiveShape::Box, {0, 2.05f, 0.9f}, {0.22f, 0.24f, 0.45f}, coat);
    Part(t, "Nose", PrimitiveShape::Sphere, {0, 2.0f, 1.13f}, {0.1f, 0.1f, 0.1f}, dark);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.12f * float(side);
        GameObject& beam = Part(t, side < 0 ? "AntlerL" : "AntlerR", PrimitiveShape::Cylinder,
                                {x * 1.6f, 2.45f, 0.85f}, {0.04f, 0.28f, 0.04f}, antler);
        beam.transform().setLocalEulerAngles({-10, 0, -25.0f * float(side)});
        GameObject& tine = Part(t, side < 0 ? "TineL" : "TineR", PrimitiveShape::Cylinder,
                                {x * 2.4f, 2.55f, 0.98f}, {0.03f, 0.14f, 0.03f}, antler);
        tine.transform().setLocalEulerAngles({40, 0, -15.0f * float(side)});
        for (int end = -1; end <= 1; end += 2) {
            std::string name = std::string(end > 0 ? "Front" : "Back") + (side < 0 ? "L" : "R");
            Part(t, "Leg" + name, PrimitiveShape::Cylinder, {x * 1.5f, 0.45f, 0.5f * float(end)},
                 {0.1f, 0.45f, 0.1f}, dark);
        }
    }
    Part(t, "Tail", PrimitiveShape::Sphere, {0, 1.45f, -0.82f}, {0.14f, 0.14f, 0.1f}, antler);
    return root;
}

}  // namespace wh::content::menu
