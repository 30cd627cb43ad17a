#include "content/sounds/ImpactSound.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"
#include "platform/physics.h"
#include "platform/virtual_camera.h"

namespace wh::content::sounds {

using namespace synth;

namespace {
constexpr float kSettleSeconds = 0.5f;
}  // namespace

AudioClip ThudClip(int variant) {
    const int v = std::clamp(variant, 0, 2);
    std::vector<float> s = silence(0.45f);
    const float hz = 85.0f - 15.0f * float(v);
    addGlide(s, 0.0f, 0.35f + 0.05f * float(v), hz, hz * 0.6f, 0.55f, 0.0f, 1.0f, 0.3f);
    addNoise(s, 0.0f, 0.12f, 0.35f + 0.15f * float(v), 0.25f, 25.0f, std::uint32_t(71 + v));
    limit(s);
    return AudioClip("Thud" + std::to_string(v), kRate, std::move(s));
}

float ImpactSound::volumeFor(float impactSpeed) const {
    if (!std::isfinite(impactSpeed) || impactSpeed < minImpactSpeed) return 0.0f;
    const float span = fullImpactSpeed - minImpactSpeed;
    if (span <= 1e-3f) return 1.0f;
    // A knock just over the threshold is still heard.
    return std::clamp(0.2f + 0.8f * (impactSpeed - minImpactSpeed) / span, 0.0f, 1.0f);
}

void ImpactSound::onCreate() {
    body_ = getComponent<Rigidbody>();
}

void ImpactSound::onEnable() {
    hasPrevious_ = false;
    // A truck set down at its spawn point lands with a bump nobody caused.
    sinceThud_ = -kSettleSeconds;
}

void ImpactSound::onPhysicsStep() {
    Rigidbody* body = body_.get();
    if (!body) return;
    const Vec3 now = body->velocity();
    const float dt = Time::fixedDeltaTime();
    sinceThud_ += dt;
    // A held (kinematic) body is moved by code, not by a crash.
    if (!hasPrevious_ || body->isKinematic) {
        previous_ = now;
        hasPrevious_ = true;
        return;
    }
    const float change = glm::length(now - previous_);
    // A knock takes speed away; a body given speed (a push, a script) has not hit anything.
    const bool slowed = glm::length(now) < glm::length(previous_);
    previous_ = now;
    if (!std::isfinite(change) || !slowed || sinceThud_ < cooldown) return;
    const float loud = volumeFor(change);
    if (loud <= 0) return;
    sinceThud_ = 0;
    lastImpact_ = change;
    const GameSounds& set = GameSounds::get();
    const int variant = loud < 0.45f ? 0 : (loud < 0.8f ? 1 : 2);
    PlayFlat(set.thuds[std::size_t(variant)], loud);
    CameraShake::add(shakeAmplitude * loud, shakeSeconds);
}

}  // namespace wh::content::sounds
