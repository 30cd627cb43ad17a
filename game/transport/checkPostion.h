#pragma once
// Pins another object to this one's position and rotation every frame.
#include "platform/engine.h"

namespace wh {

class checkPostion : public Component {
    WH_COMPONENT(checkPostion)
public:
    checkPostion() = default;
    /// The object pinned here.
    Ref<GameObject> _object;

    void onUpdate() override;
};

}  // namespace wh
