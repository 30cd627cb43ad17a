#pragma once
// The controller of a hunting level (the sniper levels, mode 1, and the open-world
// levels, mode 3): loading cover, intro delay, start of play, the pause, complete,
// failed and wasted panels with their buttons, the elapsed-time text, the saved
// level counters, ad triggers, and a few HUD effects other components ask for.
//
// Design note: the controller never decides success or failure; the mission targets
// and the player's death ask for the panels. Every panel frees the pointer so the
// mouse can reach its buttons, and resuming captures it again. Time scale is 1 while
// playing and behind the result panels, 0.00001 behind the pause panel (the delayed
// calls creep instead of stopping outright).
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class BulletTimeCamera;
class Camera;

/// All cameras that were active when the loading cover was created; the intro keeps
/// only the brain-driven ones on, and the start of play switches them all back on.
class CameraList : public Component {
    WH_COMPONENT(CameraList)
public:
    CameraList() = default;
    /// Every camera active in the scene when this component was created.
    std::vector<Ref<Camera>> cameras;

    /// Activates the object of every stored camera.
    void ActiveAllCameras();

    void onCreate() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;
};

class MasterController : public Component {
    WH_COMPONENT(MasterController)
public:
    MasterController() = default;

    /// The controller of the loaded hunting scene, registered when it is created;
    /// read it as MasterController::Instance->get() (nullptr when none lives).
    static inline AppStatic<Ref<MasterController>> Instance{};

    // ---- tuning ----
    /// Quality level names by index 0..4; the first has a leading blank.
    std::vector<std::string> qualitySettings{" LOW", "MEDIUM", "HIGH", "ULTRA", "FANTASTIC"};
    /// Quality preset shown on the pause panel, 0..4; read from "Graphics" at start.
    int Quality_Index = 1;
    /// The level lets the player walk (joystick layout) rather than only aim.
    bool isPlayerMoveable = true;
    /// Opens the briefing header 2 s after the first frame.
    bool IsDescriptionIncluded = true;
    /// Seconds of scaled game time from the first frame to the start of play (usually 10);
    /// a level's spawn values may replace it before the first frame.
    float TimeToCallStartGame = 10;
    /// Loads the shared "Enviroment" scene additively when created.
    bool LoadEnviromentScene = true;
    /// Scene data only: the level spawners leave the level choice to someone else.
    bool VistarigControlled = false;

    // ---- state ----
    /// Play has started and no result panel is shown.
    bool gameStarted = false;
    /// Seconds of scaled game time since the first frame (the intro included).
    float seconds = 0;
    /// The player has been killed (the animals stop attacking).
    bool PlayerIsDead = false;
    /// The scene's bullet-time camera, found at start.
    Ref<BulletTimeCamera> ActionCam;

    // ---- scene references ----
    /// The player rig (first-person body, gun handler, FPSInputController).
    Ref<GameObject> Player;
    /// Loading cover (carries a CameraList); hidden 2 s after the first frame.
    Ref<GameObject> Loading_Panel;
    /// Pause panel (time scale 0.00001 behind it).
    Ref<GameObject> LevelPause_Panel;
    /// Complete panel with the elapsed time.
    Ref<GameObject> LevelComplete_Panel;
    /// Failed panel.
    Ref<GameObject> LevelFailed_Panel;
    /// Shown by the player's death, before the failed panel.
    Ref<GameObject> wasted_Panel;
    /// Optional briefing header.
    Ref<GameObject> HeaderPanel;
    /// Optional on-screen controls, shown when play starts.
    Ref<GameObject> GameControls;
    /// Blood overlay flashed when the player is hurt.
    Ref<GameObject> DamagePanel;
    /// HUD indicator: hidden 1 s after the first frame, shown when play starts.
    Ref<GameObject> screenHudIndicator;
    /// Control layouts for walking levels and aim-only levels.
    Ref<GameObject> ButtonsWithJoyStick;
    /// The aim-only layout (no joystick).
    Ref<GameObject> ButtonsWithOutJoyStick;
    /// Pointing-hand hint, shown until HideHand.
    Ref<GameObject> HandImage;
    /// "An animal is attacking" banner.
    Ref<GameObject> AttackedByAnimalUI;
    /// Kills counted so far.
    Ref<Text> AllTargets_Text;
    /// Targets still to get.
    Ref<Text> GameplayCountTargets_Text;
    /// Quality preset name on the pause panel.
    Ref<Text> QualitySettings_Text;
    /// Elapsed time on the complete panel ("1 : 35").
    Ref<Text> LevelComplete_Text;
    /// The level's briefing text (written by the level spawner).
    Ref<Text> LevelDescription_TextBox;
    /// The gameplay HUD and the minimap; hidden while a bullet-time shot plays.
    Ref<CanvasGroup> GameplayCanvs;
    /// The minimap canvas group (alpha 0 during the intro).
    Ref<CanvasGroup> MinimapCanvs;
    /// Optional first-person cameras re-enabled by enablePlayerCameras.
    Ref<GameObject> FpsCamera;
    /// The gun-view camera (optional).
    Ref<GameObject> GunViewCamera;

