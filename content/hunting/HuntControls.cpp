#include "content/hunting/HuntControls.h"

#include "game/hunting/FPSInputController.h"
#include "game/hunting/MasterController.h"
#include "platform/rifle_kit.h"

namespace wh::content::hunting {

void HuntControls::Fire() {
    if (GunHandler* g = guns.get()) g->Shoot();
    if (MasterController* c = controller.get()) c->HideHand();
}

void HuntControls::ZoomToggle() {
    if (GunHandler* g = guns.get()) g->Zoom();
}

void HuntControls::Reload() {
    if (GunHandler* g = guns.get()) g->Reload();
}

void HuntControls::Switch() {
    if (GunHandler* g = guns.get()) g->SwitchGun();
}

void HuntControls::ToggleAutoFire() {
    FPSInputController* in = input.get();
    if (!in) return;
    const bool on = !in->AutoFire;
    // The controller's switch is the one the level's start uses; without one the
    // input is switched directly.
    if (MasterController* c = controller.get())
        c->M_AutoFire_Method(on);
    else
        in->AutoFire = on;
}

void HuntControls::ZoomStep(int step) {
    Slider* s = zoomSlider.get();
    if (!s || (step != -1 && step != 1)) return;
    s->setValue(s->value() + float(step));
}

void HuntControls::onUpdate() {
    MasterController* c = controller.get();
    // The hint points at FIRE until the first shot, however it was fired (the mouse's
    // left button fires without touching the button).
    if (!hintDone_ && c) {
        const GunHandler* g = guns.get();
        if (g && g->shotsFired() > 0) {
            c->HideHand();
            hintDone_ = true;
        }
    }
    scopeHidesGun();
    Image* image = autoFireImage.get();
    FPSInputController* in = input.get();
    if (image && in) image->color = in->AutoFire ? onColor : offColor;
}

void HuntControls::scopeHidesGun() {
    GunHandler* g = guns.get();
    FirstPersonBody* body = g ? g->body.get() : nullptr;
    GameObject* view = body ? body->gunViewObject.get() : nullptr;
    if (!view) return;
    // Through the scope the rifle in hand would stand in the picture.
    if (g->isZoomed()) {
        if (view->activeSelf()) {
            view->setActive(false);
            gunHiddenByScope_ = true;
        }
        return;
    }
    if (!gunHiddenByScope_) return;
    gunHiddenByScope_ = false;
    // Only the scope's own hiding is undone: a kill-cam or the hunter's death keeps the
    // rifle out of sight.
    const MasterController* c = controller.get();
    if (c && c->gameStarted && !c->PlayerIsDead) view->setActive(true);
}

void HuntControls::describe(std::vector<std::string>& lines) const {
    const FPSInputController* in = input.get();
    lines.push_back(std::string("autoFire: ") + (in && in->AutoFire ? "on" : "off"));
}

}  // namespace wh::content::hunting
