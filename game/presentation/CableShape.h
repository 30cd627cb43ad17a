#pragma once
// The geometry both procedural cables share: how many points a cable of a given
// length gets, which way it sags, and the pinned arc its points lie on. Each cable
// component only adds its own bend (a plain sag, or a sag plus a sway).
#include "platform/engine.h"
#include "platform/render.h"

namespace wh::cable {

/// Most points a cable is drawn with, whatever its length.
inline constexpr int kMaxPoints = 2048;

/// Scene values outside sensible bounds would turn the whole cable into NaN points.
float FiniteOr(float value, float fallback);

/// Points for a cable `length` metres long at `density` points per metre, 0..kMaxPoints.
int PointCount(float density, float length);

/// Unit direction of gravity, or zero when gravity is off or unsound.
Vec3 SagDirection();

/// Points the cable's own object along `span` (end minus start, metres) when it has one.
void FaceAlong(Transform& own, const Vec3& span);

/// Writes `count` points from `start` along `span`, bowed by `bend` metres at the
/// middle and pinned at both ends (weighted by sin(t * pi)).
void DrawArc(LineRenderer& line, int count, const Vec3& start, const Vec3& span, const Vec3& bend);

/// Readies a cable component to draw: its object's line renderer (if any) is put into
/// world space and kept in line. Without an end object logs one error and returns false.
bool PrepareLine(Component& cable, const Ref<GameObject>& end, Ref<LineRenderer>& line);

}  // namespace wh::cable
