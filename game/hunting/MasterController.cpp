/*
 * Runs a hunting level from loading to its result. onStart resets the level and queues the delayed
 * steps: the loading cover goes away, the header appears, and StartGame finally switches on
 * cameras, controls and HUD. From then on onUpdate refreshes the HUD each frame, until a call from
 * outside opens the complete or failed panel, whose buttons save a few values and load a scene.
 * The gameStarted flag tells onUpdate whether it may drive the HUD alphas, and time scale and
 * pointer lock have to be set together with each panel. CameraList holds the cameras that are
 * dimmed during the intro and restored by StartGame.
 */
#include "game/hunting/MasterController.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdsCallerManager.h"
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "game/hunting/SpawnLevelManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/FadeController.h"
#include "game/presentation/TimeText.h"
#include "game/progress/Progress.h"
#include "game/progress/QualityPresets.h"
#include "game/progress/SaveKeys.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/virtual_camera.h"

namespace wh {

namespace {

// An unassigned or destroyed reference is skipped, so the optional panels can be passed here
// without a check at the call.
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

bool isShown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    // Tests the whole parent chain, so a panel that is active itself but sits under a hidden
    // parent does not count as shown.
    return o && o->activeInHierarchy();
}

/// The open-world next button advances up to this level number; beyond it the next
/// level is drawn at random.
constexpr int kOpenWorldNextLimit = 19;
/// Numbered open-world levels (the count the random draw covers).
constexpr int kOpenWorldLevelCount = 20;
/// Highest hunting level number the random pick may give.
constexpr int kRandomHuntingLevelMax = 49;

/// A hunting level number drawn as the floor of a uniform real in [1, 49].
int randomHuntingLevel() {
    // A draw of 17.8 gives level 17. Level 49 comes up only when the draw is exactly 49, so it is
    // far rarer than the others.
    const float draw = Random::Range(1.0f, static_cast<float>(kRandomHuntingLevelMax));
    return std::clamp(static_cast<int>(std::floor(draw)), 1, kRandomHuntingLevelMax);
}

}  // namespace

// ---------------------------------------------------------------- CameraList

void CameraList::onCreate() {
    // The list is taken once, so a camera created later is not touched by the switching below.
    // Entries are references and are tested before each use, because a camera may be destroyed in
    // the meantime.
    cameras.clear();
    for (Camera* camera : FindObjectsOfType<Camera>())
        cameras.emplace_back(*camera);
}

// Runs when the object carrying the list is hidden, which Loading_Method does to the loading cover
// 2 s after the start. The first pass switches every stored camera off, and the second brings back
// those with a CameraBrain.
void CameraList::onDisable() {
    // Only the brain-driven cameras carry the intro; the rest wait for the start of play.
    for (const Ref<Camera>& entry : cameras) {
        if (Camera* camera = entry.get()) camera->gameObject().setActive(false);
    }
    for (const Ref<Camera>& entry : cameras) {
        Camera* camera = entry.get();
        if (camera && camera->getComponent<CameraBrain>()) camera->gameObject().setActive(true);
    }
}

void CameraList::ActiveAllCameras() {
    for (const Ref<Camera>& entry : cameras) {
        if (Camera* camera = entry.get()) camera->gameObject().setActive(true);
    }
}

void CameraList::describe(std::vector<std::string>& lines) const {
    lines.push_back("cameras: " + std::to_string(cameras.size()));
}

// ---------------------------------------------------------------- MasterController

void MasterController::onCreate() {
    if (LoadEnviromentScene) Scenes::Load("Enviroment", LoadMode::Additive);
    Instance = Ref<MasterController>(*this);
}

void MasterController::onDestroy() {
    // A controller created later may already have registered itself, and clearing without this
    // test would wipe out the newer entry.
    if (Instance->get() == this) Instance = Ref<MasterController>{};
}

