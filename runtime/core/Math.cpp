/*
 * Provides the engine's interpolation, smoothing, angle and rotation helpers. Angles go in and
 * come out in degrees and are turned into radians only around the library calls. Inputs too short
 * to give a direction lead to a fixed result, zero or the identity rotation, instead of a division
 * by almost zero. The smoothing functions keep their state in the caller's velocity, which must be
 * passed back on the next step.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/math.h"

namespace wh::math {
namespace {
constexpr float kEpsilon = 1e-6f;
float wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270; 725
    // becomes 5.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Values a hair under 360 print and compare as 0, which is what callers expect.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float value) {
    // A range with no width has no position inside it, so the result is 0. Reversed ranges work:
    // from 20 to 10, the value 15 gives 0.5.
    if (std::abs(b - a) < kEpsilon) return 0;
    return Clamp01((value - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents stepping past it: from 0 to 10 by 3 gives 3, 6, 9,
    // 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

// Critically damped spring, integrated with the usual rational approximation of exp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: with maxSpeed 10 and smoothTime 0.5, the spring is
    // pulled by at most 5 units, towards a nearer goal.
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Scales the whole vector, so the cap shortens the pull without changing its direction.
    if (len > maxChange) change = change / len * maxChange;
    Vec3 goal = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 out = goal + (change + temp) * decay;
    // A positive dot means out lies beyond the target along the direction of travel.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = Vec3(0);
    }
    return out;
}
// Shortest signed turn, above -180 and up to 180: from 350 to 10, -340 becomes 20. An exact half
// turn comes out as 180.
float DeltaAngle(float fromDeg, float toDeg) {
    float d = std::fmod(toDeg - fromDeg, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
float LerpAngle(float aDeg, float bDeg, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return aDeg + DeltaAngle(aDeg, bDeg) * Clamp01(t);
}
float Angle(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
    float angle = Angle(a, b);
    // The axis decides only the sign; the size is the plain angle between the vectors.
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < kEpsilon) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), axis / len);
}
Quat Euler(Vec3 d) {
    // The rightmost factor acts first: forward axis, then right, then up. ToEuler extracts in the
    // matching YXZ order, so the two must change together.
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}
Vec3 ToEuler(Quat q) {
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}
Quat LookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < kEpsilon) return kIdentity;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Looking straight along up: pick any right-angle axis.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    // The columns are where the x, y and z axes end up, so z is turned onto forward. Forward
    // (0,0,1) with up (0,1,0) gives the identity.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}
Quat Slerp(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}
Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}
float Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, which keeps the angle within 0 to 180.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is one third; the check above avoids dividing by
    // a zero angle.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quat FromToRotation(Vec3 from, Vec3 to) {
    float la = glm::length(from), lb = glm::length(to);
    if (la < kEpsilon || lb < kEpsilon) return kIdentity;
    // glm::rotation expects unit vectors, hence the divisions.
    return glm::rotation(from / la, to / lb);
}

}  // namespace wh::math
