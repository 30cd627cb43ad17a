#pragma once
// Turns a flat quad lying in its local x-z plane to face the main camera every
// frame: forward at the camera, then a quarter turn about the own x axis.
#include "platform/engine.h"

namespace wh {

class BillboardScript : public Component {
    WH_COMPONENT(BillboardScript)
public:
    BillboardScript() = default;

    /// Faces the main camera, then turns a quarter about the own x axis.
    void onUpdate() override;
};

}  // namespace wh
