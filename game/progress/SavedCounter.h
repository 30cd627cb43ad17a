#pragma once
// Arithmetic on saved counters. A save can hold any 32-bit value (an old build, a
// damaged file, a hand-edited one), so a step of a counter read from it is done
// wide and kept inside the counter's range instead of wrapping round.
#include <climits>
#include <string>
#include <string_view>

namespace wh::progress {

/// value + delta, kept inside lo..hi (by default the whole int range), so a step
/// from INT_MAX stays at INT_MAX instead of wrapping to INT_MIN. Asserts lo <= hi.
int StepClamped(int value, int delta, int lo = INT_MIN, int hi = INT_MAX);

/// The saved value of key kept inside lo..hi. A value outside is logged once per
/// call as a warning naming key, who (the caller's object path) and the value used;
/// the save itself is left as it is. Asserts lo <= hi.
int ReadSavedInRange(std::string_view key, int lo, int hi, const std::string& who);

/// A count of cleared levels ("Carrier_Level_Index", "LevelsClearedDino",
/// "glumode_Level_Index") as the level lists use it. Below 0 only a damaged save
/// can go, and the first level is playable in every save, so such a count reads 0.
int ReadClearedCount(std::string_view key);

}  // namespace wh::progress
