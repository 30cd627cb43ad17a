#pragma once
// Turns its object the same way as the main camera every frame, so a flat sign
// always shows its face square to the screen.
#include "platform/engine.h"

namespace wh {

class BillBoard : public Component {
    WH_COMPONENT(BillBoard)
public:
    BillBoard() = default;

    void onUpdate() override;
};

}  // namespace wh
