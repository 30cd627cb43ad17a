#pragma once
// The Bullet body behind a Rigidbody, for what the Rigidbody does not expose: its
// centre of mass (the point forces and spin refer to).
#include "platform/physics.h"

namespace wh::vehicle_detail {

/// Brings the physics world up to date, then gives the world centre of mass of rb's simulated body;
/// false when rb has no body in the world yet (not enabled, no collider, or before the first sync).
bool centerOfMass(const Rigidbody& rb, Vec3& com);

}  // namespace wh::vehicle_detail
