#pragma once
// Creating, copying, finding and destroying objects.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace wh {

/// A new empty, active object at the root of the scene being built (or the active
/// scene), or under parent.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
/// A new template root: a dormant tree in the scene being built whose components never
/// run; copy it with Instantiate. Its objects keep their own active flags for the copies.
GameObject& CreateTemplate(std::string name);

/// Copies source and its whole subtree. Refs inside the copy that pointed into the
/// source tree point at the copies; Refs to outside stay. Every active component of
/// the copy gets onCreate and onEnable at once (after the whole tree exists) and
/// onStart in the next frame. Copies of a template are live objects.
GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr);
/// As Instantiate, placed at a world position and rotation.
GameObject& Instantiate(const GameObject& source, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

/// Destroys object and its subtree at the end of this frame, or after delay seconds of
/// scaled game time (then at the end of that frame).
void Destroy(GameObject& object, float delaySeconds = 0);
/// Destroys one component at the end of this frame, or after delay seconds.
void Destroy(Component& component, float delaySeconds = 0);
/// Destroys now: onDisable, onDestroy, handles released, memory freed.
void DestroyImmediate(GameObject& object);
/// Keeps a root object (and its subtree) across replacing scene loads.
void KeepAcrossLoads(GameObject& object);

/// The active object at path from a scene root ("Canvas/PausePanel/Resume"), or nullptr.
GameObject* Find(std::string_view path);
/// Like Find, but inactive objects count too (templates never do).
GameObject* FindIncludingInactive(std::string_view path);
/// The first active object with tag, or nullptr.
GameObject* FindWithTag(std::string_view tag);
/// Every active object with tag.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

namespace detail {
std::vector<GameObject*> allSceneObjects(bool includeInactive);
}

/// The first enabled component of type T on an active object, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* o : detail::allSceneObjects(includeInactive))
        for (T* c : o->getComponents<T>())
            if (includeInactive || c->enabled()) return c;
    return nullptr;
}
/// Every component of type T on active objects (or on all objects when asked).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : detail::allSceneObjects(includeInactive))
        for (T* c : o->getComponents<T>())
            if (includeInactive || c->enabled()) out.push_back(c);
    return out;
}

}  // namespace wh
