#pragma once
// The hunting scene "Level_Vistarig": the hunter rig, the level controller with the
// level choice and the score keeper, the mission, the HUD and panels, the kill-cam,
// and one inactive level object per row of the hunting table. The shared
// "Enviroment" scene is loaded additively by the controller; its ground is what the
// hunter stands on and what the animals' navigation mesh is baked from.
//
// Object names: "MasterController" (MasterController, SpawnLevelManager, ScoreManager),
// "LevelTargetManager" (LevelTargetManager, KillNotification), "KillCam", "Levels" >
// "Level 1".."Level 50", plus the rig's and the HUD's objects.
#include <vector>

#include "content/hunting/HuntingLevels.h"

namespace wh::content {

/// Builds the hunting scene from the hunting table.
void buildHuntingLevel();

/// Builds the hunting scene from rows instead of the table (tests, benchmarks).
void buildHuntingLevel(const std::vector<hunting::HuntingLevel>& rows);

}  // namespace wh::content
