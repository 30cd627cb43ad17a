#pragma once
// A marker for this object on the minimap. The minimap draws it while the
// component is enabled on an active object, shown is set and the icon has not
// been removed.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace wh {

class MinimapIcon : public Component {
    WH_COMPONENT(MinimapIcon)
public:
    MinimapIcon() = default;

    /// Name of the picture to draw ("animal", "player", "target").
    std::string iconName = "default";
    /// RGBA, each 0..1.
    Vec4 color{1, 1, 1, 1};
    /// Size on the minimap in pixels.
    float size = 16;
    bool shown = true;

    /// Takes the icon off the minimap for good (a dead animal); enabling does not bring it back.
    void removeIcon() { removed_ = true; }
    /// True once removeIcon ran.
    bool removed() const { return removed_; }
    /// True when the minimap should draw this icon now.
    bool visible() const;
    /// Minimap position: the object's world x and z.
    Vec2 mapPosition() const;

    void describe(std::vector<std::string>& lines) const override;

private:
    bool removed_ = false;
};

}  // namespace wh
