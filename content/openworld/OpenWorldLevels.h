#pragma once
// The 20 numbered open-world levels as one table: each row is a hunting level (what it
// spawns, what it asks of the hunter, its rules and briefing) plus the completion-time
// text of its description panel, the name of the place its checkpoint stands in, and
// where that checkpoint stands on the roaming map.
//
// The levels are played on the same ground as the hunting levels (inside the
// environment's clear square); the checkpoints ring the middle of the roaming map.
#include <string>
#include <vector>

#include "content/hunting/HuntingLevels.h"

namespace wh::content::openworld {

/// One row: an open-world level.
struct OpenWorldLevel {
    /// The level itself, played under the hunting rules.
    hunting::HuntingLevel hunt;
    /// The description panel's completion-time line ("Finish within 3 minutes").
    std::string completionTime;
    /// The name of the place the level's checkpoint stands in ("Dry River").
    std::string place;
    /// The checkpoint's position on the roaming map, world metres (x, z).
    float checkpointX = 0, checkpointZ = 0;
};

/// Number of numbered open-world levels.
inline constexpr int kOpenWorldLevelCount = 20;

/// The table, level 1 first (index = level number − 1 = the checkpoint's level entry).
const std::vector<OpenWorldLevel>& OpenWorldLevels();

/// The completion-time line for a countdown of minutes (0 = untimed): "No time limit",
/// "Finish within 1 minute", "Finish within 3 minutes", "Finish within 2:30".
std::string CompletionTimeText(float minutes);

}  // namespace wh::content::openworld
