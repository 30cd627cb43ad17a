#pragma once
// The walkable dinosaur the player steers on foot: the "Vertical" stick walks it
// along its forward, "Horizontal" turns it (degrees per frame, so turning is
// frame-rate dependent), "Jump" plays the jump and switches the vehicle camera rig
// to its third-person view. It keeps a health bar shown for 3 s after each hit.
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace wh {

class VehicleCamera;

class DragonController : public Component {
    WH_COMPONENT(DragonController)
public:
    DragonController() = default;

    /// Walking speed in units per second at full stick.
    float movement_Speed = 0.0f;
    /// Turn in degrees per frame at full stick.
    float rotation_Speed = 0.0f;
    /// Last "Horizontal" and "Vertical" stick values, -1..1.
    float xMove = 0.0f;
    float zMove = 0.0f;
    /// Hit points; the bar shows Health / 100.
    float Health = 100.0f;
    /// The health bar (its fill shows Health / 100).
    Ref<Image> HealthImage;
    /// The bar's canvas, shown for 3 s after each hit.
    Ref<GameObject> HealthImageCanvas;
    /// Footstep sound played by playStepAudio.
    AudioClip footStepAudioClip;
    /// Set once when Health reaches 0.
    bool IsDead = false;

    /// Applies value points of damage: shows the bar for 3 s, updates it, fires "Dead"
    /// once at 0 hit points, and untags the creature.
    void changeHealth(float value);
    /// Plays the footstep clip on this object's audio source (walk animation events).
    void playStepAudio();
    /// Hides the health canvas.
    void HideHealthImage();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Ref<CharacterController> controller_;
    Ref<VehicleCamera> cameraRig_;
    Ref<Animator> animator_;
    Ref<AudioSource> audio_;
    // Downward speed the simple move has gathered while airborne, units per second.
    float fallSpeed_ = 0.0f;
};

}  // namespace wh
