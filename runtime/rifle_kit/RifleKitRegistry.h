#pragma once
// The kit's own per-run lists: the scene's gun handlers, bullet-time cameras and scope
// HUD register here when created, so the per-frame lookups never scan the scene.
#include <vector>

#include "platform/engine/app_static.h"
#include "platform/rifle_kit.h"

namespace wh::rifle_kit {

/// Live gun handlers, in creation order (entries may read empty once destroyed).
inline AppStatic<std::vector<Ref<GunHandler>>> handlers{};
/// Live bullet-time cameras, in creation order.
inline AppStatic<std::vector<Ref<BulletTimeCamera>>> bulletTimeCameras{};
/// The registered scope HUD.
inline AppStatic<Ref<ScopeHud>> hud{};
/// The enemy-sighted flag of the last sight test.
inline AppStatic<bool> enemyInSight{false};

/// Adds r to list (once).
template <class T>
void add(AppStatic<std::vector<Ref<T>>>& list, T& c) {
    Ref<T> r(c);
    for (const Ref<T>& e : list.get())
        if (e == r) return;
    list->push_back(r);
}
/// Removes c and every emptied entry from list.
template <class T>
void remove(AppStatic<std::vector<Ref<T>>>& list, T& c) {
    Ref<T> r(c);
    std::erase_if(list.get(), [&](const Ref<T>& e) { return !e || e == r; });
}
/// The first live entry of list, or nullptr.
template <class T>
T* first(AppStatic<std::vector<Ref<T>>>& list) {
    for (const Ref<T>& e : list.get())
        if (T* t = e.get()) return t;
    return nullptr;
}

}  // namespace wh::rifle_kit
