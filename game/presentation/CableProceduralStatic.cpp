#include "game/presentation/CableProceduralStatic.h"

#include <cmath>

#include "platform/physics.h"

namespace wh {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void CableProceduralStatic::onStart() {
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
    const float length = glm::length(vectorFromStartToEnd);
    if (length > 1e-6f && std::isfinite(length))
        transform().setRotation(math::LookRotation(vectorFromStartToEnd / length));

    const float wanted = finiteOr(pointDensity, 0) * (std::isfinite(length) ? length : 0);
    pointCount = wanted >= float(kMaxPoints) ? kMaxPoints
                 : wanted > 0                ? int(std::floor(wanted))
                                             : 0;
    LineRenderer* line = line_.get();
    if (line) line->setPositionCount(pointCount);

    const Vec3 gravity = Physics::gravity();
    const float g = glm::length(gravity);
    sagDirection = g > 1e-6f && std::isfinite(g) ? gravity / g : Vec3(0, 0, 0);
    const Vec3 sag = sagDirection * finiteOr(sagAmplitude, 0);
    if (!line) return;
    for (int i = 0; i < pointCount; ++i) {
        // A single point would divide by zero; it sits on the start.
        const float t = pointCount > 1 ? float(i) / float(pointCount - 1) : 0.0f;
        line->setPosition(i, start + t * vectorFromStartToEnd + std::sin(t * kPi) * sag);
    }
}

}  // namespace wh