void MasterController::onStart() {
    // Restarting from the pause panel loads the scene without restoring the 0.00001 scale, so it
    // is set back here before the delayed calls are queued. At that scale a 2 s delay would last
    // 200,000 real seconds.
    Time::setTimeScale(1);
    ActionCam = BulletTimeCamera::find();
    CallAfter("Loading_Method", 2, [this] { Loading_Method(); });
    // Passes the stored choice back through the setter, so the listener of this scene matches what
    // the player picked earlier.
    M_Sound_Method(MainMenuControllerScript::soundCondition);
    M_AutoFire_Method(false);
    Quality_Index = progress::ReadSavedQualityIndex(gameObject().name());
    // Clamps the index just read, fills the label and writes the value back. The device level
    // itself is not changed until the player resumes from a pause.
    qualityStep();
    gameStarted = false;
    if (CanvasGroup* minimap = MinimapCanvs.get()) minimap->alpha = 0;
    CallAfter("DeactiveHud", 1, [this] { DeactiveHud(); });
    // A damaged start delay would keep the level in its intro for good.
    if (!std::isfinite(TimeToCallStartGame) || TimeToCallStartGame < 0 ||
        TimeToCallStartGame > 3600) {
        // Logged before the overwrite, so the message carries the rejected value. Delays of 0 and
        // 3600 are accepted, while -1, 3601 and NaN all become 10.
        Log::warning("MasterController: start delay " + std::to_string(TimeToCallStartGame) +
                     " s is not usable, using 10 s");
        TimeToCallStartGame = 10;
    }
    // With the usual 10 s this fires well after the cover is hidden at 2 s. That order matters,
    // because hiding the cover switches cameras off and StartGame switches them all on again.
    CallAfter("StartGame", TimeToCallStartGame, [this] { StartGame(); });
    if (IsDescriptionIncluded) CallAfter("ActiveHeaderPanel", 2, [this] { ActiveHeaderPanel(); });
    // Any saved value other than 1 shows the hint, and HideHand stores the 1 that keeps it away in
    // later levels.
    setShown(HandImage, SaveStore::ReadInt(keys::zImage) != 1);
    HideBannerAds();
    CallAfter("HideBannerAds", 5, [this] { HideBannerAds(); });
}

void MasterController::onPhysicsStep() {
    ThinkBand::watchHunter(Player.get());
}

void MasterController::onUpdate() {
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    const bool killCam = mission && mission->LastAnimalKilled;
    // After the last kill, and before or after play, the alphas are left as they stand. During
    // play both groups are rewritten every frame, so a value set elsewhere lasts one frame at
    // most.
    if (!killCam && gameStarted) {
        BulletTimeCamera* action = ActionCam.get();
        const float alpha = action && action->isPlayingShot() ? 0.0f : 1.0f;
        if (CanvasGroup* hud = GameplayCanvs.get()) hud->alpha = alpha;
        if (CanvasGroup* minimap = MinimapCanvs.get()) minimap->alpha = alpha;
    }
    seconds += Time::deltaTime();
    if (mission) {
        if (Text* kills = AllTargets_Text.get())
            kills->setText(std::to_string(mission->TotalTarget_Kills));
        if (Text* left = GameplayCountTargets_Text.get())
            left->setText(std::to_string(mission->TotalTarget_ToAchive));
    }
    // Whoever opened a panel (the player's death shows the wasted panel itself), the
    // mouse must be free to reach its buttons.
    if (isPanelShown() && PointerLock::locked()) PointerLock::setLocked(false);
}

bool MasterController::isPanelShown() const {
    return isShown(LevelPause_Panel) || isShown(LevelComplete_Panel) ||
           isShown(LevelFailed_Panel) || isShown(wasted_Panel);
}

void MasterController::StartGame() {
    setShown(screenHudIndicator, true);
    if (CanvasGroup* minimap = MinimapCanvs.get()) minimap->alpha = 1;
    // From here onUpdate controls the HUD and minimap alphas.
    gameStarted = true;
    setShown(HeaderPanel, false);
    setShown(GameControls, true);
    EnableAllCameras();
    if (FadeController* fader = FadeController::m_instance->get()) {
        fader->FadeOut(1.0f);
        fader->FadeIn(1.5f);
    }
    // When another component starts play early, the timed call from onStart is still pending and
    // would repeat the fade and camera switch.
    CancelCallAfter("StartGame");
}

void MasterController::EnableAllCameras() {
    if (GameObject* loading = Loading_Panel.get()) {
        // The list is reached through the loading cover, which is normally hidden by now, so this
        // relies on the component being found on an inactive object.
        if (CameraList* list = loading->getComponent<CameraList>()) list->ActiveAllCameras();
    }
    if (GameObject* player = Player.get()) {
        if (FirstPersonBody* body = player->getComponent<FirstPersonBody>()) {
            if (CameraBrain* brain = body->brain.get()) {
                brain->blendUpdateMethod = BrainUpdate::FixedUpdate;
                // A cut of 0 seconds makes the view jump straight to the player's camera instead
                // of gliding there from the intro camera.
                brain->defaultBlend.style = BlendStyle::Cut;
                brain->defaultBlend.seconds = 0;
            }
        }
    }
    // The running level comes from whichever manager sits on this object: SpawnLevelManager is
    // asked first, and Openworld_LevelManager only when that gives no level.
    GameObject* level = nullptr;
    if (SpawnLevelManager* spawner = getComponent<SpawnLevelManager>())
        level = spawner->CurrentLevel.get();
    if (!level) {
        if (auto* openWorld = getComponent<Openworld_LevelManager>())
            level = openWorld->CurrentLevel.get();
    }
    if (!level) return;
    if (auto* organized = level->getComponent<LevelManagerSpawnerOrganized>()) {
        for (const Ref<VirtualCamera>& entry : organized->vrCameras) {
            // Lowers the level's own cameras so that a virtual camera with a higher priority takes
            // over the view.
            if (VirtualCamera* cam = entry.get()) cam->priority = 0;
        }
    }
}

