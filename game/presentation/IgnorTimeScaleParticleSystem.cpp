#include "game/presentation/IgnorTimeScaleParticleSystem.h"

namespace wh {

void IgnorTimeScaleParticleSystem::onStart() {
    if (ParticleSystem* own = getComponent<ParticleSystem>()) particles = Ref<ParticleSystem>(*own);
}

void IgnorTimeScaleParticleSystem::onUpdate() {
    if (!ignoreTimescale || Time::timeScale() >= 0.01f) return;
    // Advancing without a restart carries the running effect on where it stands.
    if (ParticleSystem* emitter = particles.get())
        emitter->simulate(Time::unscaledDeltaTime(), true, false);
}

}  // namespace wh
