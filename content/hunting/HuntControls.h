#pragma once
// The hunting HUD's labelled buttons. A button's click calls a void operation with a
// fixed argument, and the gun handler's operations report whether a shot left, so the
// buttons reach the rifle through this small relay on the controls group. It also
// tints the AUTO button while auto-fire is on, whichever way it was switched (the
// button, the A key or the level's start), hides the hand hint at the first shot, and
// keeps the rifle in hand out of the picture while the scope is up.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class GunHandler;
class FPSInputController;
class MasterController;
}  // namespace wh

namespace wh::content::hunting {

class HuntControls : public Component {
    WH_COMPONENT(HuntControls)
public:
    HuntControls() = default;
    /// The player's guns.
    Ref<GunHandler> guns;
    /// The player's shooting input (auto-fire lives there).
    Ref<FPSInputController> input;
    /// The level controller (auto-fire switch, hand hint).
    Ref<MasterController> controller;
    /// The AUTO button's picture, tinted while auto-fire is on.
    Ref<Image> autoFireImage;
    /// Zoom slider the step buttons move (optional).
    Ref<Slider> zoomSlider;
    /// Tint of the AUTO button while on and while off.
    Vec4 onColor{0.85f, 0.25f, 0.15f, 1};
    Vec4 offColor{0.28f, 0.34f, 0.3f, 1};

    /// FIRE: one shot (the gun's fire interval and magazine decide), and the hand hint
    /// goes for good.
    void Fire();
    /// ZOOM: scope up or down.
    void ZoomToggle();
    /// RELOAD.
    void Reload();
    /// SWITCH: the next gun.
    void Switch();
    /// AUTO: auto-fire on when it was off, off when it was on.
    void ToggleAutoFire();
    /// Zoom step buttons: moves the zoom slider by step (−1 or +1), within its range.
    void ZoomStep(int step);

    /// Tints AUTO; the first shot hides the hand hint; the rifle in hand is out of sight
    /// while the scope is up.
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void scopeHidesGun();
    bool hintDone_ = false;
    bool gunHiddenByScope_ = false;
};

}  // namespace wh::content::hunting
