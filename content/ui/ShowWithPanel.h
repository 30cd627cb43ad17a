#pragma once
// Keeps a 3D object (a store's display stage) shown exactly while the interface panel
// carrying this component is shown: the models of a store appear with its panel and
// leave the menu's backdrop clear otherwise.
#include "platform/engine.h"

namespace wh::content {

class ShowWithPanel : public Component {
    WH_COMPONENT(ShowWithPanel)
public:
    /// The object shown while this panel is active; skipped when empty.
    Ref<GameObject> target;

    /// Shows the target as the panel appears.
    void onEnable() override;
    /// Hides the target as the panel goes.
    void onDisable() override;
};

}  // namespace wh::content
