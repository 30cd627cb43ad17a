/*
 * Switches the aiming overlays and links the zoom slider to the dial and the look sensitivity.
 * Each frame the slider value becomes the dial angle, while the overlays, label and sensitivity
 * change when the gun handler calls in. Crosshair, scope and bullet-time views each set the same
 * three graphics, so one call fully replaces the last view; the red alert images are switched
 * separately.
 */
#include "game/hunting/AimAndScopeManager.h"

#include <cmath>

namespace wh {

namespace {

void showGraphic(const Ref<Image>& image, bool shown) {
    if (Image* i = image.get()) i->gameObject().setActive(shown);
}

}  // namespace

// The negative default tells the caller to leave the body's sensitivity as it is; -1 from a
// missing slider ends up there too.
float AimAndScopeManager::SensitivityForStep(int step) {
    switch (step) {
        case 0:
            return 2.0f;
        case 1:
            return 1.0f;
        case 2:
            return 0.5f;
        case 3:
            return 0.2f;
        case 4:
            return 0.1f;
        case 5:
            return 0.05f;
        default:
            return -1.0f;
    }
}

void AimAndScopeManager::onCreate() {
    instace = Ref<AimAndScopeManager>(*this);
    registerHud();
}

void AimAndScopeManager::onDestroy() {
    // Cleared only if this HUD is still the registered one, so a late destroy does not wipe out a
    // newer HUD.
    if (instace->get() == this) instace = Ref<AimAndScopeManager>{};
}

void AimAndScopeManager::onUpdate() {
    const Slider* slider = SliderObject.get();
    // A slider at 3 turns the dial to 30 degrees about its z axis; a missing slider gives 0.
    zoomValue = (slider ? slider->value() : 0.0f) * 10.0f;
    ScoperotationValue = math::AngleAxis(zoomValue, Vec3{0, 0, 1});
    if (GameObject* dial = scopeStabalizer.get())
        dial->transform().setLocalRotation(ScoperotationValue);
}

void AimAndScopeManager::showAim() {
    showGraphic(AimImage, true);
    showGraphic(ScopeZoomImage, false);
    if (GameObject* surround = ScopeImageBackground.get()) surround->setActive(false);
    // The colour is read again on each call, so a gun switch shows without extra work. With no gun
    // the crosshair keeps its last colour.
    if (Image* cross = AimImage.get()) {
        if (GunHandler* guns = GunHandler::find()) {
            if (Gun* gun = guns->currentGun()) {
                const Color& c = gun->crosshairColor;
                cross->color = Vec4{c.r, c.g, c.b, c.a};
            }
        }
    }
}

void AimAndScopeManager::showScopeAndBackground() {
    showGraphic(AimImage, false);
    showGraphic(ScopeZoomImage, true);
    if (GameObject* surround = ScopeImageBackground.get()) surround->setActive(true);
}

void AimAndScopeManager::ActionCamera() {
    showGraphic(AimImage, false);
    showGraphic(ScopeZoomImage, false);
    if (GameObject* surround = ScopeImageBackground.get()) surround->setActive(false);
}

void AimAndScopeManager::showAim_AlertMethod(bool onTarget) {
    showGraphic(AimImage_Alert, onTarget);
}

void AimAndScopeManager::showScope_AlertMethod(bool onTarget) {
    showGraphic(ScopeZoomRedAlert, onTarget);
}

// The label follows the passed value, the sensitivity follows the slider: 7.9 with the slider at 2
// shows "7X" and sets 0.5.
void AimAndScopeManager::scopZoomLimitMethod(float value) {
    // A lens value from a damaged gun list must not reach the integer conversion.
    const long long shown =
        std::isfinite(value) && std::fabs(value) < 1e9f ? static_cast<long long>(value) : 0;
    if (Text* label = scopeZoomLimitText.get()) label->setText(std::to_string(shown) + "X");
    const float sensitivity = SensitivityForStep(sliderStep());
    if (sensitivity < 0) return;
    if (FirstPersonBody* body = Player.get()) {
        body->sensitivityX = sensitivity;
        body->sensitivityY = sensitivity;
    }
}

int AimAndScopeManager::sliderStep() const {
    const Slider* slider = SliderObject.get();
    if (!slider) return -1;
    const float v = slider->value();
    // Checked before the cast because converting NaN or a float too large for int is undefined.
    // The cast drops the fraction, so 2.9 is step 2.
    if (!std::isfinite(v) || std::fabs(v) > 1e6f) return -1;
    return static_cast<int>(v);
}

void AimAndScopeManager::scpPwrAduster(int v) {
    scopePwAjustemntclick = v;
}

void AimAndScopeManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("zoomValue: " + std::to_string(zoomValue));
    lines.push_back("scopePwAjustemntclick: " + std::to_string(scopePwAjustemntclick.get()));
}

}  // namespace wh
