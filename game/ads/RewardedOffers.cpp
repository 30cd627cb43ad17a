/*
 * Turns watched reward videos into cash or progress towards a gun, keeping the results in
 * SaveStore. A request leaves its kind and a trigger in saved keys; the reward methods run
 * separately, once a video has been watched. Gun rewards go to whichever gun is selected when the
 * reward arrives, because the request does not record a gun. Saved counters are range-checked on
 * reading, and the label and gun button are redrawn from the saved values.
 */
#include "game/ads/RewardedOffers.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace wh {
namespace {

constexpr float kCashButtonReturn = 5.0f;

void setShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject().setActive(shown);
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.get()) b->interactable = interactable;
}

}  // namespace

// The menu is looked up before seeding because gunCount() takes the list size from it. The
// first-launch flag keeps later starts from reseeding, which would erase the progress already made
// on each gun.
void RewardedOffers::onStart() {
    if (!mainMenu) mainMenu = gameObject().getComponent<MainMenuControllerScript>();
    const bool online = Device::networkReachable();
    setInteractable(GunsRewardButton, online);
    setInteractable(CashRewardButton, online);
    if (SaveStore::ReadInt(keys::firstTimeGameLaunch) == 0) {
        SaveStore::WriteInt(keys::firstTimeGameLaunch, 1);
        SeedGunVideoCounters();
    }
    remainingRewardedVideoLimitForGun();
}

int RewardedOffers::gunCount() const {
    if (MainMenuControllerScript* menu = mainMenu.get()) return int(menu->Guns.size());
    return int(rewardedVideoLimit.size());
}

// Gives -1 for an index outside the list, which includes every index when the list is empty;
// callers must test for it before building a key.
int RewardedOffers::selectedGun() const {
    const int gun = MainMenuControllerScript::CurrentGun_Index;
    return gun >= 0 && gun < gunCount() ? gun : -1;
}

void RewardedOffers::SeedGunVideoCounters() {
    const int guns = gunCount();
    if (int(rewardedVideoLimit.size()) < guns)
        Log::warning("RewardedOffers: rewardedVideoLimit has " +
                     std::to_string(rewardedVideoLimit.size()) + " entries for " +
                     std::to_string(guns) + " guns; the guns without one need no video.");
    // Stops at the shorter of the two lists, so with 5 guns and 3 limits only counters 0 to 2 are
    // written.
    for (int i = 0; i < guns && i < int(rewardedVideoLimit.size()); ++i) {
        int limit = rewardedVideoLimit[std::size_t(i)];
        if (limit < 0 || limit > kMaxVideosPerGun) {
            Log::warning("RewardedOffers: rewardedVideoLimit entry " + std::to_string(i) + " is " +
                         std::to_string(limit) + "; using " +
                         std::to_string(std::clamp(limit, 0, kMaxVideosPerGun)) + ".");
            limit = std::clamp(limit, 0, kMaxVideosPerGun);
        }
        SaveStore::WriteInt(keys::all_guns_rewardedvideo(i), limit);
    }
}

int RewardedOffers::counterOf(int gun) const {
    const int saved = SaveStore::ReadInt(keys::all_guns_rewardedvideo(gun));
    if (saved >= 0 && saved <= kMaxVideosPerGun) return saved;
    // A damaged counter: below zero it can only mean "nothing left to watch"; above
    // any limit it falls back to the gun's own limit.
    int fallback = 0;
    // With a limit of 3, a saved 1500 becomes 3, while a saved -2 becomes 0.
    if (saved > kMaxVideosPerGun && gun < int(rewardedVideoLimit.size()))
        fallback = std::clamp(rewardedVideoLimit[std::size_t(gun)], 0, kMaxVideosPerGun);
    else if (saved > kMaxVideosPerGun)
        fallback = kMaxVideosPerGun;
    Log::warning("RewardedOffers: saved " + keys::all_guns_rewardedvideo(gun) + " reads " +
                 std::to_string(saved) + "; using " + std::to_string(fallback) + ".");
    // Storing the repaired value means the next read passes the range check and does not warn
    // again.
    SaveStore::WriteInt(keys::all_guns_rewardedvideo(gun), fallback);
    return fallback;
}

void RewardedOffers::callRewardedAd(int value) {
    if (!Device::networkReachable()) return;
    // The kind is stored ahead of the trigger, so it is already in place when the trigger is seen.
    SaveStore::WriteInt(keys::CallRvFor, value);
    SaveStore::WriteInt(keys::RewardAdCallDB, 1);
    setShown(CashRewardButton, false);
    activeCashButtonAfterAd();
}

void RewardedOffers::activeCashButtonAfterAd() {
    CallAfter("activateCashRewardButtonMethod", kCashButtonReturn,
              [this] { activateCashRewardButtonMethod(); });
}

void RewardedOffers::activateCashRewardButtonMethod() {
    setShown(CashRewardButton, true);
}

void RewardedOffers::DailyRewardedVideoFinished() {
    // Widened to long long so that the sum cannot overflow before the check: 2147483000 + 1000
    // exceeds INT_MAX and is stored as 2147483647.
    const long long cash = SaveStore::ReadInt(keys::Cash);
    long long paid = cash + kCashPerVideo;
    if (paid > INT_MAX) {
        Log::warning("RewardedOffers: cash would pass " + std::to_string(INT_MAX) +
                     "; it stays at the most it can hold.");
        paid = INT_MAX;
    }
    SaveStore::WriteInt(keys::Cash, int(paid));
}

void RewardedOffers::CallUnlockGunIfRewardedVideoFinished() {
    const int gun = selectedGun();
    if (gun < 0) {
        Log::warning("RewardedOffers: the selected gun " +
                     std::to_string(MainMenuControllerScript::CurrentGun_Index.get()) +
                     " is not in the gun list; the video unlocks nothing.");
        return;
    }
    int left = counterOf(gun);
    // A counter of 2 drops to 1 and the gun stays locked; 1 drops to 0 and unlocks it. A counter
    // already at 0 is left alone and unlocks the gun too.
    if (left >= 1) {
        --left;
        SaveStore::WriteInt(keys::all_guns_rewardedvideo(gun), left);
    }
    if (left == 0) SaveStore::WriteInt(keys::CurrentGun_Purchased(gun), 1);
    remainingRewardedVideoLimitForGun();
    // Runs after the purchase flag is saved, since the button's visibility is read from that flag.
    RefreshGunRewardButton();
    if (MainMenuControllerScript* menu = mainMenu.get()) menu->ManageGuns();
}

void RewardedOffers::remainingRewardedVideoLimitForGun() {
    Text* label = _textrewardVidoRemaingForSingleGun.get();
    const int gun = selectedGun();
    if (label && gun >= 0) label->setText(std::to_string(counterOf(gun)));
}

void RewardedOffers::RefreshGunRewardButton() {
    const int gun = selectedGun();
    // An invalid selection counts as owned, which hides the button when there is no gun to unlock.
    const bool owned = gun < 0 || SaveStore::ReadInt(keys::CurrentGun_Purchased(gun)) == 1;
    setShown(GunsRewardButton, Device::networkReachable() && !owned);
    remainingRewardedVideoLimitForGun();
}

void RewardedOffers::describe(std::vector<std::string>& lines) const {
    std::string limits;
    for (int v : rewardedVideoLimit) {
        if (!limits.empty()) limits += ' ';
        limits += std::to_string(v);
    }
    lines.push_back("rewardedVideoLimit: " + limits);
}

}  // namespace wh
