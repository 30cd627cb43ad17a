#pragma once
// Knocks the player can feel: a rigid body that loses speed with a velocity change of
// more than a threshold within one physics step has hit something (no brake can change
// a truck's speed that fast; gaining speed is a push, never a knock). The size of the change picks
// the thud's loudness, and the camera shakes a little in proportion.
#include "platform/audio.h"
#include "platform/engine.h"

namespace wh {
class Rigidbody;
}

namespace wh::content::sounds {

/// A thud: a low decaying thump with a noise crack; variant 0 light .. 2 heavy.
AudioClip ThudClip(int variant);

/// On a truck (or anything with a Rigidbody and an AudioSource, added when missing).
class ImpactSound : public Component {
    WH_COMPONENT(ImpactSound)
public:
    ImpactSound() = default;
    /// Metres per second of velocity change in one step below which nothing sounds
    /// (usually 2..4; hard braking changes about 0.2 per step).
    float minImpactSpeed = 2.5f;
    /// Change at which the thud is at full volume and the shake at full strength.
    float fullImpactSpeed = 10.0f;
    /// Seconds of scaled time after a thud before the next may sound (one crash, one thud).
    float cooldown = 0.25f;
    /// Metres of camera shake at full strength (usually 0.1..0.4).
    float shakeAmplitude = 0.25f;
    /// Seconds the shake takes to die away.
    float shakeSeconds = 0.3f;

    /// Volume 0..1 for a velocity change in metres per second (0 below minImpactSpeed).
    float volumeFor(float impactSpeed) const;
    /// The velocity change of the last thud (metres per second), 0 before any.
    float lastImpactSpeed() const { return lastImpact_; }

    /// Finds the body.
    void onCreate() override;
    /// Starts afresh, quiet for half a second while a new body settles.
    void onEnable() override;
    /// Compares the body's velocity with the last step's and thuds on a knock.
    void onPhysicsStep() override;

private:
    Ref<Rigidbody> body_;
    Ref<AudioSource> source_;
    Vec3 previous_{0, 0, 0};
    bool hasPrevious_ = false;
    float sinceThud_ = 1e9f;
    float lastImpact_ = 0;
};

}  // namespace wh::content::sounds