void MasterController::enablePlayerCameras() {
    setShown(FpsCamera, true);
    setShown(GunViewCamera, true);
    BulletTimeCamera* action = ActionCam.get();
    // The lens is only reset when a bullet-time action is under way; otherwise the current zoom is
    // left alone.
    if (!action || !action->inAction()) return;
    if (GunHandler* guns = GunHandler::find()) {
        Gun* gun = guns->currentGun();
        VirtualCamera* lens = guns->virtualCamera.get();
        if (gun && lens && !gun->zoomFieldOfViews.empty())
            lens->lens.fieldOfView = gun->zoomFieldOfViews.front();
    }
}

// The time scale goes back to 1 first, because the banner call at the end waits 0.2 s of scaled
// time. Progress is saved by mode: 1 uses the level index held in memory, 3 uses the saved
// open-world number, and other modes save nothing.
void MasterController::CallLevelComplete_Method() {
    Time::setTimeScale(1);
    setShown(LevelComplete_Panel, true);
    PointerLock::setLocked(false);
    if (Text* timeText = LevelComplete_Text.get())
        timeText->setText(presentation::RoundedTimeText(seconds));
    gameStarted = false;
    const int mode = SaveStore::ReadInt(keys::ModeSelected);
    if (mode == 1) {
        progress::HuntingLevelCompleted(MainMenuControllerScript::Carrier_LevelIndex);
    } else if (mode == 3) {
        progress::OpenWorldLevelCompleted(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel));
    }
    CallAfter("showBannersAds", 0.2f, [this] { showBannersAds(); });
}

void MasterController::CallLevelFailed_Method() {
    Time::setTimeScale(1);
    setShown(LevelFailed_Panel, true);
    PointerLock::setLocked(false);
    CallAfter("showBannersAds", 0.2f, [this] { showBannersAds(); });
    gameStarted = false;
}

void MasterController::ShowWastedPanel() {
    setShown(wasted_Panel, true);
    PointerLock::setLocked(false);
}

void MasterController::showOnscreeBloodEffect() {
    setShown(DamagePanel, true);
    CallAfter("HideBloodEffect", 2, [this] { setShown(DamagePanel, false); });
}

void MasterController::AlertMethod_Show() {
    setShown(AttackedByAnimalUI, true);
    CallAfter("HideAlert", 5, [this] { setShown(AttackedByAnimalUI, false); });
}

void MasterController::makeLevelMoveable_method() {
    setShown(ButtonsWithJoyStick, isPlayerMoveable);
    setShown(ButtonsWithOutJoyStick, !isPlayerMoveable);
}

void MasterController::LevelPause_Buttons(int value) {
    switch (value) {
        case 1:
            setShown(LevelPause_Panel, true);
            PointerLock::setLocked(false);
            if (BulletTimeCamera* action = ActionCam.get()) action->setEnabled(false);
            // Called directly rather than after 0.2 s as on the result panels, since that delay
            // would take 20,000 real seconds at the pause scale.
            showBannersAds();
            Time::setTimeScale(0.00001f);
            break;
        case 2:
            Time::setTimeScale(1);
            // Has to come before the device call, which reads back the key written here. This way
            // the device gets the same preset the label shows.
            qualityStep();
            Device::setQualityLevel(
                progress::ClampQualityIndex(SaveStore::ReadInt(keys::Graphics)));
            setShown(LevelPause_Panel, false);
            HideBannerAds();
            // The second hide, 5 s later, also takes down a banner that came up in between.
            CallAfter("HideBannerAds", 5, [this] { HideBannerAds(); });
            if (BulletTimeCamera* action = ActionCam.get()) action->setEnabled(true);
            // The panel is already hidden at this point. If it were still shown, the next onUpdate
            // would release the pointer again.
            PointerLock::setLocked(true);
            break;
        case 3:
            SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
            reloadActiveScene();
            break;
        case 4:
            SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
            Scenes::Load(0);
            break;
        default:
            break;
    }
}

