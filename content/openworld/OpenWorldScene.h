#pragma once
// The open-world scene "OpenWorldLevel" (build index 4). It comes in two parts, chosen
// by the way the player came in:
//   - the roaming map (the lobby): the hunter walks the environment's ground among the
//     wandering population; twenty checkpoints stand on a ring round the middle, each
//     with a tall beacon and a minimap icon. Walking into one opens the description
//     panel of its level (place, briefing, completion time) whose PLAY runs the loading
//     bar into that level;
//   - a numbered level: one of the twenty open-world levels of the table, activated
//     from "Glu_Mode_CurrentLevel" and played under the hunting rules with the hunting
//     HUD and panels; the complete panel's NEXT leads to the next open-world level.
// The hunter rig, the controller, the mission and the HUD are the hunting scene's.
//
// Object names: "MasterController" (MasterController, Openworld_LevelManager,
// Openworld_UIManagerScript, ScoreManager), "LevelTargetManager", "KillCam"; the level
// part has "Levels" > "Level 1".."Level 20"; the lobby part has "Lobby" >
// "Checkpoints" > "Checkpoint 1".."Checkpoint 20" and the canvas "OpenWorldCanvas" with
// "DescriptionPanel/Dialog/{Place,Description,CompletionTime,Play,Close}" and
// "LoadingBar/Panel/{Bar/Fill,Percent}".
#include <string>
#include <vector>

#include "content/openworld/OpenWorldLevels.h"
#include "platform/engine.h"

namespace wh::content::openworld {

/// Which part the next build of the open-world scene makes.
enum class OpenWorldPart { Level, Lobby };

/// The part the next load of "OpenWorldLevel" builds; the ways into the scene set it
/// (the menu's open-world list and map buttons, the lobby's PLAY). A numbered level
/// until something asks for the map; lives for one run of the app.
inline AppStatic<OpenWorldPart> NextOpenWorldPart{OpenWorldPart::Level};

/// The ways into the open world, for buttons: each sets the part the next load builds.
class OpenWorldGate : public Component {
    WH_COMPONENT(OpenWorldGate)
public:
    OpenWorldGate() = default;

    /// The menu's map button: the next load builds the roaming map.
    void ChooseMap();
    /// The menu's open-world list Play: the next load builds the numbered level.
    void ChooseNumberedLevel();
    /// The lobby's PLAY: the level of the checkpoint entered last becomes the open-world
    /// level to play ("Glu_Mode_CurrentLevel" = its number, "ModeSelected" = 3, so its
    /// completion counts), and the next load builds it. A checkpoint level outside the
    /// table changes nothing (one log line): the bar then brings the player back to the map.
    void ChooseCheckpointLevel();
};

/// Builds the part NextOpenWorldPart names.
void buildOpenWorldLevel();

/// Builds the numbered-level part from rows instead of the table (tests).
void buildOpenWorldLevels(const std::vector<OpenWorldLevel>& rows);

/// Builds the roaming map from rows instead of the table (tests); withPopulation adds
/// the wandering animals.
void buildOpenWorldLobby(const std::vector<OpenWorldLevel>& rows, bool withPopulation = true);

}  // namespace wh::content::openworld
