#include "game/animals/WaypointsManager.h"

#include <cstdio>

#include "platform/navigation.h"

namespace wh {

namespace {
// How far below or beside a waypoint the mesh may lie for the waypoint to be dropped onto it.
constexpr float kMeshReach = 100.0f;
// Height kept above the mesh surface, metres.
constexpr float kAboveMesh = 0.1f;
// Seconds after creation during which the list keeps being rebuilt.
constexpr float kBuildingSeconds = 2.0f;
}  // namespace

GameObject* WaypointsManager::waypointAt(int index) const {
    if (index < 0 || index >= int(waypoints.size())) return nullptr;
    return waypoints[std::size_t(index)].get();
}

void WaypointsManager::collect(Transform& parent) {
    for (Transform* child : parent.children()) {
        GameObject& o = child->gameObject();
        // An inactive waypoint hides its whole branch.
        if (!o.activeInHierarchy()) continue;
        waypoints.emplace_back(o);
        const Vec3 p = child->position();
        if (auto hit = NavMesh::samplePosition(p, kMeshReach))
            child->setPosition({p.x, hit->position.y + kAboveMesh, p.z});
        collect(*child);
    }
}

void WaypointsManager::rebuild() {
    waypoints.clear();
    collect(transform());
}

Routine WaypointsManager::keepRebuilding() {
    for (;;) {
        if (once) rebuild();
        co_await waitSeconds(1.0f);
    }
}

void WaypointsManager::onCreate() {
    instance = Ref<WaypointsManager>(*this);
    CallAfter("EndBuilding", kBuildingSeconds, [this] { once = false; });
    StartRoutine(keepRebuilding());
}

void WaypointsManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("waypoints: " + std::to_string(waypoints.size()));
    lines.push_back(std::string("once: ") + (once ? "true" : "false"));
}

WaypointsManager* WaypointsManager::ForSpawnedAnimal(GameObject* path, bool sceneBased,
                                                     const Vec3& position, const Quat& rotation) {
    if (!path) return nullptr;
    GameObject& loop = sceneBased ? *path : Instantiate(*path, position, rotation);
    return loop.getComponentInChildren<WaypointsManager>(true);
}

}  // namespace wh