void MasterController::LevelComplete_Buttons(int value) {
    // A reference to the application-wide level number, so changing it here decides which level
    // the reloaded scene starts with.
    int& level = MainMenuControllerScript::Carrier_LevelIndex.get();
    switch (value) {
        case 1:
            // Compared before adding, so a damaged level number never overflows.
            if (level < SaveStore::ReadInt(keys::Carrier_Total_Levels)) {
                // With a saved total of 30, level 29 moves on to 30, while level 30 takes the
                // random branch.
                ++level;
            } else {
                level = randomHuntingLevel();
            }
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            reloadActiveScene();
            break;
        case 2:
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            reloadActiveScene();
            break;
        case 3:
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            Scenes::Load(0);
            break;
        case 4:
            if (level > kRandomHuntingLevelMax) {
                level = randomHuntingLevel();
            } else {
                ++level;
            }
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            Scenes::Load(3);
            break;
        case 5:
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            Scenes::Load(3);
            break;
        case 6: {
            const int current = SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel);
            // Past the last numbered level (or a damaged number) the next one is drawn;
            // the level managers index their lists with the number minus 1.
            if (current >= kOpenWorldNextLimit || current < 0) {
                // The upper bound is passed as 21 so that level 20 can be drawn. Level 18 steps on
                // to 19, but from 19 the next is random, so this button reaches 20 only by a draw.
                SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel,
                                    Random::Range(1, kOpenWorldLevelCount + 1));
            } else {
                SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, current + 1);
            }
            reloadActiveScene();
            SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
            break;
        }
        default:
            break;
    }
}

void MasterController::LevelFailed_Buttons(int value) {
    switch (value) {
        case 1:
            setShown(LevelPause_Panel, true);
            break;
        case 2:
            SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
            reloadActiveScene();
            break;
        case 3:
            SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
            Scenes::Load(0);
            break;
        default:
            break;
    }
}

void MasterController::M_Sound_Method(bool on) {
    // The listener stores the opposite sense, paused rather than on, and both values must change
    // together.
    AudioListener::pause = !on;
    MainMenuControllerScript::soundCondition = on;
}

void MasterController::M_AutoFire_Method(bool on) {
    if (GameObject* player = Player.get()) {
        if (FPSInputController* input = player->getComponent<FPSInputController>())
            input->AutoFire = on;
    }
}

void MasterController::M_Next_QualitySettings() {
    // The step starts from the index in memory, and qualityStep then saves it and updates the
    // label.
    Quality_Index = progress::NextQualityIndex(Quality_Index);
    qualityStep();
}

void MasterController::M_Previous_QualitySettings() {
    Quality_Index = progress::PreviousQualityIndex(Quality_Index);
    qualityStep();
}

void MasterController::qualityStep() {
    // A scene-set index takes the nearest real preset, so the label, the saved value
    // and the level handed to the device agree.
    Quality_Index = progress::ClampQualityIndex(Quality_Index);
    // A scene may supply fewer names than there are presets. The label then keeps its old text,
    // but the index is still saved.
    if (Quality_Index < static_cast<int>(qualitySettings.size())) {
        const std::string& name = qualitySettings[static_cast<std::size_t>(Quality_Index)];
        if (Text* label = QualitySettings_Text.get()) label->setText(name);
    }
    SaveStore::WriteInt(keys::Graphics, Quality_Index);
}

void MasterController::HideHand() {
    setShown(HandImage, false);
    SaveStore::WriteInt(keys::zImage, 1);
}

void MasterController::RestartGame() {
    Scenes::Load(Scenes::Active().buildIndex);
}

void MasterController::Loading_Method() {
    setShown(Loading_Panel, false);
}

void MasterController::DeactiveHud() {
    setShown(screenHudIndicator, false);
}

void MasterController::ActiveHeaderPanel() {
    setShown(HeaderPanel, true);
}

void MasterController::showBannersAds() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->ShowBanner_2();
}

void MasterController::HideBannerAds() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->HideBanner_2();
}

void MasterController::reloadActiveScene() {
    Scenes::Load(Scenes::Active().name);
}

void MasterController::describe(std::vector<std::string>& lines) const {
    lines.push_back("seconds: " + std::to_string(seconds));
    lines.push_back(std::string("gameStarted: ") + (gameStarted ? "true" : "false"));
    lines.push_back(std::string("PlayerIsDead: ") + (PlayerIsDead ? "true" : "false"));
    lines.push_back("Quality_Index: " + std::to_string(Quality_Index));
}

}  // namespace wh
