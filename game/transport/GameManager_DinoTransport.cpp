/*
 * Runs one level from loading cover to result panel and drives its countdown, panels, sound,
 * quality and banners. Creation publishes the instance, and the first frame resets the run's state
 * and queues the delayed steps. After that each update counts down, but only once StartGame has
 * set gameStarted. A run ends in CallLevelComplete_Method or CallLevelFailed_Method, and
 * gameStatus records which, so that later calls and the pause panel respect the result. The button
 * methods then write the saved index or the ad flags and load a scene, which starts the cycle
 * again.
 */
#include "game/transport/GameManager_DinoTransport.h"

#include <climits>
#include <cmath>

#include "game/ads/AdsCallerManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/DescriptionManager.h"
#include "game/presentation/FadeController.h"
#include "game/presentation/TimeText.h"
#include "game/progress/Progress.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/SavedCounter.h"
#include "platform/audio.h"

namespace wh {

namespace {

// Unset or vanished references are skipped, so a scene may leave out optional panels, cameras and
// controls without each caller checking for them.
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

std::string GameManager_DinoTransport::FormatTimer(float secondsLeft) {
    return presentation::FlooredTimeText(secondsLeft);
}

void GameManager_DinoTransport::onCreate() {
    if (LoadEnviromentScene) Scenes::Load("Enviroment", LoadMode::Additive);
    // Registered at creation because other components, such as LevelManager and FreeModeManager,
    // read Instance in their onStart.
    Instance = Ref<GameManager_DinoTransport>(*this);
}

void GameManager_DinoTransport::onStart() {
    // A restart from the pause or a result panel arrives with the scale at 0 or 0.0001. It must be
    // back at 1 for the countdown and for the delayed steps queued below: at 0.0001, 3 s of scaled
    // time would last 30000 real seconds.
    Time::setTimeScale(1);
    DinoTransportCurrentLevelIndex = SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel);
    CallAfter("Loading_Method", 3, [this] { Loading_Method(); });
    // Reapplies the remembered choice, since soundCondition is static and outlives the scene.
    M_Sound_Method(MainMenuControllerScript::soundCondition);
    Quality_Index = progress::ReadSavedQualityIndex(gameObject().path());
    refreshQuality();
    gameStarted = false;
    // The slider takes the current volume here because onUpdate copies the other way in each
    // frame; without this the slider's scene value would replace the player's volume.
    if (Scrollbar* slider = soundScrollBar.get()) slider->setValue(AudioListener::volume);
    if (IsDescriptionIncluded) CallAfter("ActiveHeaderPanel", 2, [this] { ActiveHeaderPanel(); });
    // Arms the time-out for this run; TargetTimeElapsed disarms it when it fires.
    once = true;
    gameStatus = GameStatus::LevelStarted;
    HideBannerAds();
    CallAfter("HideBannerAds", 5, [this] { HideBannerAds(); });
}

void GameManager_DinoTransport::onUpdate() {
    TargetTimeElapsed();
    if (Scrollbar* slider = soundScrollBar.get()) AudioListener::volume = slider->value();
}

void GameManager_DinoTransport::TargetTimeElapsed() {
    // The limit is 1 and not 0, so the rounded-down readout goes from "0 : 01" straight to "Time's
    // Up". With 1.01 s left and a 0.02 s frame, this frame still shows "0 : 01" and leaves 0.99,
    // and the next one takes the time-out path.
    if (seconds > 1) {
        // The readout shows the time before this frame's decrement.
        const std::string readout = FormatTimer(seconds);
        if (gameStarted) seconds -= Time::deltaTime();
        if (Text* timer = Timer_Text.get()) timer->setText(readout);
        return;
    }
    if (Text* timer = Timer_Text.get()) timer->setText("Time's Up");
    if (once) {
        once = false;
        // A delivery made before this check wins even with 1 s or less left. The guard is used up
        // either way, so the failure cannot follow later.
        if (gameStatus != GameStatus::LevelComplete) CallLevelFailed_Method();
    }
}

void GameManager_DinoTransport::StartGame() {
    setShown(screenHudIndicator, true);
    gameStarted = true;
    if (DescriptionManager* briefing = descriptionManager.get())
        briefing->setDescriptionPanelActive(false);
    setShown(gamePlayControlesParent, true);
    setShown(Starter_virutalCamera, false);
    // Drops a delayed start still queued under this name, so play that began early is not started
    // a second time.
    CancelCallAfter("StartGame");
}

void GameManager_DinoTransport::CallLevelComplete_Method() {
    if (gameStatus == GameStatus::LevelFailed) return;
    setShown(LevelComplete_Panel, true);
    if (Text* timeText = LevelComplete_Text_Time.get())
        timeText->setText(presentation::RoundedTimeText(seconds));
    // Stops the decrement, which leaves seconds at the value just shown on the panel.
    gameStarted = false;
    progress::TransportLevelCompleted(DinoTransportCurrentLevelIndex);
    // The distance is drawn, not measured: a whole number from 1 to 4, as the upper bound is
    // excluded.
    if (Text* distance = LevelComplete_Text_DistanceCovered.get())
        distance->setText(std::to_string(Random::Range(1, 5)) + " KM");
    gameStatus = GameStatus::LevelComplete;
    // Real time: the panel nearly freezes scaled time.
    CallAfterRealtime("showBannersAds", 0.2f, [this] { showBannersAds(); });
    Time::setTimeScale(kResultTimeScale);
}

// Does not look at the current status itself; TargetTimeElapsed rules out a completed level before
// calling it.
void GameManager_DinoTransport::CallLevelFailed_Method() {
    setShown(LevelFailed_Panel, true);
    CallAfterRealtime("showBannersAds", 0.2f, [this] { showBannersAds(); });
    gameStarted = false;
    // From here on CallLevelComplete_Method returns at once, so a late delivery records no
    // progress.
    gameStatus = GameStatus::LevelFailed;
    Time::setTimeScale(kResultTimeScale);
}

void GameManager_DinoTransport::EnableVehicleControls() {
    setShown(vehicleControls, true);
    setShown(AnimalControls, false);
    setShown(_vehicleCamera, true);
}

void GameManager_DinoTransport::EnableAnimalControls() {
    setShown(vehicleControls, false);
    setShown(AnimalControls, true);
    setShown(_vehicleCamera, false);
}

void GameManager_DinoTransport::FadeIn_Out_Panel() {
    FadeController& fader = FadeController::Instance();
    fader.FadeOut(1.0f);
    fader.FadeIn(1.5f);
}

void GameManager_DinoTransport::LevelPause_Buttons(int code) {
    if (code == 1) {
        showPausePanel_Method(true);
        showBannersAds();
    } else if (code == 2) {
        // Clamps and saves the index first, so the device gets a valid preset on the next line.
        refreshQuality();
        Device::setQualityLevel(Quality_Index);
        // Hiding the panel also sets the time scale to 0, so the scale for resuming has to be
        // chosen after this call.
        showPausePanel_Method(false);
        HideBannerAds();
        CallAfter("HideBannerAds", 5, [this] { HideBannerAds(); });
        // Back over a result panel the world stays as that panel left it.
        Time::setTimeScale(levelEnded() ? kResultTimeScale : 1.0f);
    }
}

void GameManager_DinoTransport::LevelComplete_Buttons(int code) {
    if (code == 3) {
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
        Scenes::Load(0);
    } else if (code == 2) {
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
        reloadActiveScene();
    } else if (code == 1) {
        // The saved index may be damaged: the step never wraps past INT_MAX, and from a
        // negative index it lands on the first level.
        SaveStore::WriteInt(
            keys::DinoTransport_Mode_CurrentLevel,
            progress::StepClamped(SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel), 1, 0,
                                  INT_MAX));
        // Past the last hand-made level the game keeps going on a random one; a damaged
        // level count must still draw one of the hand-made levels.
        if (SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel) > 9) {
            // Saved index 9 steps to 10 and is replaced: with a total of 10 the draw gives 0 to 9.
            // Saved index 8 steps to 9, which passes the test above and is kept.
            const int total = progress::ReadSavedInRange(keys::DinoTransport_Total_Levels, 1, 10,
                                                         gameObject().path());
            SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, Random::Range(0, total));
        }
        reloadActiveScene();
        SaveStore::WriteInt(keys::LvlCompleteAdCallDB, 1);
    }
}

