#pragma once
// Turns its object the same way as the main camera every frame, so a flat sign
// always shows its face square to the screen.
#include "platform/engine.h"

namespace wh {

class BillBoard : public Component {
    WH_COMPONENT(BillBoard)
public:
    BillBoard() = default;

    /// Copies the main camera's rotation (nothing without a camera).
    void onUpdate() override;
};

}  // namespace wh
