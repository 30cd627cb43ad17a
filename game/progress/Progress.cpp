/*
 * Writes the starting save values once, picks a quality preset from device memory and advances the
 * saved level counts. The count rules raise a value by at most one per completion, and replaying a
 * level already counted changes nothing.
 */
#include "game/progress/Progress.h"

#include "game/progress/SaveKeys.h"
#include "game/progress/SavedCounter.h"
#include "platform/save_store.h"

namespace wh::progress {

bool RunFirstLaunchIfNeeded(int dinoTransportTotalLevels, int carrierTotalLevels, int memoryMB) {
    if (SaveStore::ReadInt(keys::FirstTime) == 1) return false;
    SaveStore::WriteInt(keys::FirstTime, 1);
    SaveStore::WriteInt(keys::Cash, 1000);
    SaveStore::WriteInt(keys::CurrentGun_Purchased(0), 1);
    SaveStore::WriteInt(keys::Vehicle(0), 1);
    SaveStore::WriteInt(keys::DinoTransport_Total_Levels, dinoTransportTotalLevels);
    SaveStore::WriteInt(keys::Carrier_Total_Levels, carrierTotalLevels);
    SaveStore::WriteInt(keys::Graphics, 1);
    // Must be 0 before ApplyMemoryBasedQuality runs, since a leftover 1 would make that call
    // return early.
    SaveStore::WriteInt(keys::PlayerChangeQualitySettings, 0);
    if (memoryMB < 1500) SaveStore::WriteInt(keys::Graphics, 0);
    ApplyMemoryBasedQuality(memoryMB);
    return true;
}

void ApplyMemoryBasedQuality(int memoryMB) {
    if (SaveStore::ReadInt(keys::PlayerChangeQualitySettings) == 1) return;
    const int m = memoryMB;
    // For example, 1000 MB gives preset 0, 2000 MB gives 1 and 4096 MB gives 2. At 2500 MB a first
    // launch keeps the 1 written just before.
    if (m > 512 && m < 1536) {
        SaveStore::WriteInt(keys::Graphics, 0);
    } else if (m <= 2048) {
        SaveStore::WriteInt(keys::Graphics, 1);
    } else if (m >= 3072) {
        SaveStore::WriteInt(keys::Graphics, 2);
    }
    // 2048 < m < 3072 keeps what is there.
}

// Levels count from 0 here: with 2 cleared, finishing index 2 makes it 3, while index 1 changes
// nothing.
void TransportLevelCompleted(int levelIndex) {
    int cleared = SaveStore::ReadInt(keys::LevelsClearedDino);
    // A damaged count at INT_MAX stays there rather than wrapping round to INT_MIN.
    if (levelIndex >= cleared)
        SaveStore::WriteInt(keys::LevelsClearedDino, StepClamped(cleared, 1));
}

// Levels count from 1, hence the strict comparison: with 2 cleared, level 3 makes it 3 and level 2
// changes nothing. It counts only while the saved mode is 1.
void HuntingLevelCompleted(int levelNumber) {
    if (SaveStore::ReadInt(keys::ModeSelected) != 1) return;
    int cleared = SaveStore::ReadInt(keys::Carrier_Level_Index);
    if (cleared < levelNumber) SaveStore::WriteInt(keys::Carrier_Level_Index, cleared + 1);
}

// Same rule as for hunting, with its own counter and saved mode 3.
void OpenWorldLevelCompleted(int levelNumber) {
    if (SaveStore::ReadInt(keys::ModeSelected) != 3) return;
    int cleared = SaveStore::ReadInt(keys::glumode_Level_Index);
    if (cleared < levelNumber) SaveStore::WriteInt(keys::glumode_Level_Index, cleared + 1);
}

}  // namespace wh::progress
