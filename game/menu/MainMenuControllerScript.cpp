#include "game/menu/MainMenuControllerScript.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsCallerManager.h"
#include "game/menu/LevelDescriptionsScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/progress/Progress.h"
#include "game/progress/QualityPresets.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/SavedCounter.h"

namespace wh {
namespace {

void show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

void show(const Ref<Button>& button, bool visible) {
    if (Button* b = button.get()) b->gameObject().setActive(visible);
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.get()) b->interactable = interactable;
}

void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->setText(std::move(value));
}

void setFill(const Ref<Image>& image, const std::vector<float>& values, int index) {
    Image* img = image.get();
    if (img && index >= 0 && index < int(values.size())) img->setFillAmount(values[index]);
}

// Moves a highlight onto a level button; an entry past the list (more progress
// than buttons) leaves the highlight where it is.
Button* moveHighlight(const Ref<GameObject>& highlight, const std::vector<Ref<Button>>& buttons,
                      int entry) {
    show(highlight, true);
    if (entry < 0 || entry >= int(buttons.size())) return nullptr;
    Button* button = buttons[entry].get();
    GameObject* h = highlight.get();
    if (button && h) h->transform().setPosition(button->transform().position());
    return button;
}

// Hides the locks of the first `cleared` levels and writes their state text, then
// opens the next level too: it is playable (its Play button shows), so it must not
// wear a lock or read "Locked". Progress may exceed the lists that scene data
// supplies, so the loop stops at the end of the shorter list.
void unlockCleared(int cleared, const std::vector<Ref<GameObject>>& locks,
                   const std::vector<Ref<Text>>& texts, const char* label, bool textNeedsLock) {
    const int listed = std::min(int(locks.size()), int(texts.size()));
    const int n = std::min(cleared, listed);
    for (int i = 0; i < n; ++i) {
        const bool hasLock = locks[i].alive();
        show(locks[i], false);
        if (hasLock || !textNeedsLock) setText(texts[i], label);
    }
    if (cleared < 0 || cleared >= listed) return;
    const bool hasLock = locks[cleared].alive();
    show(locks[cleared], false);
    if (hasLock || !textNeedsLock) setText(texts[cleared], "Unlocked");
}

void hideBanner() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->HideBanner_2();
}

void showBanner() {
    if (AdsCallerManager* ads = AdsCallerManager::Instance()) ads->ShowBanner_2();
}

float barFill(float elapsed, float duration, float from, float to) {
    // A zero or negative duration from scene data means "already full" rather than
    // a division by zero.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * t;
}

}  // namespace

void MainMenuControllerScript::onStart() {
    Instance = Ref<MainMenuControllerScript>(this);
    Device::setCursorVisible(true);
    Device::setCursorLocked(false);
    progress::RunFirstLaunchIfNeeded(DinoTransport_Total_Levels, Carrier_Total_Levels,
                                     Device::memoryMB());
    ManageGuns();
    Quality_Index = progress::ReadSavedQualityIndex(gameObject().path());
    M_QualitySettingsMethod();
    M_Sound_Method(soundCondition);
    hideBanner();
    if (AudioSource* sound = ButtonSound.get()) sound->volume = 1;
    UnLockAllModes();
}

void MainMenuControllerScript::onUpdate() {
    if (Start_Loading) LoadingMethod();
}

// ---- main panel ----

void MainMenuControllerScript::MainMenuButtons(int value) {
    switch (value) {
        case 1:
            show(ModesSelectionPanel, true);
            show(MainMenuPanel, false);
            PlayButtonSound();
            show(handImage1, false);
            break;
        case 2:
            Device::openURL(AppStorePageAddress);
            PlayButtonSound();
            break;
        case 3:
            PlayButtonSound();
            break;
        case 4:
            show(SettingsPanel, true);
            PlayButtonSound();
            break;
        case 5:
            show(ExitPanel, true);
            PlayButtonSound();
            break;
        case 6:
            Device::openURL(DeveloperPageAddress);
            PlayButtonSound();
            break;
        default:
            break;
    }
}

void MainMenuControllerScript::PlayButtonSound() {
    if (AudioSource* sound = ButtonSound.get()) sound->play();
}

