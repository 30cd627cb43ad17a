#pragma once
// The outline highlight drawn around an object's meshes while the component is
// enabled on an active object.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace wh {

class Outline : public Component {
    WH_COMPONENT(Outline)
public:
    Outline() = default;

    /// RGBA, each 0..1.
    Vec4 color{1, 1, 1, 1};
    /// Line width in pixels (0..10 usual).
    float width = 2;

    /// True when the renderer should draw the outline now.
    bool visible() const { return isActiveAndEnabled() && width > 0 && color.w > 0; }

    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
