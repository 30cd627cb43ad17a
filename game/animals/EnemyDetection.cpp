#include "game/animals/EnemyDetection.h"

namespace wh {

namespace {
bool isSightTag(const std::string& tag) {
    return tag == "Bullet" || tag == "Player" || tag == "Gun";
}
}  // namespace

void EnemyDetection::onStart() {
    StartRoutine(Sense());
}

Routine EnemyDetection::Sense() {
    for (;;) {
        senseOnce();
        co_await waitSeconds(detectionInterval);
    }
}

void EnemyDetection::senseOnce() {
    const Vec3 position = transform().position();
    for (Collider* c : Physics::overlapSphere(position, detectionRadius, detectionLayer)) {
        const std::string& tag = c->gameObject().tag();
        if (tag != playerTag && tag != "Gun" && tag != "Bullet") continue;
        if (inLineOfSight(c->transform())) Log::info("Player detected!");
    }
}

bool EnemyDetection::inLineOfSight(const Transform& target) const {
    const Vec3 origin = transform().position();
    const Vec3 v = target.position() - origin;
    // A target at the creature's own position is where it looks from.
    if (glm::length(v) < 1e-6f) return true;
    if (math::Angle(v, transform().forward()) > maxAngle) return false;
    RaycastHit hit;
    if (!Physics::raycast(origin, v, hit, detectionRadius, detectionLayer)) return true;
    const Collider* first = hit.collider.get();
    return first && isSightTag(first->gameObject().tag());
}

}  // namespace wh
