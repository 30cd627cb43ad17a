/*
 * Turns a truck's speed and pedals into the pitch and volume of a looping source. onCreate looks
 * up the controller and source, onEnable prepares the clip, and onUpdate then chooses each frame
 * between stopping, pausing and playing before it applies pitchFor and volumeFor.
 */
#include "content/sounds/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/GameSounds.h"
#include "platform/vehicle.h"

namespace wh::content::sounds {

namespace {
// Below this time scale the game counts as frozen (the transport pause panel sets 0,
// the result panels 0.0001).
constexpr float kFrozenTimeScale = 0.01f;

// Non-finite input becomes 0, because std::clamp alone would let a NaN through to the source.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioClip EngineClip() {
    return AudioClip::engineLoop("EngineLoop", 55.0f, 1.0f, 0.55f);
}

float EngineSound::pitchFor(float speedKmh, float topSpeedKmh, float throttle) const {
    // A top speed of 1 or less, or a non-finite one, counts as 1, so the division below stays
    // finite.
    const float top = std::isfinite(topSpeedKmh) && topSpeedKmh > 1.0f ? topSpeedKmh : 1.0f;
    const float share = std::isfinite(speedKmh) ? std::clamp(speedKmh / top, 0.0f, 1.0f) : 0.0f;
    // With the default fields, half the top speed at full gas gives 0.6 + 1.0 * 0.5 + 0.2 = 1.3.
    return idlePitch + (topPitch - idlePitch) * share + throttlePitch * unit(throttle);
}

float EngineSound::volumeFor(float throttle) const {
    return unit(idleVolume + (fullVolume - idleVolume) * unit(throttle));
}

void EngineSound::onCreate() {
    vehicle_ = getComponent<VehicleController>();
    source_ = getComponent<AudioSource>();
}

void EngineSound::onEnable() {
    frozen_ = false;
    if (AudioSource* source = source_.get()) {
        if (!source->clip) source->clip = GameSounds::get().engine;
        source->loop = true;
    }
}

void EngineSound::onUpdate() {
    AudioSource* source = source_.get();
    VehicleController* vehicle = vehicle_.get();
    if (!source || !vehicle || !source->isActiveAndEnabled()) return;
    if (!vehicle->engineRunning()) {
        if (source->isPlaying()) source->stop();
        return;
    }
    // Frozen by a panel: hold the hum where it is and pick it up on resume.
    const bool frozen = Time::timeScale() < kFrozenTimeScale;
    // Acts only when the state changes, so a long freeze gives one pause and one unPause, not one
    // per frame.
    if (frozen != frozen_) {
        frozen_ = frozen;
        if (frozen)
            source->pause();
        else
            source->unPause();
    }
    if (frozen) return;
    if (!source->isPlaying()) source->play();
    const VehicleInput& in = vehicle->currentInput();
    // The brake input swells the hum just as the throttle does; the stronger of the two counts.
    const float gas = std::max(in.throttle, in.brake);
    source->pitch = pitchFor(vehicle->speed(), vehicle->topSpeed, gas);
    source->volume = volumeFor(gas);
}

}  // namespace wh::content::sounds
