#pragma once
// A slow orbit: every frame its object turns about the world up axis through the
// target's position, 20 degrees per second of scaled game time.
#include "platform/engine.h"

namespace wh {

class Example : public Component {
    WH_COMPONENT(Example)
public:
    Example() = default;

    /// The object orbited.
    Ref<GameObject> target;

    /// Turns by 20 degrees times the scaled frame time.
    void onUpdate() override;
};

}  // namespace wh
