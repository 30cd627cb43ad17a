#include "content/scenes/TransportLevelScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/animals/AnimalTemplates.h"
#include "content/hud/ControlHandover.h"
#include "content/hud/DrivingKeys.h"
#include "content/hud/TransportHud.h"
#include "content/levels/TransportLevels.h"
#include "content/menu/DisplayModels.h"
#include "content/menu/StoreTables.h"
#include "content/scenes/Dressing.h"
#include "content/scenes/DriveCamera.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/TruckTemplates.h"
#include "game/presentation/DescriptionManager.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/CheckPoint.h"
#include "game/transport/CheckpointManager.h"
#include "game/transport/FinalDestination.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "game/transport/LevelElements.h"
#include "game/transport/LevelManager.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/save_store.h"
#include "platform/vehicle.h"

namespace wh::content {

namespace {

using levels::Spot;
using levels::TransportLevel;

constexpr float kDeg = 0.01745329f;

// Where an animal waits for a truck standing at pose: on the truck's axis behind the
// ramp foot of the longest truck (a shorter one leaves a few steps more to walk), facing
// the way the truck faces, so walking forward takes it up the ramp.
Vec3 animalSpot(const Spot& truck) {
    float foot = 0;
    for (int i = 0; i < int(menu::kTrucks.size()); ++i)
        foot = std::min(foot, vehicles::RampFootZ(i));
    const float back = foot - 2.0f;
    return {truck.x + std::sin(truck.yaw * kDeg) * back, 0.05f,
            truck.z + std::cos(truck.yaw * kDeg) * back};
}

Quat heading(float yaw) {
    return math::AngleAxis(yaw, kUp);
}

GameObject& marker(Transform& parent, const std::string& name, Vec3 position, float yaw) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setPositionAndRotation(position, heading(yaw));
    return o;
}

// A parking bay: a trigger the truck's body must reach, drawn as a coloured pad with
// corner posts.
FinalDestination& parkingBay(Transform& parent, const std::string& name, const Spot& at,
                             Color color) {
    GameObject& bay = marker(parent, name, {at.x, 0, at.z}, at.yaw);
    bay.addComponent<BoxCollider>(Vec3(0, 1.5f, 0), Vec3(7, 3, 10)).isTrigger = true;
    auto& dest = bay.addComponent<FinalDestination>();
    dest.desiredTag = vehicles::kTruckTag;
    menu::Part(bay.transform(), "Pad", PrimitiveShape::Box, {0, 0.02f, 0}, {7, 0.04f, 10}, color);
    // Corner posts in order round the pad, roped together like a paddock.
    std::vector<Ref<GameObject>> posts;
    for (Vec2 corner : {Vec2(-3.7f, -5.2f), Vec2(-3.7f, 5.2f), Vec2(3.7f, 5.2f), Vec2(3.7f, -5.2f)})
        posts.emplace_back(menu::Part(bay.transform(), "Post", PrimitiveShape::Cylinder,
                                      {corner.x, 1, corner.y}, {0.25f, 1, 0.25f},
                                      {0.95f, 0.95f, 0.9f, 1}));
    dressing::AddPostRopes(bay.transform(), posts, 0.9f, {0.85f, 0.75f, 0.45f, 1});
    return dest;
}

// The burst of sparks a gate shows when the truck passes it (a template).
GameObject& checkpointBurst() {
    GameObject& burst = CreateTemplate("CheckpointBurst");
    auto& sparks = burst.addComponent<ParticleSystem>();
    sparks.duration = 0.5f;
    sparks.loop = false;
    sparks.startLifetime = MinMaxFloat{0.8f};
    sparks.startSpeed = MinMaxFloat{7.0f};
    sparks.startSize = MinMaxFloat{0.4f};
    sparks.startColor = {1.0f, 0.6f, 0.15f, 1};
    sparks.coneAngle = 60.0f;
    sparks.emission.rateOverTime = 160.0f;
    // Sparks give off light: they brighten what they fly over.
    sparks.blend = ParticleSystem::Blend::Additive;
    dressing::DressBurst(burst, 1.5f, {0.95f, 0.45f, 0.1f, 1});
    return burst;
}

// A gate the truck drives through; only the first of a chain stands active.
GameObject& checkpointGate(Transform& parent, int index, const Spot& at,
                           const Ref<GameObject>& burst) {
    GameObject& gate =
        marker(parent, "Checkpoint " + std::to_string(index + 1), {at.x, 0, at.z}, at.yaw);
    gate.addComponent<BoxCollider>(Vec3(0, 2, 0), Vec3(12, 4, 2)).isTrigger = true;
    auto& checkpoint = gate.addComponent<CheckPoint>();
    checkpoint.TargetTag = vehicles::kTruckTag;
    checkpoint.explosion = burst;
    checkpoint.passSound = sounds::GameSounds::get().checkpoint;
    // The sparks fly up from the banner (a particle cone points along +z).
    GameObject& from = CreateObject("BurstPoint", &gate.transform());
    from.transform().setLocalPosition({0, 5, 0});
    from.transform().setLocalRotation(math::AngleAxis(-90, Vec3(1, 0, 0)));
    checkpoint.explosionPosition = from;
    const Color post{0.95f, 0.45f, 0.1f, 1};
    for (float x : {-6.5f, 6.5f})
        menu::Part(gate.transform(), "Post", PrimitiveShape::Cylinder, {x, 2.5f, 0},
                   {0.4f, 2.5f, 0.4f}, post);
    menu::Part(gate.transform(), "Banner", PrimitiveShape::Box, {0, 5, 0}, {13.4f, 0.6f, 0.3f},
               post);
    return gate;
}

GameObject& levelTemplate(int index, const TransportLevel& lv,
                          const std::vector<Ref<GameObject>>& trucks,
                          const std::array<Ref<GameObject>, 5>& animalTemplates,
                          const Ref<GameObject>& burst) {
    GameObject& level = CreateTemplate("Level " + std::to_string(index + 1));
    Transform& t = level.transform();
    auto& elements = level.addComponent<LevelElements>();
    elements.Trucks = trucks;
    elements.yes_SpawnTruck = true;
    elements.yes_SpawnAnimal = true;
    elements.animal_Player = animalTemplates[std::size_t(lv.animal)];
    elements.LevelplayerType = levelStartPlayerType(lv.startControls);
    elements.doorStatusAtStart = DoorStatusAtStart(lv.doorAtStart);

    // The truck's origin rests about 0.6 m up on its springs; it drops onto them.
    GameObject& truckSpawn = marker(t, "TruckSpawn", {lv.truck.x, 0.8f, lv.truck.z}, lv.truck.yaw);
    elements.truck_PlayerPosition = truckSpawn;
    const Spot& loadAt = lv.animalFirst ? lv.truck : lv.pickup;
    elements.animal_PlayerPosition = marker(t, "AnimalSpawn", animalSpot(loadAt), loadAt.yaw);

    if (!lv.animalFirst) {
        FinalDestination& pickup = parkingBay(t, "Pickup", lv.pickup, {0.3f, 0.55f, 0.9f, 0.8f});
        pickup.WillLevelComplete = false;
        pickup.yesTransferControls = true;
        pickup.transferControls = TransferControls::ToAnimal;
        pickup.yesTransferDoorControls = true;
        pickup.transferdoorControls = DoorControls::DoorOpen;
        dressing::AddFloatingMarker(pickup.transform(), 7, {0.35f, 0.6f, 0.95f, 1},
                                    dressing::Facing::Board, false);
    }
    FinalDestination& delivery = parkingBay(t, "Delivery", lv.delivery, {0.3f, 0.85f, 0.35f, 0.8f});
    // The drop-off is marked from afar by a card that always faces the player and
    // sparkles, even behind the pause panel.
    dressing::AddFloatingMarker(delivery.transform(), 7, {0.3f, 0.9f, 0.4f, 1},
                                dressing::Facing::FlatCard, true);
    delivery.yesTransferDoorControls = true;
    delivery.transferdoorControls = DoorControls::DoorOpen;
    delivery.needsAnimalAboard = true;
    delivery.reachedSound = sounds::GameSounds::get().checkpoint;
    if (lv.releaseAtDelivery) {
        delivery.yesTransferControls = true;
        delivery.transferControls = TransferControls::ToAnimal;
    }

    if (!lv.checkpoints.empty()) {
        GameObject& chain = CreateObject("Checkpoints", &t);
        auto& manager = chain.addComponent<CheckpointManager>();
        for (int i = 0; i < int(lv.checkpoints.size()); ++i) {
            GameObject& gate =
                checkpointGate(chain.transform(), i, lv.checkpoints[std::size_t(i)], burst);
            if (i > 0) {
                gate.setActive(false);
                manager.CheckpointPrefab.push_back(gate);
            }
        }
    }

    // The intro view: from in front of and above the truck, looking back at it.
    const Vec3 truckAt{lv.truck.x, 1, lv.truck.z};
    const Vec3 ahead{std::sin(lv.truck.yaw * kDeg), 0, std::cos(lv.truck.yaw * kDeg)};
    const Vec3 eye = truckAt + ahead * 14.0f + Vec3(0, 6, 0);
    GameObject& intro = CreateObject("IntroCamera", &t);
    intro.transform().setPositionAndRotation(eye, math::LookRotation(truckAt - eye));
    intro.addComponent<Camera>().depth = 2;
    UseIntroAsView(intro);
    elements.Starter_virutalCamera = intro;
    return level;
}

// The level the set-up will place (the same saved index), kept inside the table.
int savedLevel() {
    const int saved = SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel);
    return std::clamp(saved, 0, levels::kLevelCount - 1);
}

}  // namespace

