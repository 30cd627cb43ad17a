#pragma once
// An arrow at the screen's edge pointing at a target that is off screen (and,
// optionally, a marker over it while it is on screen). The camera is the
// caller's: pass its view-projection matrix.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace wh {

class GameObject;

/// Where a world point appears for one camera.
struct ScreenPlacement {
    /// True when the point is in front of the camera and inside the view.
    bool onScreen = false;
    /// Normalised device position, -1..1 on both axes (y up); for a point off screen,
    /// the spot on the border (inset by the margin) in the point's direction.
    Vec2 ndc{0, 0};
    /// Angle in degrees of the arrow from the screen centre towards the point (0 = up,
    /// clockwise positive); meaningful when off screen.
    float arrowDegrees = 0;
};

class OffscreenTargetIndicator : public Component {
    WH_COMPONENT(OffscreenTargetIndicator)
public:
    OffscreenTargetIndicator() = default;

    /// The object pointed at; empty means this component's own object.
    Ref<GameObject> target;
    /// RGBA, each 0..1.
    Vec4 color{1, 0.2f, 0.2f, 1};
    bool shown = true;
    /// Also mark the target while it is on screen.
    bool showWhenOnScreen = false;
    /// Inset of the arrow from the screen border, in normalised units (0..1).
    float edgeMargin = 0.1f;

    /// Placement of a world point for a camera's view-projection matrix.
    static ScreenPlacement place(const Mat4& viewProjection, Vec3 worldPoint, float margin = 0.1f);
    /// True when the world point lies inside the camera's view.
    static bool isOnScreen(const Mat4& viewProjection, Vec3 worldPoint);
    /// Placement of the target (or own object) for the camera.
    ScreenPlacement placement(const Mat4& viewProjection) const;
    /// True when the indicator should be drawn for this camera now.
    bool visibleFor(const Mat4& viewProjection) const;

    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
