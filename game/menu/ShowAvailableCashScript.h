#pragma once
// A label that always shows the saved "Cash".
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class ShowAvailableCashScript : public Component {
    WH_COMPONENT(ShowAvailableCashScript)
public:
    ShowAvailableCashScript() = default;

    /// The text of this object (taken when created).
    Ref<Text> currentCash;

    /// Takes the text of this object.
    void onCreate() override;
    /// Writes the saved "Cash" in decimal digits, every frame.
    void onUpdate() override;
};

}  // namespace wh
