/*
 * Stateless helpers that a cable calls in order: PrepareLine once at start, then facing, point
 * count, sag direction and arc at each redraw. Unsound numbers are replaced or skipped on the way,
 * so they do not reach the points.
 */
#include "game/presentation/CableShape.h"

#include <cmath>

#include "platform/physics.h"

namespace wh::cable {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

int PointCount(float density, float length) {
    const float wanted = FiniteOr(density, 0) * (std::isfinite(length) ? length : 0);
    // The cap comes before the conversion to int, which is undefined for a float too large to fit.
    // Density 3 over 4.5 m wants 13.5 and gives 13.
    if (wanted >= float(kMaxPoints)) return kMaxPoints;
    return wanted > 0 ? int(std::floor(wanted)) : 0;
}

Vec3 SagDirection() {
    const Vec3 gravity = Physics::gravity();
    const float g = glm::length(gravity);
    return g > 1e-6f && std::isfinite(g) ? gravity / g : Vec3(0, 0, 0);
}

void FaceAlong(Transform& own, const Vec3& span) {
    const float length = glm::length(span);
    // A span of zero length has no direction, so the object keeps its rotation.
    if (length > 1e-6f && std::isfinite(length)) own.setRotation(math::LookRotation(span / length));
}

void DrawArc(LineRenderer& line, int count, const Vec3& start, const Vec3& span, const Vec3& bend) {
    for (int i = 0; i < count; ++i) {
        // A single point would divide by zero; it sits on the start.
        const float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
        // With five points, i = 1 gives t = 0.25 and about 0.71 of the bend; i = 2 gives all of
        // it.
        line.setPosition(i, start + t * span + std::sin(t * kPi) * bend);
    }
}

bool PrepareLine(Component& cable, const Ref<GameObject>& end, Ref<LineRenderer>& line) {
    // A missing renderer is no failure: line stays as it was and the callers skip the drawing.
    if (LineRenderer* own = cable.getComponent<LineRenderer>()) {
        // The points are worked out in world space.
        own->useWorldSpace = true;
        line = Ref<LineRenderer>(*own);
    }
    if (!end) {
        Log::error("No Endpoint Transform assigned to Cable_Procedural component attached to " +
                   cable.gameObject().name());
        return false;
    }
    return true;
}

}  // namespace wh::cable