void MainMenuControllerScript::ModeSelectionButtons(int value) {
    switch (value) {
        case 0:
            show(ModesSelectionPanel, false);
            show(LevelSelectionPanelParent, true);
            show(CarrierMode_LevelSelectionPanel, false);
            show(Dino_LevelSelectionPanel, true);
            Manage_DinoTransport_Locks();
            ModeSelected = 0;
            sniperLoading = false;
            SaveStore::WriteInt(keys::ModeSelected, 0);
            PlayButtonSound();
            break;
        case 1: {
            show(ModesSelectionPanel, false);
            show(LevelSelectionPanelParent, true);
            show(CarrierMode_LevelSelectionPanel, true);
            show(Dino_LevelSelectionPanel, false);
            ModeSelected = 1;
            sniperLoading = true;
            SaveStore::WriteInt(keys::ModeSelected, 1);
            PlayButtonSound();
            Manage_CarrierLevelLocks();
            const int cleared = SaveStore::ReadInt(keys::Carrier_Level_Index);
            const int total = SaveStore::ReadInt(keys::Carrier_Total_Levels);
            // A damaged save (negative progress or level count) still pre-selects a real
            // level number, never level 0 or below, and a count at INT_MAX never wraps.
            CarrierLevelManagerMethod(
                std::max(1, std::min(progress::StepClamped(cleared, 1), total)));
            break;
        }
        case 2:
            show(LevelSelectionPanelParent, false);
            show(ModesSelectionPanel, false);
            OpenVehicleSelectionStore(true);
            ModeSelected = 2;
            SaveStore::WriteInt(keys::ModeSelected, 2);
            sniperLoading = false;
            PlayButtonSound();
            break;
        case 5:
            show(ModesSelectionPanel, false);
            show(MainMenuPanel, true);
            PlayButtonSound();
            break;
        default:
            break;
    }
}

void MainMenuControllerScript::selectMode(int mode) {
    ModeSelected = mode;
    // Only the hunting scene has the hunting loading bar.
    sniperLoading = mode == 1;
    SaveStore::WriteInt(keys::ModeSelected, mode);
}

void MainMenuControllerScript::OpenGunSelectionStore(bool value) {
    show(GunSelectionPanel, value);
}

void MainMenuControllerScript::OpenVehicleSelectionStore(bool value) {
    show(VehicleSelectionPanel, value);
    if (auto* store = getComponent<VehicleStoreManager>()) store->OpenVehicleStore(value);
}

void MainMenuControllerScript::showInterstialAds() {
    SaveStore::WriteInt(keys::PauseAdCallDB, 1);
}

// ---- hunting level list ----

void MainMenuControllerScript::LevelSelectionButtons(int value) {
    if (value == 0) {
        // The list's Play starts its own mode whatever was chosen earlier in this visit
        // (free mode may have been picked and backed out of since the list opened).
        selectMode(1);
        show(GunSelectionPanel, true);
        show(LevelSelectionPanelParent, false);
        PlayButtonSound();
        showInterstialAds();
    } else if (value == 5) {
        show(LevelSelectionPanelParent, false);
        show(GunSelectionPanel, false);
        OpenVehicleSelectionStore(false);
        show(ModesSelectionPanel, true);
        PlayButtonSound();
    }
}

void MainMenuControllerScript::CarrierLevelManagerMethod(int value) {
    Carrier_LevelIndex = value;
    show(LevelSelect_Button, value - 1 <= progress::ReadClearedCount(keys::Carrier_Level_Index));
    SetLevelValue(value - 1);
}

void MainMenuControllerScript::Manage_CarrierLevelLocks() {
    unlockCleared(progress::ReadClearedCount(keys::Carrier_Level_Index), LevelLocks, LevelStateText,
                  "Completed", false);
}

void MainMenuControllerScript::UnLockAllModes() {
    setInteractable(OpenworldModeButton, true);
    show(OpenworldModeButtonLock, false);
    setInteractable(FreeModeButton, true);
    show(FreeModeButtonLock, false);
}

void MainMenuControllerScript::SetLevelValue(int value) {
    if (Button* button = moveHighlight(ButtonHighLightImage, LevelButtons, std::max(value, 0))) {
        if (auto* description = button->getComponent<LevelDescriptionsScript>())
            description->OnclickBubutton();
    }
    Manage_CarrierLevelLocks();
}

// ---- open-world level list ----

void MainMenuControllerScript::FreeMode_LevelManagerMethod(int value) {
    SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, value);
    show(FreeMode_LevelSelect_Button,
         value - 1 <= progress::ReadClearedCount(keys::glumode_Level_Index));
    set_FreeMode_LevelValue(value - 1);
}

void MainMenuControllerScript::Manage_FreeMode_Locks() {
    unlockCleared(progress::ReadClearedCount(keys::glumode_Level_Index), FreeMode_LevelLocks,
                  FreeMode_LevelText, "Unlocked", true);
}

void MainMenuControllerScript::FreeMode_LevelPlay() {
    selectMode(3);
}

void MainMenuControllerScript::set_FreeMode_LevelValue(int value) {
    moveHighlight(ButtonHighLight_FreeMode_Image, FreeMode_LevelButtons, std::max(value, 0));
    Manage_FreeMode_Locks();
}

// ---- transport level list ----

