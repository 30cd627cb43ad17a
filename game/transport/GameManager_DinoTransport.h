#pragma once
// The level controller of a transport level and of free mode: loading cover,
// briefing start, countdown, pause, the complete and failed panels, saved
// transport progress, ad triggers and the next/same/menu scene loads. It also
// switches the on-screen controls between the truck and the animal and holds
// the player's current truck and animal for the rest of the level's components.
//
// Design note: the controller never decides success itself; a delivery calls
// CallLevelComplete_Method and the only failure is the countdown running out,
// guarded by `once` so it happens at most once per level run. Time scale is 1
// while playing, 0 behind the pause panel and 0.0001 behind the result panels
// (not 0, so the world settles but nothing visibly moves).
#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/QualityPresets.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class DescriptionManager;

/// Where a transport level stands.
enum class GameStatus : std::int32_t {
    LevelComplete = 0,
    LevelFailed = 1,
    LevelStarted = 2,
    LevelPaused = 3,
};

class GameManager_DinoTransport : public Component {
    WH_COMPONENT(GameManager_DinoTransport)
public:
    GameManager_DinoTransport() = default;
    /// Also reachable as GameManager_DinoTransport::GameStatus.
    using GameStatus = ::wh::GameStatus;

    /// The controller of the loaded level scene, registered when it is created;
    /// read it as GameManager_DinoTransport::Instance->get() (nullptr when none lives).
    static inline AppStatic<Ref<GameManager_DinoTransport>> Instance{};

    // ---- the player's objects (written by level set-up, free mode, creatures) ----
    /// The player's truck once spawned.
    Ref<GameObject> CurrentTruck_Player;
    /// The player's animal once spawned.
    Ref<GameObject> CurrentAnimal_Player;

    // ---- panels and controls ----
    /// Loading cover shown while the scene settles; hidden 3 s after the first frame.
    Ref<GameObject> Loading_Panel;
    Ref<GameObject> LevelPause_Panel;
    Ref<GameObject> LevelComplete_Panel;
    Ref<GameObject> LevelFailed_Panel;
    /// Optional HUD indicator, shown when play starts.
    Ref<GameObject> screenHudIndicator;
    /// Parking progress sign (fill 0..1), driven by the delivery destination.
    Ref<Image> Parkingsign;
    /// Root of every in-play control, shown when play starts.
    Ref<GameObject> gamePlayControlesParent;
    /// The driving controls.
    Ref<GameObject> vehicleControls;
    /// The animal controls.
    Ref<GameObject> AnimalControls;
    /// The vehicle follow camera object.
    Ref<GameObject> _vehicleCamera;
    /// Optional intro camera shown until play starts; a level may replace it.
    Ref<GameObject> Starter_virutalCamera;
    /// Owner of the briefing panel (in free mode too: the scene carries one for the panel).
    Ref<DescriptionManager> descriptionManager;

    // ---- texts ----
    /// The countdown readout ("2 : 05", "Time's Up").
    Ref<Text> Timer_Text;
    /// Name of the chosen quality level on the pause panel.
    Ref<Text> QualitySettings_Text;
    /// Time left on the complete panel.
    Ref<Text> LevelComplete_Text_Time;
    /// Distance readout on the complete panel ("3 KM").
    Ref<Text> LevelComplete_Text_DistanceCovered;
    /// Optional master volume slider, value 0..1.
    Ref<Scrollbar> soundScrollBar;

    // ---- state ----
    /// Seconds of scaled game time left; the level's time limit is its value at load.
    float seconds = 0;
    /// Quality level names by index 0..4; the first has a leading blank.
    std::vector<std::string> qualitySettings{std::begin(progress::kQualityLabels),
                                             std::end(progress::kQualityLabels)};
    /// Quality level shown on the pause panel, 0..4; read from "Graphics" at start.
    int Quality_Index = 1;
    /// Opens the briefing panel 2 s after the first frame.
    bool IsDescriptionIncluded = true;
    /// Loads the shared "Enviroment" scene additively when created.
    bool LoadEnviromentScene = true;
    /// True while the countdown runs.
    bool gameStarted = false;
    /// Guards the single time-out failure; set at level start.
    bool once = false;
    /// The transport level index being played, read at level start.
    int DinoTransportCurrentLevelIndex = 0;
    /// Where the level stands.
    GameStatus gameStatus = GameStatus::LevelStarted;

    // ---- operations called by other components ----
    /// Play begins: HUD and controls shown, briefing and intro camera hidden, countdown runs.
    void StartGame();
    /// A delivered load: complete panel, progress, banner; ignored after a failure.
    void CallLevelComplete_Method();
    /// The time ran out: failed panel, banner, time scale 0.0001.
    void CallLevelFailed_Method();
    /// Driving controls and vehicle camera shown, animal controls hidden.
    void EnableVehicleControls();
    /// Animal controls shown, driving controls and vehicle camera hidden.
    void EnableAnimalControls();
    /// Screen flash: a 1 s fade-out and a 1.5 s fade-in started together on the fader.
    void FadeIn_Out_Panel();

    // ---- panel buttons ----
    /// 1 pause, 2 resume; other codes do nothing.
    void LevelPause_Buttons(int code);
    /// 1 next level, 2 restart, 3 main menu; other codes do nothing.
    void LevelComplete_Buttons(int code);
    /// 1 open the pause panel, 2 restart, 3 main menu; other codes do nothing.
    void LevelFailed_Buttons(int code);
    /// Pause panel restart: failed-level ad trigger, then the active scene again.
    void Restart();
    /// Pause panel home: failed-level ad trigger, then the boot scene (build index 0).
    void LoadMainMenu();
    /// Steps the shown quality level up, 4 wraps to 0; applied in the engine on resume.
    void M_Next_QualitySettings();
    /// Steps the shown quality level down, 0 wraps to 4.
    void M_Previous_QualitySettings();
    /// Sound on or off: pauses the audio listener when off and remembers the choice.
    void M_Sound_Method(bool on);
    /// Shows or hides the pause panel; either way status LevelPaused and time scale 0.
    void showPausePanel_Method(bool show);

    // ---- delayed steps and banners ----
    /// Shows the rectangle banner (nothing without an ad manager).
    void showBannersAds();
    /// Hides the rectangle banner (nothing without an ad manager).
    void HideBannerAds();
    /// Hides the loading cover and opens the briefing panel when one is configured.
    void Loading_Method();
    /// Opens the briefing panel.
    void ActiveHeaderPanel();
    /// One countdown step: readout, decrement while playing, time-out at 1 s or less.
    void TargetTimeElapsed();

    /// The readout for a time left: whole minutes, " : 0" or " : ", then the seconds
    /// of the minute, the total rounded down once ("2 : 05" for 125.4 s).
    static std::string FormatTimer(float secondsLeft);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

    /// The time scale behind a result panel: the world nearly stands still.
    static constexpr float kResultTimeScale = 0.0001f;

private:
    void refreshQuality();
    /// True once the level has failed or been completed; nothing changes that after.
    bool levelEnded() const;
    void reloadActiveScene();
};

}  // namespace wh
