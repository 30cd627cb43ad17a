/*
 * Builds either part of the open-world scene, the roaming map or the numbered levels, from one
 * table of rows. buildOpenWorldLevel reads NextOpenWorldPart and hands over to one of two
 * builders. Both call buildCommon for the hunter, controller, mission and HUD, put their own
 * objects into the manager's Levels list, and call finish last to switch everything on. On the
 * map, a checkpoint carries the index of its row, and the panel's PLAY goes through OpenWorldGate,
 * which turns that index into a saved level number and selects the part for the next load.
 */
#include "content/openworld/OpenWorldScene.h"

#include <array>

#include "content/animals/HuntingSpecies.h"
#include "content/hunting/HunterStance.h"
#include "content/hunting/HuntingHud.h"
#include "content/hunting/KillCamOrbit.h"
#include "content/hunting/LevelObjects.h"
#include "content/hunting/PlayerRig.h"
#include "content/openworld/WanderingPopulation.h"
#include "content/scenes/Dressing.h"
#include "content/sounds/AnimalCalls.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/Layout.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/HealthBarManager.h"
#include "game/hunting/KillNotification.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/OpenworldLoadingPanel.h"
#include "game/hunting/Openworld_Checkpoint.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "game/hunting/Openworld_UIManagerScript.h"
#include "game/hunting/ScoreManager.h"
#include "game/progress/SaveKeys.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"
#include "platform/visual_extras/minimap_icon.h"

