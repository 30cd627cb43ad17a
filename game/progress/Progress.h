#pragma once
// First-launch set-up of the saved keys and the progress rules of the three
// level kinds. The menu runs the first; the level controllers apply the rules
// when a level is completed.

#include "game/progress/QualityPresets.h"

namespace wh::progress {

/// Writes the first-launch values (cash, owned gun and vehicle 0, level counts,
/// quality) when "FirstTime" does not read 1. Returns true when it ran.
bool RunFirstLaunchIfNeeded(int dinoTransportTotalLevels, int carrierTotalLevels, int memoryMB);

/// The automatic memory-based quality choice; does nothing once the player has
/// stepped the preset ("PlayerChangeQualitySettings" 1).
void ApplyMemoryBasedQuality(int memoryMB);

/// Transport level index i was completed: "LevelsClearedDino" +1 when i >= its value.
void TransportLevelCompleted(int levelIndex);
/// Hunting level n (1-based) was completed in hunting mode: "Carrier_Level_Index" +1
/// when it is below n.
void HuntingLevelCompleted(int levelNumber);
/// Open-world level n (1-based) was completed: "glumode_Level_Index" +1 when below n.
void OpenWorldLevelCompleted(int levelNumber);

}  // namespace wh::progress
