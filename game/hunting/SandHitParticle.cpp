#include "game/hunting/SandHitParticle.h"

#include "platform/physics.h"

namespace wh {

void SandHitParticle::onStart() {
    StartRoutine(dustLoop());
}

Routine SandHitParticle::dustLoop() {
    // One schedule from the start: frame rounding in one wait does not slow every later test.
    double due = Time::time();
    for (;;) {
        RaycastHit hit;
        const Vec3 from = transform().position();
        if (Physics::raycast(from, Vec3(0, -1, 0), hit, kRayLength)) {
            const Collider* ground = hit.collider.get();
            if (ground && ground->gameObject().tag() == "Terrain")
                if (const GameObject* puff = sandEffectPrefab.get()) {
                    GameObject& copy = Instantiate(*puff, from, transform().rotation());
                    Destroy(copy, kPuffLifetime);
                }
        }
        due += kInterval;
        co_await waitUntil([due] { return Time::time() >= due - 1e-4; });
    }
}

}  // namespace wh