void buildTransportLevel() {
    using levels::Levels;

    // The templates live in the scene's template library.
    const std::vector<Ref<GameObject>> trucks = vehicles::BuildTruckTemplates();
    for (const Ref<GameObject>& truck : trucks)
        dressing::AddRampChains(*truck);
    std::array<Ref<GameObject>, 5> animalTemplates;
    for (int i = 0; i < 5; ++i)
        animalTemplates[std::size_t(i)] = animals::BuildAnimalTemplate(animals::PlayerAnimal(i));
    for (const Ref<GameObject>& animal : animalTemplates)
        if (GameObject* a = animal.get()) UseAnimalView(*a);
    for (const Ref<GameObject>& truck : trucks)
        if (GameObject* t = truck.get()) sounds::FitTruckSounds(*t);

    const Ref<GameObject> burst = checkpointBurst();
    GameObject& vehicleCamera = vehicles::BuildVehicleCamera();
    UseRigAsView(vehicleCamera);
    BuildDriveCamera();
    SetButtonClick(sounds::GameSounds::get().click);

    // The controller reads its fields when it is created, so its object stays inactive
    // until the HUD and the level set-up are wired.
    GameObject& controller = CreateObject("GameManager");
    controller.setActive(false);
    auto& gm = controller.addComponent<GameManager_DinoTransport>();
    controller.addComponent<hud::ControlHandover>();
    controller.addComponent<hud::DrivingKeys>();
    gm._vehicleCamera = vehicleCamera;
    hud::TransportHud hudParts = hud::BuildTransportHud(gm);
    // The first time a player walks an animal, a hand shows where the stick is.
    dressing::AddStickHint(*hudParts.animalControls);
    sounds::CueOnShow(gm.LevelComplete_Panel.get(), sounds::GameSounds::get().complete);
    sounds::CueOnShow(gm.LevelFailed_Panel.get(), sounds::GameSounds::get().fail);

    GameObject& setup = CreateObject("LevelManager");
    setup.setActive(false);
    auto& manager = setup.addComponent<LevelManager>();
    auto& description = setup.addComponent<DescriptionManager>();
    description.HeaderPanel = hudParts.headerPanel;
    gm.descriptionManager = description;

    for (int i = 0; i < levels::kLevelCount; ++i) {
        const TransportLevel& lv = Levels()[std::size_t(i)];
        manager.level.push_back(levelTemplate(i, lv, trucks, animalTemplates, burst));
        description.Description.emplace_back(lv.briefing);
    }
    // The controller's clock at load is the level's time limit, and the scene is built
    // for the level about to be played.
    gm.seconds = Levels()[std::size_t(savedLevel())].timeLimit;
    controller.setActive(true);
    setup.setActive(true);
}

}  // namespace wh::content
