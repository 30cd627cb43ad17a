#pragma once
// Keeps a HUD hint ("TAP FIRE") out of sight while a dialog or cover panel is open over
// it: the hint's own CanvasGroup fades to 0 while a visible, pointer-blocking graphic
// drawn over the hint covers it, and back to 1 when that panel goes. The hint's own
// showing and hiding (setActive) stays with whoever owns it.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh::content {

class HideUnderPanels : public Component {
    WH_COMPONENT(HideUnderPanels)
public:
    HideUnderPanels() = default;
    /// The fade on this object; added on creation when missing.
    Ref<CanvasGroup> group;
    /// True while a panel covers the hint (the last frame's finding).
    bool hidden() const { return hidden_; }

    void onCreate() override;
    /// Looks again after the frame's panels have opened or closed.
    void onLateUpdate() override;
    /// Back to shown: the next showing starts visible until looked at again.
    void onDisable() override;

private:
    bool hidden_ = false;
};

}  // namespace wh::content
