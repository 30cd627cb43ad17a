#include "content/scenes/FreeModeScene.h"

#include "content/animals/AnimalTemplates.h"
#include "content/hud/DrivingKeys.h"
#include "content/hud/TransportHud.h"
#include "content/scenes/Dressing.h"
#include "content/scenes/DriveCamera.h"
#include "content/scenes/FreeModeMap.h"
#include "content/scenes/FreeModeMoveHint.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/Layout.h"
#include "content/vehicles/TruckTemplates.h"
#include "game/presentation/DescriptionManager.h"
#include "game/presentation/DescriptionManagerFreeMode.h"
#include "game/transport/FreeModeLevelManager.h"
#include "game/transport/FreeModeManager.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/render.h"

namespace wh::content {

using namespace layout;

void buildFreeMode() {
    freemode::BuiltMap map = freemode::buildMap();
    std::vector<Ref<GameObject>> trucks = vehicles::BuildTruckTemplates();
    for (const Ref<GameObject>& truck : trucks)
        dressing::AddRampChains(*truck);
    GameObject& animal = animals::BuildAnimalTemplate(animals::PlayerAnimal::Buffalo);
    GameObject& camera = vehicles::BuildVehicleCamera();
    for (const Ref<GameObject>& truck : trucks)
        if (GameObject* t = truck.get()) sounds::FitTruckSounds(*t);
    UseAnimalView(animal);
    UseRigAsView(camera);
    BuildDriveCamera();
    SetButtonClick(sounds::GameSounds::get().click);

    // The controller reads its fields from its first frame on and the free-mode
    // managers read theirs when they are created, so both objects stay inactive
    // until everything they point at exists.
    GameObject& controller = CreateObject("GameManager");
    controller.setActive(false);
    auto& gm = controller.addComponent<GameManager_DinoTransport>();
    gm.seconds = kFreeModeTimeLimit;
    gm._vehicleCamera = camera;
    hud::TransportHud hud = hud::BuildTransportHud(gm);
    sounds::CueOnShow(gm.LevelComplete_Panel.get(), sounds::GameSounds::get().complete);
    sounds::CueOnShow(gm.LevelFailed_Panel.get(), sounds::GameSounds::get().fail);

    // While the briefing types, the player looks over the map from high above its
    // south edge; play starts in the vehicle camera.
    GameObject& intro = CreateObject("IntroCamera");
    const Vec3 eye{0, 90, -190};
    intro.transform().setPositionAndRotation(eye, math::LookRotation(Vec3(0, 0, -20) - eye));
    intro.addComponent<Camera>().depth = 2;
    UseIntroAsView(intro);
    gm.Starter_virutalCamera = intro;
    controller.addComponent<hud::ControlHandover>();

    // The transport manager opens and closes the header panel for the controller;
    // the free-mode one puts the single briefing text into it.
    GameObject& briefing = CreateObject("DescriptionManager");
    briefing.setActive(false);
    auto& panelOwner = briefing.addComponent<DescriptionManager>();
    panelOwner.HeaderPanel = hud.headerPanel;
    auto& briefingText = briefing.addComponent<DescriptionManagerFreeMode>();
    briefingText.Description = kFreeModeBriefing;
    briefingText.HeaderPanel = hud.headerPanel;
    gm.descriptionManager = panelOwner;

    GameObject& players = CreateObject("FreeModeManager");
    players.setActive(false);
    auto& fm = players.addComponent<FreeModeManager>();
    fm.Trucks = trucks;
    fm.yes_SpawnTruck = true;
    fm.yes_SpawnAnimal = true;
    fm.truck_PlayerPosition = map.truckSpawns;
    fm.animal_PlayerPosition = map.animalSpawn;
    fm.animal_Player = animal;
    players.addComponent<FreeModeLevelManager>();
    controller.addComponent<hud::DrivingKeys>().freeMode = Ref<FreeModeManager>(fm);

    // The switches sit with the control group they leave, so each shows only while
    // its switch makes sense.
    Ref<FreeModeManager> switches(fm);
    ActionButton<&FreeModeManager::ActivateAnimal>(hud.vehicleControls->transform(), "AnimalButton",
                                                   "ANIMAL", {180, 70}, {520, 180}, switches);
    ActionButton<&FreeModeManager::ActivateTruck>(hud.animalControls->transform(), "TruckButton",
                                                  "TRUCK", {180, 70}, {520, 180}, switches);

    // First-time hints: each hides for good once the player has moved with it.
    auto hint = [&gm](GameObject& group, const char* name, const char* text, bool truck) {
        Text& label = Label(group.transform(), name, text, {640, 44}, {0, 110}, 30);
        label.raycastTarget = false;
        auto& h = label.gameObject().addComponent<freemode::MoveHint>();
        h.level = gm;
        h.watchTruck = truck;
    };
    hint(*hud.vehicleControls, "DriveHint", "HOLD GAS TO DRIVE", true);
    hint(*hud.animalControls, "WalkHint", "PUSH THE STICK TO WALK", false);

    controller.setActive(true);
    briefing.setActive(true);
    players.setActive(true);
}

}  // namespace wh::content
