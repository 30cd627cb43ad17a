#pragma once
// Shows the mouse pointer on its first frame (menus reached from a level where it
// was captured for looking).
#include "platform/engine.h"

namespace wh {

class MouseVisibility : public Component {
    WH_COMPONENT(MouseVisibility)
public:
    MouseVisibility() = default;

    /// First frame: makes the pointer visible.
    void onStart() override;
};

}  // namespace wh
