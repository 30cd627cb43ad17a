/*
 * Connects an agent component to the crowd run by the NavigationWorld service. Enabling adds the
 * agent to the world, and disabling or destroying removes it. In between, movement orders are
 * forwarded to the world, while the simple getters answer from the agent's own slot, path and stop
 * fields. Orders go through NavigationWorld::current(), whereas removal and the read-only queries
 * look the service up and cope with its absence.
 */
#include "platform/navigation.h"

#include <cstdio>

#include "platform/engine/transform.h"
#include "runtime/core/Application.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh {

namespace {

// Read-only calls never create the service: without one there is no crowd.
const NavigationWorld* existingWorld() {
    Application* app = Application::currentOrNull();
    return app ? app->service<NavigationWorld>() : nullptr;
}

Vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Only the tuning values are copied. Slot, path and stop state are left out, so a copy does not
// claim the original's place in the crowd and joins through its own onEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation) {}

NavMeshAgent::~NavMeshAgent() {
    // Normally onDisable already left the crowd; a slot left behind would stay in
    // the crowd as an invisible obstacle.
    if (registered_) onDisable();
}

void NavMeshAgent::onEnable() {
    NavigationWorld::current().add(*this);
}

void NavMeshAgent::onDisable() {
    Application* app = Application::currentOrNull();
    // At teardown the application or the service may already be gone; then there is no crowd to
    // leave.
    if (auto* world = app ? app->service<NavigationWorld>() : nullptr) world->remove(*this);
}

void NavMeshAgent::onDestroy() {
    onDisable();
}

bool NavMeshAgent::setDestination(Vec3 target) {
    return NavigationWorld::current().setDestination(*this, target);
}

Vec3 NavMeshAgent::destination() const {
    // Without a path the agent's own position stands in, so callers do not read a stale target.
    return hasPath_ ? destination_ : transform().position();
}

Vec3 NavMeshAgent::velocity() const {
    // A negative slot_ means the agent is outside the crowd, so the last stored velocity is hidden
    // behind zero.
    return slot_ >= 0 ? velocity_ : Vec3(0);
}

Vec3 NavMeshAgent::desiredVelocity() const {
    const NavigationWorld* w = existingWorld();
    const dtCrowdAgent* ca = w ? w->crowdAgent(*this) : nullptr;
    return ca ? toVec(ca->dvel) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
    const NavigationWorld* w = existingWorld();
    return w ? w->remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return hasPath_;
}

bool NavMeshAgent::isStopped() const {
    return stopped_;
}

void NavMeshAgent::setStopped(bool stopped) {
    NavigationWorld::current().setStopped(*this, stopped);
}

void NavMeshAgent::resetPath() {
    NavigationWorld::current().resetPath(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    return slot_ >= 0 && onMesh_;
}

bool NavMeshAgent::warp(Vec3 position) {
    return NavigationWorld::current().warp(*this, position);
}

void NavMeshAgent::describe(std::vector<std::string>& lines) const {
    char buf[160];
    Vec3 d = destination();
    std::snprintf(buf, sizeof buf,
                  "onNavMesh: %d  hasPath: %d  stopped: %d  destination: %.2f %.2f %.2f",
                  int(isOnNavMesh()), int(hasPath_), int(stopped_), d.x, d.y, d.z);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "speed: %.2f  remaining: %.2f", speed, remainingDistance());
    lines.emplace_back(buf);
}

}  // namespace wh
