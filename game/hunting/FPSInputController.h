#pragma once
// The hunter's input: reads the named axes, buttons and keys (touch controls, mouse and
// keyboard alike) and drives the rifle kit's first-person body and gun handler, with an
// auto-fire mode that keeps shooting while the sight is on a target.
//
// Design note: auto-fire is a chain of 0.2 s delayed shots scheduled each frame the
// sight is on a target (or the fire button is held); the gun's own fire rate decides
// what actually leaves the barrel, so extra scheduled shots are harmless.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class FirstPersonBody;
class GunHandler;

class FPSInputController : public Component {
    WH_COMPONENT(FPSInputController)
public:
    FPSInputController() = default;
    /// The first-person body on this object, taken when created.
    Ref<FirstPersonBody> FPSmotor;
    /// The gun handler on this object, taken when created.
    Ref<GunHandler> gunHanddle;
    /// Shoot while the sight is on a target, without the fire button.
    bool AutoFire = false;

    /// Seconds between auto-fire shots (scaled game time).
    static constexpr float kAutoFireDelay = 0.2f;
    /// Boost multiplier while left Shift or B is held.
    static constexpr float kBoost = 1.7f;

    /// One delayed auto-fire shot.
    void AutoFireMethod();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
