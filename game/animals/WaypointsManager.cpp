#include "game/animals/WaypointsManager.h"

namespace wh {

GameObject* WaypointsManager::waypointAt(int index) const {
    if (index < 0 || index >= int(waypoints.size())) return nullptr;
    return waypoints[std::size_t(index)].get();
}

void WaypointsManager::rebuild() {}
void WaypointsManager::collect(Transform&) {}
Routine WaypointsManager::keepRebuilding() {
    co_return;
}
void WaypointsManager::onCreate() {}
void WaypointsManager::describe(std::vector<std::string>&) const {}

}  // namespace wh