void GameManager_DinoTransport::LevelFailed_Buttons(int code) {
    if (code == 3) {
        SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
        Scenes::Load(0);
    } else if (code == 2) {
        SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
        reloadActiveScene();
    } else if (code == 1) {
        // The level stays failed while the pause panel is open, and resuming from it returns to
        // the result time scale.
        showPausePanel_Method(true);
    }
}

void GameManager_DinoTransport::Restart() {
    SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
    reloadActiveScene();
}

void GameManager_DinoTransport::LoadMainMenu() {
    SaveStore::WriteInt(keys::LvlFailedAdCallDB, 1);
    Scenes::Load(0);
}

void GameManager_DinoTransport::M_Next_QualitySettings() {
    Quality_Index = progress::NextQualityIndex(Quality_Index);
    // Updates the label and saves the choice at once, while the device keeps its old level until
    // LevelPause_Buttons resumes play.
    refreshQuality();
}

void GameManager_DinoTransport::M_Previous_QualitySettings() {
    Quality_Index = progress::PreviousQualityIndex(Quality_Index);
    refreshQuality();
}

void GameManager_DinoTransport::M_Sound_Method(bool on) {
    AudioListener::pause = !on;
    MainMenuControllerScript::soundCondition = on;
}

void GameManager_DinoTransport::showPausePanel_Method(bool show) {
    setShown(LevelPause_Panel, show);
    // The options can open over a result panel; the result must survive them, or a
    // later delivery would complete (and pay for) a level that already failed.
    if (!levelEnded()) gameStatus = GameStatus::LevelPaused;
    Time::setTimeScale(0);
}

