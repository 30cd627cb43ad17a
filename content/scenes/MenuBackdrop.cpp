// The menu's 3D backdrop: a clearing with trees and rocks, the camera orbiting its
// centre, the truck stage at that centre, the gun stage riding in front of the camera
// and the stag walking between waypoints around the clearing.
#include <cmath>

#include "content/menu/DisplayModels.h"
#include "content/scenes/MenuParts.h"
#include "game/menu/PlanetMouseOrbit.h"
#include "game/menu/StagMainMenuScript.h"
#include "game/presentation/Example.h"
#include "game/presentation/GameplayLobbyPlayerRandomPos.h"
#include "game/presentation/LookAtObjects.h"
#include "game/presentation/OptimizationScript.h"
#include "platform/render.h"
#include "platform/visual_extras/flock.h"
#include "platform/visual_extras/head_look_target.h"

namespace wh::content::menuparts {

using menu::Part;

namespace {

void tree(Transform& parent, int index, Vec3 at, float height) {
    GameObject& t = CreateObject("Tree" + std::to_string(index), &parent);
    t.transform().setLocalPosition(at);
    Part(t.transform(), "Trunk", PrimitiveShape::Cylinder, {0, height * 0.3f, 0},
         {0.35f, height * 0.3f, 0.35f}, Color{0.36f, 0.25f, 0.15f});
    Part(t.transform(), "Crown", PrimitiveShape::Sphere, {0, height * 0.75f, 0},
         {height * 0.55f, height * 0.4f, height * 0.55f}, Color{0.2f, 0.42f, 0.18f});
}

// The first object called name in the tree under root (depth first), or nullptr.
Transform* named(Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform& child = root.child(i);
        if (child.gameObject().name() == name) return &child;
        if (Transform* deeper = named(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void buildBackdrop(Transform*& gunStage, Transform*& vehicleStage) {
    GameObject& sun = CreateObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<Light>();
    light.color = Color{1.0f, 0.94f, 0.82f};
    light.intensity = 1.1f;

    GameObject& backdrop = CreateObject("Backdrop");
    Transform& b = backdrop.transform();
    Part(b, "Ground", PrimitiveShape::Plane, {0, 0, 0}, {8, 1, 8}, Color{0.45f, 0.52f, 0.28f});
    const Vec3 trees[] = {{-14, 0, 10}, {12, 0, 14}, {-8, 0, 22},  {18, 0, 4},
                          {-20, 0, -4}, {6, 0, 26},  {-26, 0, 16}, {24, 0, 20}};
    for (int i = 0; i < 8; ++i)
        tree(b, i, trees[i], 6.0f + float(i % 3) * 1.5f);
    Part(b, "Rock0", PrimitiveShape::Sphere, {-6, 0.4f, 6}, {2.2f, 1.2f, 1.6f},
         Color{0.5f, 0.48f, 0.45f});
    Part(b, "Rock1", PrimitiveShape::Sphere, {8, 0.3f, 9}, {1.4f, 0.8f, 1.2f},
         Color{0.46f, 0.44f, 0.42f});

    // The far trees and the second rock are the heaviest part of the backdrop; small
    // devices asking for a high preset go without them.
    auto& trim = backdrop.addComponent<OptimizationScript>();
    for (const char* heavy : {"Tree5", "Tree6", "Tree7", "Rock1"})
        if (Transform* part = b.find(heavy)) trim._objects.emplace_back(part->gameObject());

    GameObject& target = CreateObject("OrbitTarget", &b);
    target.transform().setLocalPosition({0, 1.2f, 0});

    // A hawk wheels high over the clearing.
    GameObject& hawk = CreateObject("Hawk", &b);
    hawk.transform().setLocalPosition({14, 16, 10});
    Part(hawk.transform(), "Body", PrimitiveShape::Capsule, {0, 0, 0}, {0.3f, 0.3f, 0.8f},
         Color{0.3f, 0.22f, 0.16f});
    Part(hawk.transform(), "Wings", PrimitiveShape::Box, {0, 0.05f, 0}, {2.2f, 0.05f, 0.45f},
         Color{0.36f, 0.27f, 0.2f});
    hawk.addComponent<Example>().target = target;

    GameObject& trucks = CreateObject("VehicleStage", &b);
    trucks.transform().setLocalEulerAngles({0, 145, 0});
    trucks.setActive(false);
    vehicleStage = &trucks.transform();

    GameObject& camera = CreateObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setEulerAngles({14, 0, 0});
    auto& view = camera.addComponent<Camera>();
    view.fieldOfView = 55;
    auto& orbit = camera.addComponent<PlanetMouseOrbit>();
    orbit.target = target;
    orbit.distance = 10;

    // Guns are small: they ride in front of the camera, side on, whatever the orbit does.
    GameObject& guns = CreateObject("GunStage", &camera.transform());
    guns.transform().setLocalPosition({-0.2f, -0.1f, 1.8f});
    guns.transform().setLocalEulerAngles({0, 90, 0});
    guns.setActive(false);
    gunStage = &guns.transform();

    GameObject& route = CreateObject("StagWaypoints", &b);
    GameObject& stag = menu::BuildStagModel(&b);
    auto& walk = stag.addComponent<StagMainMenuScript>();
    walk.speed = 1.2f;
    // A loose ring behind the clearing's centre, so the stag stays in view of the camera.
    for (int i = 0; i < 6; ++i) {
        float angle = float(i) * 60.0f * 3.14159265f / 180.0f;
        GameObject& point = CreateObject("Waypoint" + std::to_string(i), &route.transform());
        point.transform().setLocalPosition(
            {9.0f * std::cos(angle), 0, 12.0f + 5.0f * std::sin(angle)});
        walk.waypoints.push_back(point);
    }
    stag.transform().setLocalPosition(walk.waypoints.front()->transform().localPosition());
    // Each visit to the menu finds the stag somewhere else along its round. The draw
    // runs when the component is enabled, so the stag is switched off while it is wired.
    stag.setActive(false);
    auto& lobby = stag.addComponent<GameplayLobbyPlayerRandomPos>();
    lobby.Player = stag;
    for (int i = 0; i < 3; ++i)
        lobby.PlayerPos.push_back(walk.waypoints[std::size_t(i * 2)]);
    // A few small birds flit over the clearing; the stag's head follows the first.
    GameObject& birds = CreateObject("Birds", &b);
    birds.transform().setLocalPosition({0, 6, 14});
    for (int i = 0; i < 4; ++i)
        Part(birds.transform(), "Bird" + std::to_string(i), PrimitiveShape::Sphere,
             {float(i) - 1.5f, float(i % 2) * 0.6f, float(i % 3)}, {0.25f, 0.18f, 0.35f},
             Color{0.15f, 0.13f, 0.12f});
    auto& flock = birds.addComponent<Flock>();
    flock.speed = 3;
    flock.roamRadius = 8;
    if (Transform* head = named(stag.transform(), "Head")) {
        auto& look = stag.addComponent<HeadLookTarget>();
        look.headBone = head->gameObject();
        look.maxAngle = 60;
        look.turnSpeed = 90;
        stag.addComponent<LookAtObjects>().BirdFlock = flock;
    }
    stag.setActive(true);
}

}  // namespace wh::content::menuparts
