/*
 * Keeps quality preset indices within 0 to kQualityPresetCount - 1. Stepping, labelling and
 * reading the saved value all go through ClampQualityIndex first, so a damaged index cannot reach
 * the label table.
 */
#include "game/progress/QualityPresets.h"

#include <algorithm>

#include "game/progress/SaveKeys.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace wh::progress {

int ClampQualityIndex(int index) {
    return std::clamp(index, 0, kQualityPresetCount - 1);
}

// Wraps from the last preset to 0; an index of -5 steps as if it were 0.
int NextQualityIndex(int index) {
    const int current = ClampQualityIndex(index);
    return current + 1 >= kQualityPresetCount ? 0 : current + 1;
}

int PreviousQualityIndex(int index) {
    const int current = ClampQualityIndex(index);
    return current <= 0 ? kQualityPresetCount - 1 : current - 1;
}

std::string QualityLabel(int index) {
    return kQualityLabels[ClampQualityIndex(index)];
}

int ReadSavedQualityIndex(const std::string& who) {
    const int saved = SaveStore::ReadInt(keys::Graphics);
    const int preset = ClampQualityIndex(saved);
    if (preset != saved) {
        Log::warning(who + ": saved \"Graphics\" " + std::to_string(saved) +
                     " is not a quality preset; using " + std::to_string(preset));
        // Writing the corrected value back means the next read finds a valid preset and does not
        // warn again.
        SaveStore::WriteInt(keys::Graphics, preset);
    }
    return preset;
}

}  // namespace wh::progress
