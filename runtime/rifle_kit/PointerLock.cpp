// The pointer lock. The game only says where it wants the mouse to steer the view; this
// service decides every frame whether the Device cursor is locked, so no panel, Esc or
// scene change can leave a player with a captured pointer and a button to click.
// Panels are found from the UI's draw list, a few times a second (not every frame: it
// lays out every canvas).
#include "platform/engine.h"
#include "platform/rifle_kit.h"
#include "platform/ui.h"
#include "runtime/core/Application.h"
#include "runtime/core/Service.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {

constexpr double kPanelCheckSeconds = 0.1;  // real seconds between panel checks

class PointerLockService final : public Service {
public:
    void request(bool on) {
        requested_ = on;
        suspended_ = false;
        scene_ = Application::current().activeScene().id;
        if (on) {
            panelUp_ = panelShown();
            lastCheck_ = Time::unscaledTime();
        }
        apply();
    }
    bool requested() const { return requested_; }

    void onUpdate(float) override {
        if (!requested_) return;
        if (Application::current().activeScene().id != scene_) {
            requested_ = false;
            apply();
            return;
        }
        InputService& input = InputService::get();
        if (input.keyDown(KeyCode::Escape)) suspended_ = true;
        if (suspended_ && !panelUp_ && input.mouseDown(0)) {
            if (!overControl(input.pointer())) suspended_ = false;
        }
        const double now = Time::unscaledTime();
        if (now - lastCheck_ >= kPanelCheckSeconds || now < lastCheck_) {
            lastCheck_ = now;
            const bool up = panelShown();
            // Closing a panel (resume) gives the view back to the mouse.
            if (panelUp_ && !up) suspended_ = false;
            panelUp_ = up;
        }
        apply();
    }

private:
    void apply() {
        const bool lock = requested_ && !suspended_ && !panelUp_;
        if (Device::cursorLocked() != lock) Device::setCursorLocked(lock);
    }

    // A press there goes to a control (button, slider, pad), not into the view.
    static bool overControl(Vec2 at) {
        UiService* ui = UiService::find();
        Graphic* g = ui ? ui->raycast(at) : nullptr;
        if (!g) return false;
        GameObject* o = &g->gameObject();
        return UiService::findHandler<PointerClickHandler>(o) ||
               UiService::findHandler<PointerDownHandler>(o) ||
               UiService::findHandler<DragHandler>(o);
    }

    // A drawn, raycast-target graphic over the whole game area with an interactable
    // button in its tree.
    static bool panelShown() {
        UiService* ui = UiService::find();
        if (!ui) return false;
        const float w = float(Device::screenWidth()), h = float(Device::screenHeight());
        for (const UiService::DrawItem& item : ui->drawList()) {
            Graphic* g = item.graphic.get();
            if (!g || !g->raycastTarget || item.color.w <= 0.01f) continue;
            const Rect& r = item.screenRect;
            if (r.xMin() > 1 || r.yMin() > 1 || r.xMax() < w - 1 || r.yMax() < h - 1) continue;
            if (!GroupBlocksRaycasts(g->gameObject())) continue;
            for (Button* b : g->gameObject().getComponentsInChildren<Button>())
                if (b->isInteractable()) return true;
        }
        return false;
    }

    bool requested_ = false;
    bool suspended_ = false;
    bool panelUp_ = false;
    SceneId scene_ = 0;
    double lastCheck_ = 0;
};

}  // namespace

namespace PointerLock {
void setLocked(bool locked) {
    Application& app = Application::current();
    if (!locked && !app.service<PointerLockService>()) {
        Device::setCursorLocked(false);
        return;
    }
    app.serviceOrCreate<PointerLockService>().request(locked);
}
bool locked() {
    return Device::cursorLocked();
}
bool requested() {
    Application* app = Application::currentOrNull();
    PointerLockService* s = app ? app->service<PointerLockService>() : nullptr;
    return s && s->requested();
}
}  // namespace PointerLock

}  // namespace wh
