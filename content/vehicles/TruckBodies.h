#pragma once
// The drawn body of a player truck, shared by the truck templates and the menu's
// display models: a cab with windows, mirrors, a grille, bumpers and head and tail
// lights, fenders over the wheels, and an open bed with a low panel and rails.
// Parts are drawn only (no colliders); the templates add their own colliders.
//
// Truck space: x right, y up, z forward; the bed floor's underside is at y = 0 and its
// top at kFloorTop; the ground is riding metres below the origin.
#include "content/menu/StoreTables.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::vehicles {

/// Where a truck's parts are, truck-space metres (see TruckShapeOf).
struct TruckShape {
    /// Store index 0..3 (picks the small extras: light bar, bull bar, exhaust stacks).
    int index = 0;
    /// Bed floor's top, bed width, wall height and thickness.
    float floorTop = 0.4f, bedWidth = 2.4f, wallHeight = 1.2f, wallThickness = 0.1f;
    /// Bed length and its rear and front edges along z.
    float bedLength = 3.6f, rearZ = -3.4f, frontZ = 0.2f;
    /// Cab centre along z, its length and the height of its top.
    float cabZ = 1.2f, cabLength = 1.8f, cabTop = 1.8f;
    /// Wheel radius, the wheels' x and the axles' z.
    float wheelRadius = 0.45f, wheelX = 1.05f, frontAxle = 1.2f, rearAxle = -2.9f;
    /// Height of the origin above flat ground while the truck rests on its springs.
    float riding = 0.5f;
    Color paint{0.7f, 0.18f, 0.12f, 1};
};

/// The shape of store truck storeIndex (0..3; another value logs a warning and gives the
/// first truck's).
TruckShape TruckShapeOf(int storeIndex);

/// Draws the cab, bed panels and rails, fenders, bumpers, lights and mirrors under
/// parent in truck space.
void BuildTruckBody(Transform& parent, const TruckShape& shape);

/// The tail ramp's drawn frame under its hinge object (origin on the bed's rear edge, the
/// ramp along its -z): two side beams and slats over span metres, centred centreY below
/// the hinge line. Lifted, the load shows through it.
void BuildRampModel(Transform& hinge, float span, float centreY);

/// A tyre with a hub, drawn under wheel (its origin at the wheel's centre, the axle
/// along x); outward is +1 on the right side and -1 on the left. The hub shows the spin.
void BuildWheelModel(Transform& wheel, const TruckShape& shape, float outward);

}  // namespace wh::content::vehicles
