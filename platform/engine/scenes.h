#pragma once
// Scene loading by name or build index. A replacing load destroys every object
// not kept across loads and makes the new scene active; an additive load adds
// the scene and keeps the active one. An immediate load is applied at the start
// of the next frame; an asynchronous one a frame later. Unknown scenes log one
// error line and load nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace wh {

enum class LoadMode { Replace, Additive };

struct SceneInfo {
    SceneId id = 0;
    std::string name;
    int buildIndex = -1;
};

namespace Scenes {
/// Loads a scene by name, applied at the start of the next frame.
void Load(std::string_view name, LoadMode mode = LoadMode::Replace);
/// Loads a scene by build index, applied at the start of the next frame.
void Load(int buildIndex, LoadMode mode = LoadMode::Replace);
/// Loads a scene by name in the background; it replaces or joins a frame later.
void LoadAsync(std::string_view name, LoadMode mode = LoadMode::Replace);
/// Loads a scene by build index in the background.
void LoadAsync(int buildIndex, LoadMode mode = LoadMode::Replace);
/// The active scene (where new objects go).
SceneInfo Active();
/// Every loaded scene, oldest first.
std::vector<SceneInfo> Loaded();
/// Number of scenes in the build list.
int BuildCount();
/// Build index of a scene name, or -1.
int BuildIndexOf(std::string_view name);
}  // namespace Scenes

}  // namespace wh
