#pragma once
// The rewarded-video offers of the menu's store: a cash video pays 1000 cash, a gun
// video takes one step towards unlocking the gun shown in the gun store. Sits on the
// menu object next to MainMenuControllerScript. A button asks through the ad
// manager's trigger keys; the manager calls back here once the video was watched.
//
// The per-gun counters are saved values ("all_guns_rewardedvideo" + gun index): a
// damaged counter (negative, or more than any limit could seed) is read as what it
// can safely mean, and the gun index comes from a static that may point past the list.
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class MainMenuControllerScript;

class RewardedOffers : public Component {
    WH_COMPONENT(RewardedOffers)
public:
    /// Videos needed to unlock each gun of the menu's gun list (one entry per gun, 0..1000).
    std::vector<int> rewardedVideoLimit;
    /// Asks for a gun video.
    Ref<Button> GunsRewardButton;
    /// Asks for a cash video.
    Ref<Button> CashRewardButton;
    /// Shows the videos still needed for the selected gun.
    Ref<Text> _textrewardVidoRemaingForSingleGun;
    /// The menu controller on the same object (found at start when left empty).
    Ref<MainMenuControllerScript> mainMenu;

    /// Cash one completed cash video pays.
    static constexpr int kCashPerVideo = 1000;
    /// The largest counter a gun may need; a saved counter above it is damaged.
    static constexpr int kMaxVideosPerGun = 1000;

    /// Asks the ad manager for a video: 1 pays cash, 2 counts towards the selected gun.
    void callRewardedAd(int value);
    /// Schedules the cash button's return 5 s (scaled) from now.
    void activeCashButtonAfterAd();
    /// Shows the cash button again.
    void activateCashRewardButtonMethod();
    /// A cash video was watched: +1000 cash.
    void DailyRewardedVideoFinished();
    /// A gun video was watched: one step towards the selected gun, unlocked at 0.
    void CallUnlockGunIfRewardedVideoFinished();
    /// Writes the selected gun's counter into the label.
    void remainingRewardedVideoLimitForGun();
    /// The gun button shows while online and the selected gun is not owned.
    void RefreshGunRewardButton();
    /// Seeds every gun's counter from rewardedVideoLimit (first launch).
    void SeedGunVideoCounters();

    void onStart() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    // The selected gun's index when it names a gun of the menu's list, else -1.
    int selectedGun() const;
    // The number of guns of the menu's gun list (rewardedVideoLimit's size without a menu).
    int gunCount() const;
    // The selected gun's counter as it can safely be used (0..kMaxVideosPerGun).
    int counterOf(int gun) const;
};

}  // namespace wh
