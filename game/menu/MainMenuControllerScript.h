#pragma once
// The single controller of the menu scene: first-launch set-up of the saved keys,
// the menu's panels, mode and level choice within the progress locks, quality and
// sound settings, the gun store, and the timed loading bar that finally loads the
// level scene of the chosen mode.
//
// Design note: every button calls one operation with an integer code; codes
// without a meaning do nothing. Indices that come from the save file, from
// statics or from buttons are checked against the lists that scene data supplies:
// a value outside its list selects nothing instead of reading past the end.
#include <string>
#include <vector>

#include "game/progress/QualityPresets.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class VehicleStoreManager;

class MainMenuControllerScript : public Component {
    WH_COMPONENT(MainMenuControllerScript)
public:
    MainMenuControllerScript() = default;

    // ---- loading bars ----
    /// Panel of the hunting loading bar.
    Ref<GameObject> LoadingPanel;
    /// Filled image of the hunting bar.
    Ref<Image> loadImage;
    /// Panel of the transport and free-mode loading bar.
    Ref<GameObject> dinoTransport_LoadingPanel;
    /// Filled image of the transport and free-mode bar.
    Ref<Image> dinoTransport_LoadImage;
    /// True shows the hunting bar, false the transport bar.
    bool sniperLoading = true;
    /// Seconds of scaled game time the bar has run.
    float timeElapsed = 0;
    /// Seconds of scaled game time the bar takes to fill (usually 10).
    float lerpDuration = 10;
    /// Fill at the start of the bar.
    float startValue = 0;
    /// Fill at the end of the bar.
    float endValue = 1;
    /// The last fill written to the bar, 0..1.
    float valueToLerp = 0;
    /// True from the launch of a level until its bar has filled.
    bool Start_Loading = false;

    // ---- panels and mode ----
    Ref<GameObject> MainMenuPanel;
    Ref<GameObject> ModesSelectionPanel;
    Ref<Button> OpenworldModeButton;
    Ref<GameObject> OpenworldModeButtonLock;
    Ref<Button> FreeModeButton;
    Ref<GameObject> FreeModeButtonLock;
    Ref<GameObject> LevelSelectionPanelParent;
    /// The hunting level list.
    Ref<GameObject> CarrierMode_LevelSelectionPanel;
    /// The transport level list.
    Ref<GameObject> Dino_LevelSelectionPanel;

    // ---- hunting level list (entry k is level k + 1) ----
    std::vector<Ref<Button>> LevelButtons;
    std::vector<Ref<GameObject>> LevelLocks;
    std::vector<Ref<Text>> LevelStateText;
    Ref<GameObject> ButtonHighLightImage;
    /// The list's Play button, shown only for a playable level.
    Ref<Button> LevelSelect_Button;

    // ---- open-world level list (entry k is level k + 1) ----
    std::vector<Ref<Button>> FreeMode_LevelButtons;
    std::vector<Ref<GameObject>> FreeMode_LevelLocks;
    std::vector<Ref<Text>> FreeMode_LevelText;
    Ref<Button> FreeMode_LevelSelect_Button;
    Ref<GameObject> ButtonHighLight_FreeMode_Image;

    Ref<GameObject> VehicleSelectionPanel;

    // ---- transport level list (entry i is level index i) ----
    std::vector<Ref<Button>> DinoTransport_LevelButtons;
    std::vector<Ref<GameObject>> DinoTransport_LevelLocks;
    std::vector<Ref<Text>> DinoTransport_LevelText;
    Ref<GameObject> ButtonHighLight_DinoTransport_Image;
    Ref<Button> DinoTransport_LevelSelect_Button;

    // ---- level counts, copied to the save file at first launch ----
    int Carrier_Total_Levels = 50;
    int DinoTransport_Total_Levels = 10;

    // ---- gun panel ----
    Ref<GameObject> GunSelectionPanel;
    Ref<Text> CurrentGunPrice_Text;
    Ref<GameObject> NotEnoughtCashPanel;
    Ref<Image> Image_Damage;
    Ref<Image> Image_Stability;
    Ref<Image> Image_Zoom;
    Ref<Image> Image_Range;
    Ref<Image> Image_ReloadTime;
    Ref<Button> GunPanelPlay_Button;
    Ref<Button> GunPanelBuy_Button;
    /// Display models, one per gun; gun i is entry i.
    std::vector<Ref<GameObject>> Guns;
    /// Price of gun i in cash.
    std::vector<int> CurrentGun_Price;
    /// Stat bar fills (0..1) of gun i.
    std::vector<float> CurrentGun_Damage_Value;
    std::vector<float> CurrentGun_Stability_Value;
    std::vector<float> CurrentGun_Zoom_Value;
    std::vector<float> CurrentGun_Range_Value;
    std::vector<float> CurrentGun_ReloadTime_Value;

    // ---- settings and other panels ----
    Ref<GameObject> StorePanel;
    Ref<GameObject> SettingsPanel;
    Ref<Button> SoundEnableButton;
    Ref<Button> SoundDisableButton;
    Ref<Text> QualityTextBox;
    /// Quality preset shown, 0..4; replaced from "Graphics" at start.
    int Quality_Index = 2;
    /// Labels of the quality presets, index 0..4.
    std::vector<std::string> qualitySettings{std::begin(progress::kQualityLabels),
                                             std::end(progress::kQualityLabels)};
    Ref<GameObject> ExitPanel;
    /// The menu's click sound.
    Ref<AudioSource> ButtonSound;
    /// Hand pointer on the main panel.
    Ref<GameObject> handImage1;
    /// Address of this game's page in the platform's app store (main-menu button 2).
    std::string AppStorePageAddress = "market://details?id=com.wildhaul.game";
    /// Address of the studio's developer page in the app store (main-menu button 6).
    std::string DeveloperPageAddress = "market://search?q=pub:Wildhaul";

