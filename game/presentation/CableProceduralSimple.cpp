/*
 * Each redraw takes both ends afresh, turns the object along the span, sets the point count and
 * advances the sway phase. Sag and sway are then summed into one bend for the shared arc.
 */
#include "game/presentation/CableProceduralSimple.h"

#include <cmath>

#include "game/presentation/CableShape.h"

namespace wh {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

void CableProceduralSimple::onStart() {
    if (!cable::PrepareLine(*this, endPointTransform, line_)) return;
    Draw();
    scheduleRedraw();
}

void CableProceduralSimple::scheduleRedraw() {
    // Each call books the next one, so the chain runs on even when Draw returns early for a
    // missing end.
    CallAfter("Draw", 0.05f, [this] {
        Draw();
        scheduleRedraw();
    });
}

void CableProceduralSimple::Draw() {
    using cable::FiniteOr;
    GameObject* end = endPointTransform.get();
    if (!end) return;
    const Vec3 start = transform().position();
    vectorFromStartToEnd = end->transform().position() - start;
    cable::FaceAlong(transform(), vectorFromStartToEnd);
    pointCount = cable::PointCount(pointDensity, glm::length(vectorFromStartToEnd));
    LineRenderer* line = line_.get();
    if (line) line->setPositionCount(pointCount);

    sagDirection = cable::SagDirection();
    const Vec3 sag = sagDirection * FiniteOr(sagAmplitude, 0);

    swayValue += FiniteOr(swayFrequency, 0) * Time::deltaTime();
    // The phase restarts at an end of the range, so a negative swayFrequency also keeps cycling.
    if (swayValue > kTwoPi) swayValue = 0;
    if (swayValue < 0) swayValue = kTwoPi;
    // Before the multipliers, phase 0 gives (0, -0.5) and phase pi/2 gives (1, 0.5): lowest in the
    // centre, highest at the sides.
    const Vec3 swayLocal(std::sin(swayValue) * FiniteOr(swayXMultiplier, 0),
                         std::cos(2 * swayValue + kPi) * 0.5f * FiniteOr(swayYMultiplier, 0), 0);
    const Vec3 sway = transform().transformDirection(swayLocal);
    if (line)
        cable::DrawArc(*line, pointCount, start, vectorFromStartToEnd,
                       sag + FiniteOr(swayMultiplier, 0) * sway);
}

}  // namespace wh
