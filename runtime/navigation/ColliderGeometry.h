#pragma once
// Turns the loaded scenes' static colliders into triangles for the mesh bake.
//
// Static means enabled, active, not a trigger, not a character controller, and
// no Rigidbody, CharacterController or NavMeshAgent on the object or an ancestor
// (those colliders move with their carrier; moving things are never carved). Colliders marked
// navigationWalkable give walkable surfaces; every other static collider only blocks the space it
// fills. Colliders are recognised by type name and read through their public fields only, so this
// file needs no physics internals. Shapes: boxes exactly; spheres and capsules as 8-sided hulls; a
// ground plane as a rectangle of its navigationSize; a height field as two triangles per cell.
#include "runtime/navigation/NavMeshBuilder.h"

namespace wh {

class Component;

/// Appends the triangles of one collider component (nothing for other components).
void appendColliderGeometry(const Component& collider, NavGeometry& out);
/// Appends the triangles of every static collider of the loaded scenes.
void collectColliderGeometry(NavGeometry& out);

}  // namespace wh
