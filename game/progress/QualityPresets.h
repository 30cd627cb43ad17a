#pragma once
// The five graphics quality presets every screen steps through: their labels,
// the repair of a damaged saved index and the wrap-around step. The menu, the
// transport pause panel and the hunting pause panel all use this one set of
// rules, so the label shown, the saved "Graphics" value and the level handed to
// the device always agree.
#include <string>

namespace wh::progress {

/// How many presets there are; indices run 0..kQualityPresetCount - 1.
inline constexpr int kQualityPresetCount = 5;

/// The preset labels, index 0..4; the first starts with a blank.
inline constexpr const char* kQualityLabels[kQualityPresetCount] = {" LOW", "MEDIUM", "HIGH",
                                                                    "ULTRA", "FANTASTIC"};

/// The nearest real preset for an index that may come from a damaged save or a
/// scene value: below 0 gives 0, above 4 gives 4, anything in range is kept.
int ClampQualityIndex(int index);

/// The preset after `index`, wrapping from 4 to 0 (a damaged index is clamped first).
int NextQualityIndex(int index);

/// The preset before `index`, wrapping from 0 to 4 (a damaged index is clamped first).
int PreviousQualityIndex(int index);

/// The label of the preset nearest to `index` (" LOW" .. "FANTASTIC").
std::string QualityLabel(int index);

/// Reads "Graphics" from the save and returns the nearest real preset; a value out
/// of range is logged once with `who` (the caller's object path) and repaired in
/// the save, so every later reader sees the same preset.
int ReadSavedQualityIndex(const std::string& who);

}  // namespace wh::progress