    // ---- statics that outlive the menu for one run of the app ----
    /// The menu controller of the loaded menu scene (dead once the menu unloads).
    static inline AppStatic<Ref<MainMenuControllerScript>> Instance{};
    /// Hunting level number chosen in the menu, 1-based.
    static inline AppStatic<int> Carrier_LevelIndex{0};
    /// Copy of "glumode_Level_Index" kept by the level controllers.
    static inline AppStatic<int> gluMode_Current_LevelIndex{0};
    /// Gun shown in the gun panel, 0..gun count - 1.
    static inline AppStatic<int> CurrentGun_Index{0};
    /// Sound on (true) or off; the audio listener is paused exactly when false.
    static inline AppStatic<bool> soundCondition{true};

    /// Start of the menu: registers Instance, frees the cursor, runs the first launch, refreshes
    /// the gun panel, applies "Graphics" and the sound state, hides the banner, opens all modes.
    void onStart() override;
    /// Runs the loading bar while Start_Loading is true.
    void onUpdate() override;

    // ---- main panel ----
    /// Main panel buttons: 1 play, 2 store page, 3 click only, 4 settings, 5 exit, 6 developer
    /// page.
    void MainMenuButtons(int value);
    /// Plays the click sound.
    void PlayButtonSound();
    /// Mode buttons: 0 transport, 1 hunting, 2 free mode, 5 back.
    void ModeSelectionButtons(int value);
    /// Shows (true) or hides the gun panel.
    void OpenGunSelectionStore(bool value);
    /// Shows (true) or hides the vehicle panel and its store.
    void OpenVehicleSelectionStore(bool value);
    /// Requests one interstitial ("PauseAdCallDB" 1).
    void showInterstialAds();

    // ---- hunting level list ----
    /// Hunting list buttons: 0 play (gun panel), 5 back.
    void LevelSelectionButtons(int value);
    /// Chooses hunting level value (1-based) and shows Play when it is playable.
    void CarrierLevelManagerMethod(int value);
    /// Hides the locks of cleared hunting levels and marks them "Completed".
    void Manage_CarrierLevelLocks();
    /// Opens every mode button (all modes are always open).
    void UnLockAllModes();
    /// Highlights hunting level entry value (0-based) and shows its description.
    void SetLevelValue(int value);

    // ---- open-world level list ----
    /// Chooses open-world level value (1-based) and shows Play when it is playable.
    void FreeMode_LevelManagerMethod(int value);
    /// Hides the locks of cleared open-world levels and marks them "Unlocked".
    void Manage_FreeMode_Locks();
    /// Highlights open-world level entry value (0-based).
    void set_FreeMode_LevelValue(int value);
    /// The open-world list's Play (and the way into the open-world map): the levels
    /// that follow run as mode 3, so "ModeSelected" becomes 3 and their progress counts.
    void FreeMode_LevelPlay();

    // ---- transport level list ----
    /// Transport list buttons: 0 play (vehicle panel), 5 back.
    void DinoLevelSelectionButtons(int value);
    /// Chooses transport level index value (0-based) and shows Play when it is playable.
    void DinoTransport_LevelManagerMethod(int value);
    /// Hides the locks of cleared transport levels and marks them "Unlocked".
    void Manage_DinoTransport_Locks();
    /// Highlights transport level entry value (0-based).
    void set_DinoTransport_LevelValue(int value);

    // ---- loading ----
    /// Starts the asynchronous load of the chosen mode's level scene.
    void LoadLevelScene();
    /// One frame of the menu loading bar; runs every frame while Start_Loading is true.
    void LoadingMethod();
    /// Bar step of the hunting bar.
    void SniperModeLoading();
    /// Bar step of the transport and free-mode bar.
    void DinoTransportaionLoadingMethod();

    // ---- gun and vehicle panels ----
    /// Gun panel buttons: 1 play (starts the loading bar), 5 back.
    void GunSelectionPanel_Buttons(int value);
    /// Vehicle panel buttons: 1 play (starts the loading bar), 5 back.
    void VehiclePanel_Buttons(int value);
    /// Shows the next gun, wrapping to the first.
    void M_Next_Guns();
    /// Shows the previous gun, wrapping to the last.
    void M_Previous_Guns();
    /// Buys the shown gun when it is not owned and the cash suffices.
    void PurchaseCurrentGun();
    /// Refreshes the gun panel for CurrentGun_Index.
    void ManageGuns();
    /// Sets the five stat bars to gun index's values.
    void SetEachGunProperties(int index);

    // ---- settings ----
    /// Store panel buttons: 1 show, 2 hide.
    void StoreSelectionButtons(int value);
    /// Sound on (true) or off: pauses the audio listener exactly when false.
    void M_Sound_Method(bool value);
    /// Next quality preset, 4 wraps to 0.
    void M_Next_QualitySettings();
    /// Previous quality preset, 0 wraps to 4.
    void M_Previous_QualitySettings();
    /// Click sound, then the application quits.
    void ExitGame();
    /// Click sound, hides the exit panel.
    void closeExitPanel();

    /// The mode chosen in this menu load: 0 transport, 1 hunting, 2 free mode.
    int modeSelected() const { return ModeSelected; }

private:
    void M_QualitySettingsMethod();
    /// Records the mode a launch will load: the field, the loading bar kind and "ModeSelected".
    void selectMode(int mode);

    int ModeSelected = 0;
    bool levelLoadRequested_ = false;
};

}  // namespace wh
