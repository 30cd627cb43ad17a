#pragma once
// A hanging, swaying cable drawn by the line renderer of its object, from the
// object's position to endPointTransform: the middle sags sagAmplitude metres
// along gravity and swings from side to side on a parabolic arc, like a pendulum.
// Redrawn at once and then every 0.05 s of scaled game time.
//
// Design note: the ends are pinned (the shape is weighted by sin(t * pi), zero at
// both ends), so however the anchors move the cable stays within sagAmplitude plus
// the sway of the straight line between them. The point count follows the length
// but is capped, so an anchor thrown far away never makes a huge line.
#include "game/presentation/CableShape.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class CableProceduralSimple : public Component {
    WH_COMPONENT(CableProceduralSimple)
public:
    CableProceduralSimple() = default;

    /// Most points a cable is drawn with, whatever its length.
    static constexpr int kMaxPoints = cable::kMaxPoints;

    /// Where the cable ends.
    Ref<GameObject> endPointTransform;
    /// Points per metre of cable (usually 3).
    float pointDensity = 3;
    /// Metres the middle hangs along gravity (usually 1).
    float sagAmplitude = 1;
    /// Strength of the sway in metres at the middle (usually 1).
    float swayMultiplier = 1;
    /// Side-to-side part of the sway, along the own x axis (usually 1).
    float swayXMultiplier = 1;
    /// Up-and-down part of the sway, along the own y axis (usually 0.5).
    float swayYMultiplier = 0.5f;
    /// Radians of sway phase per second of frame time (usually 1).
    float swayFrequency = 1;

    /// Points of the last redraw.
    int pointCount = 0;
    /// End minus start position at the last redraw, metres.
    Vec3 vectorFromStartToEnd{0, 0, 0};
    /// Unit gravity direction at the last redraw.
    Vec3 sagDirection{0, -1, 0};
    /// Sway phase in radians, 0..2 pi.
    float swayValue = 0;

    /// Recomputes the line's points from the two ends.
    void Draw();

    /// First frame: logs a missing end, otherwise draws now and every 0.05 s.
    void onStart() override;

private:
    void scheduleRedraw();
    Ref<LineRenderer> line_;
};

}  // namespace wh
