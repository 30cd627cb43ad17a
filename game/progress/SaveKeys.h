#pragma once
// Names of the saved keys. Keys are case-sensitive and byte-exact; the families
// append a decimal index with no leading zeros ("Vehicle " ends in one blank).
#include <string>

namespace wh::keys {

inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* SelectedVehicle = "SelectedVehicle";
inline constexpr const char* firstTimeGameLaunch = "firstTimeGameLaunch";
inline constexpr const char* ModeSelected = "ModeSelected";
inline constexpr const char* Carrier_Total_Levels = "Carrier_Total_Levels";
inline constexpr const char* Carrier_Level_Index = "Carrier_Level_Index";
inline constexpr const char* DinoTransport_Total_Levels = "DinoTransport_Total_Levels";
inline constexpr const char* LevelsClearedDino = "LevelsClearedDino";
inline constexpr const char* DinoTransport_Mode_CurrentLevel = "DinoTransport_Mode_CurrentLevel";
inline constexpr const char* glumode_Level_Index = "glumode_Level_Index";
inline constexpr const char* Glu_Mode_CurrentLevel = "Glu_Mode_CurrentLevel";
inline constexpr const char* Glumode_Total_Level_Index = "Glumode_Total_Level_Index";
inline constexpr const char* Graphics = "Graphics";
inline constexpr const char* PlayerChangeQualitySettings = "PlayerChangeQualitySettings";
inline constexpr const char* Rcc_cont = "Rcc_cont";
inline constexpr const char* zImage = "zImage";
inline constexpr const char* J_hand_showed = "J_hand_showed";
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* LvlFailedAdCallDB = "LvlFailedAdCallDB";
inline constexpr const char* RewardAdCallDB = "RewardAdCallDB";
inline constexpr const char* CallRvFor = "CallRvFor";
inline constexpr const char* RewardWacthed = "RewardWacthed";
inline constexpr const char* AdScreenShow = "AdScreenShow";
inline constexpr const char* npa = "npa";
inline constexpr const char* PServicesDB = "PServicesDB";
inline constexpr const char* LowerDvc = "LowerDvc";

/// "CurrentGun_Purchased_" + gun index: 1 when the gun is owned.
inline std::string CurrentGun_Purchased(int gun) {
    return "CurrentGun_Purchased_" + std::to_string(gun);
}
/// "Vehicle " + vehicle index: 1 when the vehicle is owned.
inline std::string Vehicle(int vehicle) {
    return "Vehicle " + std::to_string(vehicle);
}
/// "all_guns_rewardedvideo" + gun index: rewarded videos still to watch for that gun.
inline std::string all_guns_rewardedvideo(int gun) {
    return "all_guns_rewardedvideo" + std::to_string(gun);
}

}  // namespace wh::keys