bool GameManager_DinoTransport::levelEnded() const {
    return gameStatus == GameStatus::LevelFailed || gameStatus == GameStatus::LevelComplete;
}

void GameManager_DinoTransport::showBannersAds() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->ShowBanner_2();
}

void GameManager_DinoTransport::HideBannerAds() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->HideBanner_2();
}

void GameManager_DinoTransport::Loading_Method() {
    // Runs at 3 s, after ActiveHeaderPanel at 2 s when that is queued, so the briefing is already
    // open as the cover goes away.
    setShown(Loading_Panel, false);
    if (DescriptionManager* briefing = descriptionManager.get())
        briefing->setDescriptionPanelActive(true);
}

void GameManager_DinoTransport::ActiveHeaderPanel() {
    if (DescriptionManager* briefing = descriptionManager.get())
        briefing->setDescriptionPanelActive(true);
}

void GameManager_DinoTransport::refreshQuality() {
    // A scene-set index takes the nearest real preset, so the label, the saved
    // value and the level handed to the device agree; a short name list must not
    // be read past, so the label then keeps its text.
    Quality_Index = progress::ClampQualityIndex(Quality_Index);
    if (Quality_Index < static_cast<int>(qualitySettings.size())) {
        const std::string& name = qualitySettings[static_cast<std::size_t>(Quality_Index)];
        // An empty name leaves the label's old text, as a missing one does.
        if (Text* label = QualitySettings_Text.get(); label && !name.empty()) label->setText(name);
    } else {
        Log::warning("GameManager_DinoTransport: no quality name for index " +
                     std::to_string(Quality_Index));
    }
    // Saved even when no name was found, because the clamped index is valid without a label.
    SaveStore::WriteInt(keys::Graphics, Quality_Index);
}

void GameManager_DinoTransport::reloadActiveScene() {
    Scenes::Load(Scenes::Active().name);
}

void GameManager_DinoTransport::describe(std::vector<std::string>& lines) const {
    lines.push_back("seconds: " + std::to_string(seconds));
    lines.push_back(std::string("gameStarted: ") + (gameStarted ? "true" : "false"));
    // Printed as the enum's number, so 2 stands for LevelStarted and 3 for LevelPaused.
    lines.push_back("gameStatus: " + std::to_string(static_cast<int>(gameStatus)));
}

}  // namespace wh
