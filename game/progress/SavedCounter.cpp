/*
 * Bounds saved counters for callers without writing to the store, so a damaged value is corrected
 * only in the result handed back.
 */
#include "game/progress/SavedCounter.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "platform/log.h"
#include "platform/save_store.h"

namespace wh::progress {

int StepClamped(int value, int delta, int lo, int hi) {
    assert(lo <= hi);
    // Two ints always fit in 64 bits, so the sum cannot overflow: 2147483647 + 1 gives 2147483648,
    // which the clamp cuts back to hi.
    const std::int64_t wide = std::int64_t(value) + std::int64_t(delta);
    return int(std::clamp<std::int64_t>(wide, lo, hi));
}

int ReadSavedInRange(std::string_view key, int lo, int hi, const std::string& who) {
    assert(lo <= hi);
    const int saved = SaveStore::ReadInt(key);
    const int kept = std::clamp(saved, lo, hi);
    if (kept != saved)
        Log::warning(who + ": saved \"" + std::string(key) + "\" = " + std::to_string(saved) +
                     " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using " +
                     std::to_string(kept));
    return kept;
}

int ReadClearedCount(std::string_view key) {
    return std::max(0, SaveStore::ReadInt(key));
}

}  // namespace wh::progress
