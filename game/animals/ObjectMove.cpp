#include "game/animals/ObjectMove.h"

#include <string>

#include "game/animals/WaypointsManager.h"

namespace wh {

namespace {

// Two positions count as the same within a hundredth of a millimetre: a float walk
// onto a waypoint can stop a rounding error short of it.
bool Arrived(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void ObjectMove::onStart() {
    WaypointsManager* manager = WaypointsManager::instance->get();
    if (!manager) {
        Log::warning("ObjectMove: " + gameObject().path() +
                     " finds no waypoint container; it waits where it is");
        return;
    }
    if (GameObject* first = manager->waypointAt(0))
        transform().setPosition(first->transform().position());
}

void ObjectMove::onUpdate() {
    WaypointsManager* manager = WaypointsManager::instance->get();
    if (!manager) return;
    const int count = int(manager->waypoints.size());
    if (count < 2) return;
    // The newest container may hold fewer waypoints than the one the index was counted
    // on: start its loop over rather than reading past its list.
    if (activeWaypointIndex < 0 || activeWaypointIndex >= count) activeWaypointIndex = 0;
    GameObject* waypoint = manager->waypointAt(activeWaypointIndex);
    if (!waypoint) return;
    const Vec3 goal = waypoint->transform().position();
    const Vec3 moved = math::MoveTowards(transform().position(), goal, kStepPerFrame);
    transform().setPosition(moved);
    if (Arrived(moved, goal)) activeWaypointIndex = (activeWaypointIndex + 1) % count;
}

void ObjectMove::describe(std::vector<std::string>& lines) const {
    lines.push_back("activeWaypointIndex: " + std::to_string(activeWaypointIndex));
}

}  // namespace wh
