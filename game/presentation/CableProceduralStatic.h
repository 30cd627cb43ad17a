#pragma once
// A hanging cable that does not sway, drawn by the line renderer of its object
// from the object's position to endPointTransform, its middle sagging sagAmplitude
// metres along gravity. Redrawn at once and then every 0.05 s of scaled game time.
#include "game/presentation/CableShape.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class CableProceduralStatic : public Component {
    WH_COMPONENT(CableProceduralStatic)
public:
    CableProceduralStatic() = default;

    /// Most points a cable is drawn with, whatever its length.
    static constexpr int kMaxPoints = cable::kMaxPoints;

    /// Where the cable ends.
    Ref<GameObject> endPointTransform;
    /// Points per metre of cable (usually 3).
    float pointDensity = 3;
    /// Metres the middle hangs along gravity (usually 1).
    float sagAmplitude = 1;

    /// Points of the last redraw.
    int pointCount = 0;
    /// End minus start position at the last redraw, metres.
    Vec3 vectorFromStartToEnd{0, 0, 0};
    /// Unit gravity direction at the last redraw.
    Vec3 sagDirection{0, -1, 0};

    /// Recomputes the line's points from the two ends.
    void Draw();

    /// First frame: logs a missing end, otherwise draws now and every 0.05 s.
    void onStart() override;

private:
    void scheduleRedraw();
    Ref<LineRenderer> line_;
};

}  // namespace wh