void MainMenuControllerScript::DinoLevelSelectionButtons(int value) {
    if (value == 0) {
        selectMode(0);
        OpenVehicleSelectionStore(true);
        show(LevelSelectionPanelParent, false);
        PlayButtonSound();
        showInterstialAds();
    } else if (value == 5) {
        LevelSelectionButtons(5);
    }
}

void MainMenuControllerScript::DinoTransport_LevelManagerMethod(int value) {
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, value);
    show(DinoTransport_LevelSelect_Button,
         value <= progress::ReadClearedCount(keys::LevelsClearedDino));
    set_DinoTransport_LevelValue(value);
}

void MainMenuControllerScript::Manage_DinoTransport_Locks() {
    unlockCleared(progress::ReadClearedCount(keys::LevelsClearedDino), DinoTransport_LevelLocks,
                  DinoTransport_LevelText, "Unlocked", true);
}

void MainMenuControllerScript::set_DinoTransport_LevelValue(int value) {
    moveHighlight(ButtonHighLight_DinoTransport_Image, DinoTransport_LevelButtons,
                  std::max(value, 0));
    Manage_DinoTransport_Locks();
}

// ---- loading ----

void MainMenuControllerScript::LoadLevelScene() {
    switch (ModeSelected) {
        case 0:
            Scenes::LoadAsync("ProtoType_DinoTransportaion");
            break;
        case 1:
            Scenes::LoadAsync("Level_Vistarig");
            break;
        case 2:
            Scenes::LoadAsync("FreeMode");
            break;
        default:
            break;
    }
}

void MainMenuControllerScript::LoadingMethod() {
    if (timeElapsed <= lerpDuration) {
        if (sniperLoading) {
            SniperModeLoading();
        } else {
            DinoTransportaionLoadingMethod();
        }
        return;
    }
    Start_Loading = false;
    // The bar runs once per menu load; a second Play press after it filled must not
    // queue a second level load.
    if (levelLoadRequested_) return;
    levelLoadRequested_ = true;
    // The fixed frames add up to just under the duration at the last drawn step, so
    // the bar would stop at 99 %: it reads full as the load starts.
    valueToLerp = endValue;
    if (Image* bar = (sniperLoading ? loadImage : dinoTransport_LoadImage).get())
        bar->setFillAmount(valueToLerp);
    LoadLevelScene();
    hideBanner();
}

void MainMenuControllerScript::SniperModeLoading() {
    if (GameObject* panel = LoadingPanel.get(); panel && !panel->activeSelf())
        panel->setActive(true);
    valueToLerp = barFill(timeElapsed, lerpDuration, startValue, endValue);
    if (Image* bar = loadImage.get()) bar->setFillAmount(valueToLerp);
    timeElapsed += Time::deltaTime();
}

void MainMenuControllerScript::DinoTransportaionLoadingMethod() {
    if (GameObject* panel = dinoTransport_LoadingPanel.get(); panel && !panel->activeSelf())
        panel->setActive(true);
    valueToLerp = barFill(timeElapsed, lerpDuration, startValue, endValue);
    if (Image* bar = dinoTransport_LoadImage.get()) bar->setFillAmount(valueToLerp);
    timeElapsed += Time::deltaTime();
}

// ---- gun and vehicle panels ----

void MainMenuControllerScript::GunSelectionPanel_Buttons(int value) {
    if (value == 5) {
        show(LevelSelectionPanelParent, true);
        show(GunSelectionPanel, false);
        PlayButtonSound();
    } else if (value == 1) {
        Start_Loading = true;
        show(GunSelectionPanel, false);
        PlayButtonSound();
        showBanner();
    }
}

void MainMenuControllerScript::VehiclePanel_Buttons(int value) {
    if (value == 5) {
        // Free mode reaches the truck store straight from the mode choice and has no
        // level list, so its back leads to the mode choice; a transport list's back
        // leads to that list.
        if (ModeSelected == 2)
            show(ModesSelectionPanel, true);
        else
            show(LevelSelectionPanelParent, true);
        OpenVehicleSelectionStore(false);
        PlayButtonSound();
    } else if (value == 1) {
        Start_Loading = true;
        OpenVehicleSelectionStore(false);
        PlayButtonSound();
        showBanner();
    }
}

void MainMenuControllerScript::M_Next_Guns() {
    const int count = int(Guns.size());
    int& index = CurrentGun_Index;
    // An index left outside the list (a shorter gun list than last time) steps onto
    // the first gun instead of walking further outside.
    index = (index + 1 >= count || index + 1 < 0) ? 0 : index + 1;
    PlayButtonSound();
    ManageGuns();
}

