#pragma once
// The truck's engine: one looping hum whose pitch rises with road speed and a little
// more with the gas pedal, and whose volume swells with the pedal. It falls quiet
// while the game is frozen (pause panel) so the hum does not drone over a menu.
#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {
class VehicleController;
}

namespace wh::content::sounds {

/// The engine hum from the three-harmonic synthesiser: 1 second, loops seamlessly.
AudioClip EngineClip();

/// On a truck with a VehicleController and an AudioSource (added on create when missing).
class EngineSound : public Component {
    WH_COMPONENT(EngineSound)
public:
    EngineSound() = default;
    /// Pitch factor at a standstill (idle), usually 0.5..0.8.
    float idlePitch = 0.6f;
    /// Pitch factor at the truck's top speed with no gas, usually 1.4..2.
    float topPitch = 1.6f;
    /// Extra pitch factor at full gas, usually 0.1..0.3.
    float throttlePitch = 0.2f;
    /// Volume (0..1) idling with no gas.
    float idleVolume = 0.35f;
    /// Volume (0..1) at full gas.
    float fullVolume = 0.8f;

    /// Pitch for a road speed in km/h (clamped to 0..topSpeedKmh) and gas 0..1.
    float pitchFor(float speedKmh, float topSpeedKmh, float throttle) const;
    /// Volume for gas 0..1.
    float volumeFor(float throttle) const;

    /// Finds the truck's controller and source.
    void onCreate() override;
    /// Gives the source the engine hum (when it has no clip) and makes it loop.
    void onEnable() override;
    /// Follows speed and gas; pauses while frozen, stops with the engine.
    void onUpdate() override;

private:
    Ref<VehicleController> vehicle_;
    Ref<AudioSource> source_;
    bool frozen_ = false;
};

}  // namespace wh::content::sounds
