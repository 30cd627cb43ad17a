#pragma once
// The aiming HUD: plain crosshair, scope overlay with its dark surround, their red
// variants while the sight is on a target, the zoom slider with its dial and its
// magnification text, and the look sensitivity that goes with each zoom step. The
// rifle kit's gun handler calls it every frame through the ScopeHud interface.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rifle_kit.h"
#include "platform/ui.h"

namespace wh {

class AimAndScopeManager : public ScopeHud {
    WH_COMPONENT(AimAndScopeManager)
public:
    AimAndScopeManager() = default;

    /// The HUD, registered when it is created (nullptr when none lives).
    static inline AppStatic<Ref<AimAndScopeManager>> instace{};
    /// Non-zero while the zoom control is held: the look input is ignored meanwhile.
    /// Outlives scene loads until the HUD writes it again.
    static inline AppStatic<int> scopePwAjustemntclick{0};

    /// The body whose look sensitivity follows the zoom step.
    Ref<FirstPersonBody> Player;
    /// Plain crosshair.
    Ref<Image> AimImage;
    /// Red crosshair shown while the sight is on a target.
    Ref<Image> AimImage_Alert;
    /// Scope overlay.
    Ref<Image> ScopeZoomImage;
    /// The scope's dark surround.
    Ref<GameObject> ScopeImageBackground;
    /// Red scope overlay shown while the sight is on a target.
    Ref<Image> ScopeZoomRedAlert;
    /// Zoom step slider, whole values 0..5.
    Ref<Slider> SliderObject;
    /// Dial turned with the zoom step.
    Ref<GameObject> scopeStabalizer;
    /// Last dial rotation.
    Quat ScoperotationValue{1, 0, 0, 0};
    /// Last dial angle, degrees (slider value × 10).
    float zoomValue = 0;
    /// Magnification label ("8X").
    Ref<Text> scopeZoomLimitText;

    /// Crosshair on in the gun's colour, scope overlay and surround off.
    void showAim() override;
    /// Crosshair off, scope overlay and surround on.
    void showScopeAndBackground() override;
    /// Crosshair, scope overlay and surround all off (bullet time owns the view).
    void ActionCamera() override;
    /// Red crosshair on while the sight is on a target.
    void showAim_AlertMethod(bool onTarget) override;
    /// Red scope overlay on while the sight is on a target.
    void showScope_AlertMethod(bool onTarget) override;
    /// Magnification text from `value` (truncated, then "X") and the sensitivity of the
    /// slider's whole step (0 -> 2, 1 -> 1, 2 -> 0.5, 3 -> 0.2, 4 -> 0.1, 5 -> 0.05).
    void scopZoomLimitMethod(float value) override;
    /// The slider's whole value, or -1 without a slider.
    int sliderStep() const override;
    /// The zoom control's press state (scene-bound): non-zero freezes the look.
    void scpPwrAduster(int v);

    /// The look sensitivity of a zoom step, or a negative number for a step outside 0..5.
    static float SensitivityForStep(int step);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