namespace wh::content::openworld {

namespace {

using namespace hunting;
namespace colors = layout::colors;
using layout::ActionButton;
using layout::Label;

/// Seconds from the first frame to the start of play on the map (no intro to watch).
constexpr float kMapStartSeconds = 3.0f;
/// Seconds between walking into a checkpoint and its panel opening.
constexpr float kPanelDelaySeconds = 0.5f;
/// The checkpoint's trigger volume, metres.
constexpr Vec3 kCheckpointVolume{8, 4, 8};
// Shared by the pad, the floating marker and the minimap icon; the beacon column has its own
// lighter tint.
constexpr Color kBeaconColor{1.0f, 0.62f, 0.1f, 1};

// Switches the hunter to walking and shows the walking controls when the map shows.
class MapArrival : public Component {
    WH_COMPONENT(MapArrival)
public:
    MapArrival() = default;
    // Sits on the lobby object, which is built inactive, so this runs when the lobby is switched
    // on and not while the scene is still being put together. Without a controller instance it
    // does nothing.
    void onEnable() override {
        if (MasterController* controller = MasterController::Instance->get()) {
            controller->isPlayerMoveable = true;
            controller->makeLevelMoveable_method();
        }
    }
};

// What both parts share: the hunter, the controller with the open-world components,
// the mission and the hunting HUD. Every object stays inactive until finish().
struct Common {
    PlayerRig rig;
    // Indexed by HuntingSpecies value. The numbered levels and the wandering population both
    // receive this same array.
    std::array<Ref<GameObject>, kSpeciesCount> species;
    Ref<GameObject> controllerObject, missionObject;
    Ref<MasterController> controller;
    Ref<Openworld_LevelManager> manager;
    Ref<Openworld_UIManagerScript> ui;
    Ref<OpenWorldGate> gate;
    HuntingHud hud;
};

// Creates the shared objects in dependency order: species, hunter rig, controller, mission, then
// the HUD that ties them together. The rows supply only the panel texts here; levels and
// checkpoints are left to the caller, which must end with finish().
Common buildCommon(const std::vector<OpenWorldLevel>& rows) {
    // Animals find the hunter (and each other) through the tag registry.
    TargetRegistry::enable();
    Common c;
    for (int i = 0; i < kSpeciesCount; ++i)
        c.species[std::size_t(i)] = animals::MakeHuntingSpecies(animals::HuntingSpecies(i));
    for (int i = 0; i < kSpeciesCount; ++i)
        sounds::GiveCall(*c.species[std::size_t(i)].get(), sounds::CallKindOfSlot(i));
    c.rig = BuildPlayerRig();

    GameObject& controllerObject = CreateObject("MasterController");
    // Switched off before any component is added, so the references and lists below, and those the
    // caller still has to fill, are in place before the components start working.
    controllerObject.setActive(false);
    auto& controller = controllerObject.addComponent<MasterController>();
    auto& manager = controllerObject.addComponent<Openworld_LevelManager>();
    auto& ui = controllerObject.addComponent<Openworld_UIManagerScript>();
    auto& score = controllerObject.addComponent<ScoreManager>();
    c.gate = controllerObject.addComponent<OpenWorldGate>();
    controller.Player = c.rig.player;
    controller.FpsCamera = c.rig.mainCamera;
    // The two lists run in step with the rows: entry i of each describes level i + 1, and
    // checkpoint i uses the same index. Skipping or reordering a row in just one place would show
    // the wrong text for a level.
    for (const OpenWorldLevel& row : rows) {
        manager.LevelDescriptionText.push_back(row.hunt.briefing);
        manager.LevelCompletionTimeText.push_back(row.completionTime);
    }

    GameObject& missionObject = CreateObject("LevelTargetManager");
    missionObject.setActive(false);
    auto& mission = missionObject.addComponent<LevelTargetManager>();
    auto& killPicture = missionObject.addComponent<KillNotification>();
    mission.ShowAnimalIconAfterKill = true;
    mission.killAnimalIconObject = killPicture;
    mission.CLearLevelTime = 2.0f;
    mission.RotatingCamera = BuildKillCam();

    // Needs the controller, mission, score and kill picture to exist already, since it takes
    // references to them and to the rig's parts.
    c.hud = BuildHuntingHud({controller, mission, score, killPicture, *c.rig.guns.get(),
                             *c.rig.input.get(), *c.rig.body.get(), *c.rig.healthBar.get()});
    // Reads the panels from the controller, so the two cues have to stay after the HUD is built.
    sounds::CueOnShow(controller.LevelComplete_Panel.get(), sounds::GameSounds::get().complete);
    sounds::CueOnShow(controller.LevelFailed_Panel.get(), sounds::GameSounds::get().fail);
    SetButtonClick(sounds::GameSounds::get().click);
    c.controllerObject = controllerObject;
    c.missionObject = missionObject;
    c.controller = controller;
    c.manager = manager;
    c.ui = ui;
    return c;
}

// Call once the manager's Levels list is filled. The controller goes last, so the hunter and the
// mission are already active when it wakes.
void finish(Common& c) {
    c.rig.player.get()->setActive(true);
    c.missionObject.get()->setActive(true);
    c.controllerObject.get()->setActive(true);
}

// ---------------------------------------------------------------- the map

// A checkpoint: its trigger volume, a pad and a tall beacon seen from afar, and its
// minimap icon; the whole object hides while the checkpoint re-arms.
GameObject& checkpoint(Transform& parent, int index, const OpenWorldLevel& row, Text& place) {
    // Names count from 1 while indexes count from 0: index 4 makes "Checkpoint 5" with
    // TargetLevelIndex 4, and PLAY later saves it as level number 5.
    GameObject& o = CreateObject("Checkpoint " + std::to_string(index + 1), &parent);
    o.transform().setPosition({row.checkpointX, 0, row.checkpointZ});
    // The box is centred at half its height, 4 * 0.5 = 2 m, so it stands on the ground and reaches
    // from 0 to 4 m instead of sinking halfway below it.
    auto& volume =
        o.addComponent<BoxCollider>(Vec3(0, kCheckpointVolume.y * 0.5f, 0), kCheckpointVolume);
    volume.isTrigger = true;
    auto& point = o.addComponent<Openworld_Checkpoint>();
    point.TargetLevelIndex = index;
    point.EnviromentName = row.place;
    // Every checkpoint writes to the same label, the one in the single description panel.
    point.Enviroment_Text = place;
    point.enteringTag = "Player";
    point.reachedSound = sounds::GameSounds::get().checkpoint;
    auto& icon = o.addComponent<MinimapIcon>();
    icon.iconName = "checkpoint";
    icon.color = {kBeaconColor.r, kBeaconColor.g, kBeaconColor.b, 1};
    icon.size = 14;

    GameObject& pad = CreateObject("Pad", &o.transform());
    pad.transform().setLocalPosition({0, 0.05f, 0});
    // Takes its footprint from the trigger volume, so a change to kCheckpointVolume keeps the
    // visible pad and the area that reacts in step.
    pad.transform().setLocalScale({kCheckpointVolume.x, 0.1f, kCheckpointVolume.z});
    pad.addComponent<MeshRenderer>(PrimitiveShape::Cylinder,
                                   Material("CheckpointPad", kBeaconColor));
    GameObject& beacon = CreateObject("Beacon", &o.transform());
    beacon.transform().setLocalPosition({0, 9, 0});
    beacon.transform().setLocalScale({0.8f, 9, 0.8f});
    beacon.addComponent<MeshRenderer>(PrimitiveShape::Cylinder,
                                      Material("CheckpointBeacon", {1.0f, 0.8f, 0.3f, 1}));
    // A board on top of the beacon turns to the player, wherever they come from.
    dressing::AddFloatingMarker(o.transform(), 20, kBeaconColor, dressing::Facing::Turning, false);
    return o;
}

// The description panel (opened by a checkpoint) and the loading bar its PLAY starts.
void mapScreens(Common& c, std::vector<Text*>& placeOut) {
    Canvas& canvas = layout::ScreenCanvas("OpenWorldCanvas", 6);
    Transform& root = canvas.transform();
    Openworld_UIManagerScript& ui = *c.ui.get();

    Text& hint =
        Label(root, "Hint", "Walk into a beacon to open its hunt", {700, 34}, {0, 330}, 22);
    // The hint lies over the play view, so it must not catch pointer input meant for what is
    // behind it.
    hint.raycastTarget = false;

    GameObject& panel = layout::Panel(root, "DescriptionPanel", false, {0, 0, 0, 0.45f});
    GameObject& box = layout::Box(panel.transform(), "Dialog", {820, 500}, {0, 0}, colors::kModal);
    Transform& d = box.transform();
    Label(d, "Title", "OPEN WORLD HUNT", {760, 60}, {0, 195}, 40);
    Text& place = Label(d, "Place", "", {760, 44}, {0, 140}, 32);
    place.color = {1.0f, 0.78f, 0.35f, 1};
    // Handed back to the caller because the checkpoints, not the UI manager, hold this label, and
    // they are created later.
    placeOut.push_back(&place);
    ui.DescriptionText = Label(d, "Description", "", {760, 150}, {0, 30}, 26);
    ui.LevelCompletionTimeDescriptionText = Label(d, "CompletionTime", "", {760, 40}, {0, -75}, 26);
    const Ref<Openworld_UIManagerScript> uiRef(ui);
    const Ref<GameObject> panelRef(panel);
    // The gate's handler is attached first, ahead of CallTargetLevel, because the level number and
    // the next part have to be recorded before the load that depends on them gets going. The last
    // handler hides the panel.
    Button& play = ActionButton<&OpenWorldGate::ChooseCheckpointLevel>(d, "Play", "PLAY", {240, 64},
                                                                       {140, -175}, c.gate);
    play.onClick.add<&Openworld_UIManagerScript::CallTargetLevel>(uiRef);
    play.onClick.add<&GameObject::setActive>(panelRef, false);
    ActionButton<&Openworld_UIManagerScript::CloseDescriptionPanel>(d, "Close", "CLOSE", {240, 64},
                                                                    {-140, -175}, uiRef);
    ui.DescriptionPanel = panel;
    ui.timeLoadDescriptionPanel = kPanelDelaySeconds;

    // The bar's holder stays active (its component runs every frame); its panel shows
    // when the bar starts.
    RectTransform& holder = ui::MakeRect(root, "LoadingBar", layout::kReference);
    layout::Stretch(holder);
    auto& bar = holder.gameObject().addComponent<OpenworldLoadingPanel>();
    GameObject& cover = layout::Panel(holder.transform(), "Panel", false, colors::kBackdrop);
    Label(cover.transform(), "Caption", "HEADING OUT...", {700, 70}, {0, 90}, 44);
    bar.loadImage = layout::FillBar(cover.transform(), "Bar", {720, 36}, {0, 0});
    bar.loadText = Label(cover.transform(), "Percent", "0%", {200, 50}, {0, -60}, 34);
    bar.LoadingPanel = cover;
    // Two fields share the name LoadingPanel but hold different objects: the UI manager gets the
    // always active holder, the bar component gets the cover it shows. Giving the manager the
    // cover would leave it without the object that carries the bar component.
    ui.LoadingPanel = holder.gameObject();
}

}  // namespace

// ---------------------------------------------------------------- gate

void OpenWorldGate::ChooseMap() {
    // Sets only the in-memory choice; loading the scene is up to the button's other handlers.
    NextOpenWorldPart = OpenWorldPart::Lobby;
}

// Does not touch the saved level number, so the level played is the one already stored under
// Glu_Mode_CurrentLevel.
void OpenWorldGate::ChooseNumberedLevel() {
    NextOpenWorldPart = OpenWorldPart::Level;
}

void OpenWorldGate::ChooseCheckpointLevel() {
    const int called = Openworld_Checkpoint::CalledLevel;
    // Valid indexes are 0 to 19. A value such as -1 or 20 returns before anything is written, so
    // the save keys and the chosen part stay as they were.
    if (called < 0 || called >= kOpenWorldLevelCount) {
        Log::warning("OpenWorldGate: checkpoint level " + std::to_string(called) +
                     " is not an open-world level, staying on the map");
        return;
    }
    // Turns the zero-based index into the level number: index 0 is saved as 1, index 19 as 20.
    SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, called + 1);
    SaveStore::WriteInt(keys::ModeSelected, 3);
    NextOpenWorldPart = OpenWorldPart::Level;
}

