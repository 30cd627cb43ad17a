#include "game/hunting/SandHitParticle.h"

#include "platform/physics.h"

namespace wh {

void SandHitParticle::onStart() {
    StartRoutine(dustLoop());
}

Routine SandHitParticle::dustLoop() {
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
        co_await waitSeconds(kInterval);
    }
}

}  // namespace wh
