#include "game/progress/SavedQualityApplier.h"

#include "game/progress/QualityPresets.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"

namespace wh {

void SavedQualityApplier::onCreate() {
    Apply();
}

void SavedQualityApplier::Apply() {
    // Before the menu's first-launch set-up has chosen a preset there is nothing to
    // apply: reading the absent key as 0 would drop a new player to the lowest preset.
    if (!SaveStore::HasKey(keys::Graphics)) {
        appliedPreset = -1;
        return;
    }
    appliedPreset = progress::ReadSavedQualityIndex(gameObject().path());
    Device::setQualityLevel(appliedPreset);
}

}  // namespace wh
