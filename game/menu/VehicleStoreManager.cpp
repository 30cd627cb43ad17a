#include "game/menu/VehicleStoreManager.h"

#include <string>

#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"

namespace wh {
namespace {

void show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

void setFill(const Ref<Image>& image, const std::vector<float>& values, int index) {
    Image* img = image.get();
    if (img && index >= 0 && index < int(values.size())) img->setFillAmount(values[index]);
}

void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace

void VehicleStoreManager::onCreate() {
    mainMenuManager = Ref<MainMenuControllerScript>(getComponent<MainMenuControllerScript>());
    SetEachVehicleProperties(currentVehicleIndex);
    ManageVehicle();
}

void VehicleStoreManager::OpenVehicleStore(bool value) {
    show(vehicleStore, value);
    show(gunsStore, false);
    // The store may have been set up before the first launch granted vehicle 0, so
    // the panel refreshes whenever it opens; the displayed vehicle stays the same.
    if (value) ManageVehicle();
}

void VehicleStoreManager::NextVehicle() {
    const int count = int(vehicles.size());
    // From an index outside the list (set in scene data) the step lands on the first.
    currentVehicleIndex = (currentVehicleIndex + 1 >= count || currentVehicleIndex + 1 < 0)
                              ? 0
                              : currentVehicleIndex + 1;
    if (MainMenuControllerScript* menu = mainMenuManager.get()) menu->PlayButtonSound();
    ManageVehicle();
}

void VehicleStoreManager::PreviousVehicle() {
    const int count = int(vehicles.size());
    // From an index outside the list the step lands on the last vehicle.
    currentVehicleIndex = (currentVehicleIndex - 1 < 0 || currentVehicleIndex - 1 >= count)
                              ? count - 1
                              : currentVehicleIndex - 1;
    if (currentVehicleIndex < 0) currentVehicleIndex = 0;
    if (MainMenuControllerScript* menu = mainMenuManager.get()) menu->PlayButtonSound();
    ManageVehicle();
}

void VehicleStoreManager::PurchaseCurrentVehicle() {
    const int index = currentVehicleIndex;
    // Outside the model or price list there is no vehicle to buy: nothing happens.
    if (index < 0 || index >= int(vehicles.size()) || index >= int(CurrentVehicle_Price.size()))
        return;
    const int price = CurrentVehicle_Price[index];
    const bool owned = SaveStore::ReadInt(keys::Vehicle(index)) == 1;
    if (!owned && SaveStore::ReadInt(keys::Cash) >= price) {
        SaveStore::WriteInt(keys::Vehicle(index), 1);
        SaveStore::WriteInt(keys::Cash, SaveStore::ReadInt(keys::Cash) - price);
        ManageVehicle();
        return;
    }
    show(NotEnoughtCashPanel, true);
}

void VehicleStoreManager::ManageVehicle() {
    const int index = currentVehicleIndex;
    for (const Ref<GameObject>& vehicle : vehicles)
        show(vehicle, false);
    Button* play = VehicleStorePanelPlay_Button.get();
    Button* buy = VehicleStorePanelBuy_Button.get();
    setText(AvailableCash_Text, std::to_string(SaveStore::ReadInt(keys::Cash)));
    // An index outside the list shows no vehicle, offers nothing and never becomes
    // the selected vehicle.
    if (index < 0 || index >= int(vehicles.size())) {
        if (play) play->interactable = false;
        if (buy) buy->gameObject().setActive(false);
        setText(CurrentVehiclePrice_Text, "");
        return;
    }
    show(vehicles[index], true);
    const bool owned = SaveStore::ReadInt(keys::Vehicle(index)) == 1;
    if (owned) {
        if (play) play->interactable = true;
        if (buy) buy->gameObject().setActive(false);
        setText(CurrentVehiclePrice_Text, "UNLOCKED");
    } else {
        if (play) play->interactable = false;
        if (buy) buy->gameObject().setActive(true);
        if (index < int(CurrentVehicle_Price.size())) {
            setText(CurrentVehiclePrice_Text, std::to_string(CurrentVehicle_Price[index]));
        } else {
            Log::warning("VehicleStoreManager: no price for vehicle " + std::to_string(index));
            setText(CurrentVehiclePrice_Text, "");
        }
    }
    SetEachVehicleProperties(index);
    if (owned) SaveStore::WriteInt(keys::SelectedVehicle, index);
}

void VehicleStoreManager::SetEachVehicleProperties(int index) {
    setFill(Image_Speed, CurrentVehicle_Damage_Value, index);
    setFill(Image_Stability, CurrentVehicle_Stability_Value, index);
    setFill(Image_brake, CurrentVehicle_Brake_Value, index);
    setFill(Image_Handling, CurrentVehicle_Handling_Value, index);
    setFill(Image_RoadGrip, CurrentVehicle_RoadGrip_Value, index);
}

}  // namespace wh