void MainMenuControllerScript::M_Previous_Guns() {
    const int count = int(Guns.size());
    int& index = CurrentGun_Index;
    // As in M_Next_Guns: from outside the list the step lands on the last gun.
    index = (index - 1 < 0 || index - 1 >= count) ? count - 1 : index - 1;
    if (index < 0) index = 0;
    PlayButtonSound();
    ManageGuns();
}

void MainMenuControllerScript::PurchaseCurrentGun() {
    const int index = CurrentGun_Index;
    // Only a displayed gun with a price can be bought; an index outside the lists
    // selects nothing.
    if (index < 0 || index >= int(Guns.size()) || index >= int(CurrentGun_Price.size())) {
        ManageGuns();
        return;
    }
    const int price = CurrentGun_Price[index];
    const bool owned = SaveStore::ReadInt(keys::CurrentGun_Purchased(index)) == 1;
    if (!owned && SaveStore::ReadInt(keys::Cash) >= price) {
        SaveStore::WriteInt(keys::CurrentGun_Purchased(index), 1);
        SaveStore::WriteInt(keys::Cash, SaveStore::ReadInt(keys::Cash) - price);
        ManageGuns();
        return;
    }
    show(NotEnoughtCashPanel, true);
    ManageGuns();
}

void MainMenuControllerScript::ManageGuns() {
    const int index = CurrentGun_Index;
    for (const Ref<GameObject>& gun : Guns)
        show(gun, false);
    // The static can hold an index from a longer gun list or from another component;
    // outside the list nothing is shown and nothing can be played or bought.
    if (index < 0 || index >= int(Guns.size())) {
        setInteractable(GunPanelPlay_Button, false);
        show(GunPanelBuy_Button, false);
        setText(CurrentGunPrice_Text, "");
        return;
    }
    show(Guns[index], true);
    if (SaveStore::ReadInt(keys::CurrentGun_Purchased(index)) == 1) {
        setInteractable(GunPanelPlay_Button, true);
        show(GunPanelBuy_Button, false);
        setText(CurrentGunPrice_Text, "UNLOCKED");
    } else {
        setInteractable(GunPanelPlay_Button, false);
        show(GunPanelBuy_Button, true);
        if (index < int(CurrentGun_Price.size())) {
            setText(CurrentGunPrice_Text, std::to_string(CurrentGun_Price[index]));
        } else {
            Log::warning("MainMenuControllerScript: no price for gun " + std::to_string(index));
            setText(CurrentGunPrice_Text, "");
        }
    }
    SetEachGunProperties(index);
}

void MainMenuControllerScript::SetEachGunProperties(int index) {
    setFill(Image_Damage, CurrentGun_Damage_Value, index);
    setFill(Image_Stability, CurrentGun_Stability_Value, index);
    setFill(Image_Zoom, CurrentGun_Zoom_Value, index);
    setFill(Image_Range, CurrentGun_Range_Value, index);
    setFill(Image_ReloadTime, CurrentGun_ReloadTime_Value, index);
}

// ---- settings ----

void MainMenuControllerScript::StoreSelectionButtons(int value) {
    if (value == 1) {
        show(StorePanel, true);
        PlayButtonSound();
    } else if (value == 2) {
        show(StorePanel, false);
        PlayButtonSound();
    }
}

void MainMenuControllerScript::M_Sound_Method(bool value) {
    AudioListener::pause = !value;
    setInteractable(SoundEnableButton, !value);
    setInteractable(SoundDisableButton, value);
    soundCondition = value;
}

void MainMenuControllerScript::M_Next_QualitySettings() {
    Quality_Index = progress::NextQualityIndex(Quality_Index);
    M_QualitySettingsMethod();
    SaveStore::WriteInt(keys::PlayerChangeQualitySettings, 1);
}

void MainMenuControllerScript::M_Previous_QualitySettings() {
    Quality_Index = progress::PreviousQualityIndex(Quality_Index);
    M_QualitySettingsMethod();
    SaveStore::WriteInt(keys::PlayerChangeQualitySettings, 1);
}

void MainMenuControllerScript::M_QualitySettingsMethod() {
    // There are always five presets: a damaged "Graphics" value (or a scene-set index)
    // takes the nearest real preset, so the label and the saved value agree and the
    // level controllers never receive a preset that does not exist.
    Quality_Index = progress::ClampQualityIndex(Quality_Index);
    if (Quality_Index < int(qualitySettings.size()))
        setText(QualityTextBox, qualitySettings[Quality_Index]);
    SaveStore::WriteInt(keys::Graphics, Quality_Index);
    PlayButtonSound();
}

void MainMenuControllerScript::ExitGame() {
    PlayButtonSound();
    Device::quit();
}

void MainMenuControllerScript::closeExitPanel() {
    PlayButtonSound();
    show(ExitPanel, false);
}

}  // namespace wh
