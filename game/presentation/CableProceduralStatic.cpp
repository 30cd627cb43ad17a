/*
 * Start-up readies the line, draws once and begins a chain of timed redraws. Each redraw measures
 * the span again, so the cable follows ends that move.
 */
#include "game/presentation/CableProceduralStatic.h"

#include <cmath>

#include "game/presentation/CableShape.h"

namespace wh {

void CableProceduralStatic::onStart() {
    // Without an end at this point no redraw is ever booked; an end lost later only skips draws.
    if (!cable::PrepareLine(*this, endPointTransform, line_)) return;
    Draw();
    scheduleRedraw();
}

void CableProceduralStatic::scheduleRedraw() {
    CallAfter("Draw", 0.05f, [this] {
        Draw();
        scheduleRedraw();
    });
}

void CableProceduralStatic::Draw() {
    GameObject* end = endPointTransform.get();
    if (!end) return;
    const Vec3 start = transform().position();
    vectorFromStartToEnd = end->transform().position() - start;
    cable::FaceAlong(transform(), vectorFromStartToEnd);
    pointCount = cable::PointCount(pointDensity, glm::length(vectorFromStartToEnd));
    LineRenderer* line = line_.get();
    // The line gets its size before DrawArc writes positions 0 to pointCount - 1.
    if (line) line->setPositionCount(pointCount);
    sagDirection = cable::SagDirection();
    if (line)
        cable::DrawArc(*line, pointCount, start, vectorFromStartToEnd,
                       sagDirection * cable::FiniteOr(sagAmplitude, 0));
}

}  // namespace wh