    // ---- operations called by other components ----
    /// All objectives met: complete panel, elapsed-time text, saved progress, banner.
    void CallLevelComplete_Method();
    /// Lost: failed panel and banner; nothing saved.
    void CallLevelFailed_Method();
    /// Shows the wasted panel (the player was killed) and frees the pointer.
    void ShowWastedPanel();
    /// Shows the blood overlay and hides it 2 s later.
    void showOnscreeBloodEffect();
    /// Shows the attack alert and hides it 5 s later.
    void AlertMethod_Show();
    /// Shows the joystick layout when the player may walk, else the aim-only layout.
    void makeLevelMoveable_method();
    /// Play begins: HUD, controls, cameras, screen flash; runs once however it is reached.
    void StartGame();

    // ---- panel buttons and toggles ----
    /// 1 pause, 2 resume, 3 restart, 4 main menu; other codes do nothing.
    void LevelPause_Buttons(int value);
    /// 1 next level here, 2 replay, 3 main menu, 4 next level through scene 3,
    /// 5 scene 3, 6 next open-world level; other codes do nothing.
    void LevelComplete_Buttons(int value);
    /// 1 pause panel, 2 restart, 3 main menu; other codes do nothing.
    void LevelFailed_Buttons(int value);
    /// Sound on or off; the choice carries to the next scene.
    void M_Sound_Method(bool on);
    /// Auto-fire of the player's shooting input on or off.
    void M_AutoFire_Method(bool on);
    /// Steps the quality preset up (4 wraps to 0); applied in the engine on resume.
    void M_Next_QualitySettings();
    /// Steps the quality preset down (0 wraps to 4).
    void M_Previous_QualitySettings();
    /// Hides the hand hint for good ("zImage" = 1).
    void HideHand();
    /// Reloads the active scene by its build index.
    void RestartGame();
    /// Re-enables the first-person cameras; restores the zoom lens after a bullet-time shot.
    void enablePlayerCameras();
    /// Switches on every camera of the loading cover's list and hands the view to the player.
    void EnableAllCameras();
    /// True while the pause, complete, failed or wasted panel is shown (the rifle then
    /// neither looks nor fires, so a click on a panel button is not also a shot).
    bool isPanelShown() const;

    // ---- delayed steps ----
    /// Hides the loading cover.
    void Loading_Method();
    /// Hides the HUD indicator.
    void DeactiveHud();
    /// Shows the briefing header when wired.
    void ActiveHeaderPanel();
    /// Shows the banner (nothing without an ad manager).
    void showBannersAds();
    /// Hides the banner (nothing without an ad manager).
    void HideBannerAds();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    /// Watches the hunter once per physics step, so animals far from it may rest between
    /// their thoughts and still wake when it jumps near.
    void onPhysicsStep() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void qualityStep();
    void reloadActiveScene();
    bool progressSaved_ = false;
};

}  // namespace wh
