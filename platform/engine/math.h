#pragma once
// Vector and rotation math for gameplay. Conventions: y is up, +z is forward,
// +x is right; angles are in degrees unless a name says otherwise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

namespace math {

/// Clamps t to 0..1.
float Clamp01(float t);
/// Linear interpolation from a to b at t clamped to 0..1.
float Lerp(float a, float b, float t);
/// Where value lies between a and b, clamped to 0..1 (0 when a == b).
float InverseLerp(float a, float b, float value);
/// Moves current towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
/// Moves current towards target by at most maxDelta units.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Critically damped smoothing towards target; velocity carries between calls.
/// smoothTime is the approximate seconds to reach the target; dt in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
/// Vector form of SmoothDamp.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 1e30f);
/// Shortest signed difference between two angles in degrees (-180..180].
float DeltaAngle(float fromDeg, float toDeg);
/// Interpolates angles in degrees along the shortest way.
float LerpAngle(float aDeg, float bDeg, float t);
/// Angle between two directions in degrees (0..180).
float Angle(Vec3 a, Vec3 b);
/// Signed angle from a to b about axis, in degrees.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);

/// Rotation of degrees about axis.
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat Euler(Vec3 degrees);
/// Euler angles in degrees (each 0..360) of a rotation; the inverse of Euler.
Vec3 ToEuler(Quat q);
/// Rotation whose forward is forward and whose up is as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Spherical interpolation, t clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);
/// Normalised linear interpolation, t clamped to 0..1 (cheaper than Slerp).
Quat Lerp(Quat a, Quat b, float t);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);
/// Rotation that turns direction from into direction to.
Quat FromToRotation(Vec3 from, Vec3 to);

}  // namespace math
}  // namespace wh