// ---------------------------------------------------------------- builders

void buildOpenWorldLevel() {
    // The 720 m map is open ground: metre cells bake it in half the time of the finest
    // the cell cap allows, and animals the size of a deer never need finer.
    NavMesh::setBakeCellSize(1.0f);
    // The choice is read and not reset, so loading the scene again builds the same part until a
    // gate method changes it.
    if (NextOpenWorldPart.get() == OpenWorldPart::Lobby) {
        buildOpenWorldLobby(OpenWorldLevels());
    } else {
        buildOpenWorldLevels(OpenWorldLevels());
    }
}

// Creates an object for every row, not just the one to be played; the manager gets them all in row
// order.
void buildOpenWorldLevels(const std::vector<OpenWorldLevel>& rows) {
    Common c = buildCommon(rows);
    MasterController& controller = *c.controller.get();
    Openworld_LevelManager& manager = *c.manager.get();
    manager.gluMode = true;
    // The numbered level's briefing goes where the hunting briefing goes.
    c.ui.get()->DescriptionText = controller.LevelDescription_TextBox;

    // The complete panel's NEXT leads to the next open-world level, not a hunting one.
    if (GameObject* complete = c.hud.completePanel.get()) {
        // The path has to match the object names inside the HUD's complete panel. If the panel,
        // the child or its Button is not found, the button simply keeps the handlers it had.
        if (Transform* next = complete->transform().find("Dialog/Next")) {
            if (Button* button = next->gameObject().getComponent<Button>()) {
                // Cleared first, since adding alone would leave the hunting handler in place and
                // one press would run both.
                button->onClick.clear();
                button->onClick.add<&MasterController::LevelComplete_Buttons>(c.controller, 6);
            }
        }
    }

    LevelWiring wiring{c.rig.player, c.rig.body, c.species};
    GameObject& levels = CreateObject("Levels");
    for (int i = 0; i < int(rows.size()); ++i) {
        // Level numbers start at 1 but the list starts at 0, so manager.Levels[i] holds level i +
        // 1.
        GameObject& level = BuildLevelObject(i + 1, rows[std::size_t(i)].hunt, wiring);
        level.transform().setParent(&levels.transform());
        manager.Levels.emplace_back(level);
    }
    finish(c);
}

