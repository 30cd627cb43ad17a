#pragma once
// Switches heavy objects off on small devices at high quality: on its first frame,
// with at most MemorySizeCondition MB of memory and the "Graphics" setting at 3 or
// more, every object of _objects is deactivated.
#include <vector>

#include "platform/engine.h"

namespace wh {

class OptimizationScript : public Component {
    WH_COMPONENT(OptimizationScript)
public:
    OptimizationScript() = default;

    /// The heavy objects switched off.
    std::vector<Ref<GameObject>> _objects;
    /// Device memory in MB at or below which they are switched off (usually 2048).
    int MemorySizeCondition = 2048;

    /// First frame: the one check and switch-off.
    void onStart() override;
};

}  // namespace wh
