#include "game/presentation/CableProceduralSimple.h"

#include <cmath>

#include "platform/physics.h"

namespace wh {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

// Scene values outside sensible bounds would turn the whole cable into NaN points.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void CableProceduralSimple::onStart() {
    if (LineRenderer* own = getComponent<LineRenderer>()) {
        // The points are worked out in world space.
        own->useWorldSpace = true;
        line_ = Ref<LineRenderer>(*own);
    }
    if (!endPointTransform) {
        Log::error("No Endpoint Transform assigned to Cable_Procedural component attached to " +
                   gameObject().name());
        return;
    }
    Draw();
    scheduleRedraw();
}

void CableProceduralSimple::scheduleRedraw() {
    CallAfter("Draw", 0.05f, [this] {
        Draw();
        scheduleRedraw();
    });
}

void CableProceduralSimple::Draw() {
    GameObject* end = endPointTransform.get();
    if (!end) return;
    const Vec3 start = transform().position();
    vectorFromStartToEnd = end->transform().position() - start;
    const float length = glm::length(vectorFromStartToEnd);
    if (length > 1e-6f && std::isfinite(length))
        transform().setRotation(math::LookRotation(vectorFromStartToEnd / length));

    const float wanted = finiteOr(pointDensity, 0) * (std::isfinite(length) ? length : 0);
    pointCount = wanted >= float(kMaxPoints) ? kMaxPoints
                 : wanted > 0                ? int(std::floor(wanted))
                                             : 0;
    if (LineRenderer* line = line_.get()) line->setPositionCount(pointCount);

    const Vec3 gravity = Physics::gravity();
    const float g = glm::length(gravity);
    sagDirection = g > 1e-6f && std::isfinite(g) ? gravity / g : Vec3(0, 0, 0);
    const Vec3 sag = sagDirection * finiteOr(sagAmplitude, 0);

    swayValue += finiteOr(swayFrequency, 0) * Time::deltaTime();
    if (swayValue > kTwoPi) swayValue = 0;
    if (swayValue < 0) swayValue = kTwoPi;
    const Vec3 swayLocal(std::sin(swayValue) * finiteOr(swayXMultiplier, 0),
                         std::cos(2 * swayValue + kPi) * 0.5f * finiteOr(swayYMultiplier, 0), 0);
    const Vec3 sway = transform().transformDirection(swayLocal);
    if (pointCount == 0) return;

    LineRenderer* line = line_.get();
    if (!line) return;
    const Vec3 bend = sag + finiteOr(swayMultiplier, 0) * sway;
    for (int i = 0; i < pointCount; ++i) {
        // A single point would divide by zero; it sits on the start.
        const float t = pointCount > 1 ? float(i) / float(pointCount - 1) : 0.0f;
        line->setPosition(i, start + t * vectorFromStartToEnd + std::sin(t * kPi) * bend);
    }
}

}  // namespace wh
