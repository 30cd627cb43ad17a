#pragma once
// The open-world checkpoint. Only its cross-scene static lives here for now; the
// checkpoint's trigger behaviour is added later.
#include "platform/engine.h"

namespace wh {

class Openworld_Checkpoint : public Component {
    WH_COMPONENT(Openworld_Checkpoint)
public:
    Openworld_Checkpoint() = default;

    /// The level index chosen at an open-world checkpoint (0 at each app start).
    static inline AppStatic<int> CalledLevel{0};
};

}  // namespace wh