// Uses the level machinery with the whole map as its one level: the lobby object is the sole entry
// in the manager's list, and the rows become checkpoints under it.
void buildOpenWorldLobby(const std::vector<OpenWorldLevel>& rows, bool withPopulation) {
    Common c = buildCommon(rows);
    MasterController& controller = *c.controller.get();
    controller.IsDescriptionIncluded = false;
    controller.TimeToCallStartGame = kMapStartSeconds;
    Openworld_LevelManager& manager = *c.manager.get();
    manager.Lobby = true;
    // Points at entry 0, the lobby added to Levels below.
    manager.levelValue = 0;

    std::vector<Text*> place;
    // Has to run before the checkpoints are made: it puts the place label into the vector, and
    // place.front() on an empty vector would be undefined behaviour.
    mapScreens(c, place);

    GameObject& lobby = CreateObject("Lobby");
    // Inactive from the start, so MapArrival does not fire while the controller object is itself
    // still switched off.
    lobby.setActive(false);
    auto& stance = lobby.addComponent<HunterStance>();
    stance.body = c.rig.body;
    stance.walking = true;
    lobby.addComponent<MapArrival>();
    GameObject& points = CreateObject("Checkpoints", &lobby.transform());
    for (int i = 0; i < int(rows.size()); ++i)
        checkpoint(points.transform(), i, rows[std::size_t(i)], *place.front());
    if (withPopulation) {
        PopulationSettings settings;
        // Passing the templates on lets the population reuse the ones that were given their calls
        // in buildCommon; it makes a new template only for an empty slot.
        settings.species = c.species;
        // Parented to the lobby, so the animals stay asleep until the map itself is switched on.
        AddWanderingPopulation(lobby.transform(), c.rig.player, settings);
    }
    manager.Levels.emplace_back(lobby);
    finish(c);
}

}  // namespace wh::content::openworld
