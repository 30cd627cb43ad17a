/*
 * Assembles the hunting scene in dependency order and switches it on only at the end. The species
 * templates and the hunter rig come first, because the controller, the mission and every level
 * hold references to them. The HUD is then wired to those components, and each table row becomes a
 * level object handed to the level chooser. The player, mission and controller objects stay
 * inactive during all this, so their components find complete fields when they start.
 */
#include "content/hunting/HuntingScene.h"

#include <array>

#include "content/animals/HuntingSpecies.h"
#include "content/hunting/HuntingHud.h"
#include "content/hunting/KillCamOrbit.h"
#include "content/hunting/LevelObjects.h"
#include "content/hunting/PlayerRig.h"
#include "content/sounds/AnimalCalls.h"
#include "content/sounds/GameSounds.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/HealthBarManager.h"
#include "game/hunting/KillNotification.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/ScoreManager.h"
#include "game/hunting/SpawnLevelManager.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"

namespace wh::content {

using namespace hunting;

void buildHuntingLevel() {
    buildHuntingLevel(HuntingLevels());
}

void buildHuntingLevel(const std::vector<HuntingLevel>& rows) {
    // Animals find the hunter (and each other) through the tag registry.
    TargetRegistry::enable();

    std::array<Ref<GameObject>, kSpeciesCount> species;
    // The array index is the species slot; the calls below and the levels' spawners look templates
    // up by the same index, so the order must not change.
    for (int i = 0; i < kSpeciesCount; ++i)
        species[std::size_t(i)] = animals::MakeHuntingSpecies(animals::HuntingSpecies(i));
    for (int i = 0; i < kSpeciesCount; ++i)
        sounds::GiveCall(*species[std::size_t(i)].get(), sounds::CallKindOfSlot(i));

    const PlayerRig rig = BuildPlayerRig();

    // The controller and the mission read their fields when created: both stay inactive
    // until everything is wired.
    GameObject& controllerObject = CreateObject("MasterController");
    controllerObject.setActive(false);
    auto& controller = controllerObject.addComponent<MasterController>();
    auto& chooser = controllerObject.addComponent<SpawnLevelManager>();
    auto& score = controllerObject.addComponent<ScoreManager>();
    controller.Player = rig.player;
    controller.FpsCamera = rig.mainCamera;

    GameObject& missionObject = CreateObject("LevelTargetManager");
    missionObject.setActive(false);
    auto& mission = missionObject.addComponent<LevelTargetManager>();
    auto& killPicture = missionObject.addComponent<KillNotification>();
    mission.ShowAnimalIconAfterKill = true;
    mission.killAnimalIconObject = killPicture;
    mission.CLearLevelTime = 2.0f;
    GameObject& cam = BuildKillCam();
    mission.RotatingCamera = cam;

    BuildHuntingHud({controller, mission, score, killPicture, *rig.guns.get(), *rig.input.get(),
                     *rig.body.get(), *rig.healthBar.get()});
    // The cues read the controller's panel references, so the HUD has to be built before them.
    sounds::CueOnShow(controller.LevelComplete_Panel.get(), sounds::GameSounds::get().complete);
    sounds::CueOnShow(controller.LevelFailed_Panel.get(), sounds::GameSounds::get().fail);
    SetButtonClick(sounds::GameSounds::get().click);

    LevelWiring wiring{rig.player, rig.body, species};
    GameObject& levels = CreateObject("Levels");
    for (int i = 0; i < int(rows.size()); ++i) {
        const HuntingLevel& row = rows[std::size_t(i)];
        // Level numbers start at 1 and list positions at 0, so "Level 1" is Levels[0]. Each pass
        // adds one level and one briefing, which keeps the two lists matched by index.
        GameObject& level = BuildLevelObject(i + 1, row, wiring);
        level.transform().setParent(&levels.transform());
        chooser.Levels.emplace_back(level);
        chooser.LevelDescriptionText.push_back(row.briefing);
    }

    // The controller is switched on last, when the player and the mission are already active.
    rig.player.get()->setActive(true);
    missionObject.setActive(true);
    controllerObject.setActive(true);
}

}  // namespace wh::content
