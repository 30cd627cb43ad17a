#pragma once
// The vehicle panel of the menu: a carousel over the vehicle display models with
// five stat bars, price or "UNLOCKED", Buy and Play. The owned vehicle displayed
// last is the one the transport and free-mode levels spawn ("SelectedVehicle").
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MainMenuControllerScript;

class VehicleStoreManager : public Component {
    WH_COMPONENT(VehicleStoreManager)
public:
    VehicleStoreManager() = default;

    Ref<GameObject> vehicleStore;
    Ref<GameObject> gunsStore;
    /// Display models; vehicle i is entry i.
    std::vector<Ref<GameObject>> vehicles;
    /// Vehicle shown, 0 at each menu load.
    int currentVehicleIndex = 0;
    /// The menu controller on the same object (found when created).
    Ref<MainMenuControllerScript> mainMenuManager;

    Ref<Image> Image_Speed;
    Ref<Image> Image_Stability;
    Ref<Image> Image_brake;
    Ref<Image> Image_Handling;
    Ref<Image> Image_RoadGrip;

    /// Stat bar fills (0..1) of vehicle i; the first feeds the speed bar.
    std::vector<float> CurrentVehicle_Damage_Value;
    std::vector<float> CurrentVehicle_Stability_Value;
    std::vector<float> CurrentVehicle_Brake_Value;
    std::vector<float> CurrentVehicle_Handling_Value;
    std::vector<float> CurrentVehicle_RoadGrip_Value;

    Ref<Button> VehicleStorePanelPlay_Button;
    Ref<Button> VehicleStorePanelBuy_Button;
    Ref<Text> CurrentVehiclePrice_Text;
    Ref<Text> AvailableCash_Text;
    /// Price of vehicle i in cash.
    std::vector<int> CurrentVehicle_Price;
    Ref<GameObject> NotEnoughtCashPanel;

    /// Finds the menu controller and shows vehicle currentVehicleIndex.
    void onCreate() override;

    /// Shows (true) or hides the vehicle store; the gun store is hidden either way.
    void OpenVehicleStore(bool value);
    /// Shows the next vehicle, wrapping to the first.
    void NextVehicle();
    /// Shows the previous vehicle, wrapping to the last.
    void PreviousVehicle();
    /// Buys the shown vehicle when it is not owned and the cash suffices.
    void PurchaseCurrentVehicle();
    /// Refreshes the panel for currentVehicleIndex; selects it when owned.
    void ManageVehicle();
    /// Sets the five stat bars to vehicle index's values.
    void SetEachVehicleProperties(int index);
};

}  // namespace wh
