#include "game/animals/RandomNavMeshPosition.h"

#include <cmath>
#include <string>

#include "platform/navigation.h"

namespace wh {

namespace {

// Largest sphere radius a destination is drawn from, metres.
constexpr float kMaxRadius = 10000.0f;

// A uniform point inside the unit ball (rejection sampling: 52% of draws land inside).
Vec3 insideUnitSphere() {
    for (;;) {
        const Vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                     Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void RandomNavMeshPosition::onStart() {
    if (!std::isfinite(maxDistance) || maxDistance < 0 || maxDistance > kMaxRadius) {
        Log::warning("RandomNavMeshPosition: " + gameObject().path() + " maxDistance " +
                     std::to_string(maxDistance) + " is out of range; using 100 m");
        maxDistance = 100.0f;
    }
    PickDestination();
    agent = getComponent<NavMeshAgent>();
    CallAfter("PickDestination", kRepickInterval, [this] { repick(); });
}

void RandomNavMeshPosition::repick() {
    PickDestination();
    CallAfter("PickDestination", kRepickInterval, [this] { repick(); });
}

void RandomNavMeshPosition::PickDestination() {
    const Vec3 here = transform().position();
    const Vec3 probe = here + insideUnitSphere() * maxDistance;
    if (auto hit = NavMesh::samplePosition(probe, maxDistance))
        randomPosition = hit->position;
    else
        randomPosition = here;
}

void RandomNavMeshPosition::onUpdate() {
    NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // The destination is handed over every frame; a path query is only paid for when it
    // changed or the agent lost its path, which is the same outcome for the agent.
    if (a->hasPath() && issued_ && lastIssued_ == randomPosition) return;
    if (a->setDestination(randomPosition)) {
        issued_ = true;
        lastIssued_ = randomPosition;
    }
}

void RandomNavMeshPosition::describe(std::vector<std::string>& lines) const {
    lines.push_back("maxDistance: " + std::to_string(maxDistance));
    lines.push_back("randomPosition: " + std::to_string(randomPosition.x) + " " +
                    std::to_string(randomPosition.y) + " " + std::to_string(randomPosition.z));
}

}  // namespace wh
