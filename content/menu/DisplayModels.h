#pragma once
// Display models of the menu, built from primitives: the guns and trucks of the
// stores and the stag that wanders through the backdrop. Sizes are metres; each model
// faces +z with its origin at its centre on the ground (guns at their grip).
#include <string>

#include "content/menu/StoreTables.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::menu {

/// A coloured primitive part under parent at a local position, scaled to size metres.
GameObject& Part(Transform& parent, std::string name, PrimitiveShape shape, Vec3 position,
                 Vec3 size, Color color);

/// A gun model with an Animator that recoils on the trigger "Shoot", and a muzzle
/// flash child "Flash" (inactive; particle burst and a shot sound) at the barrel's tip.
GameObject& BuildGunModel(Transform* parent, const GunEntry& gun, int index);

/// A truck model drawn like the player's truck of the same store index (cab with glass,
/// lights and mirrors, railed bed, lifted ramp, four wheels) in the entry's paint.
GameObject& BuildTruckModel(Transform* parent, const TruckEntry& truck, int index);

/// A stag with branching antlers, about 1.6 m tall at the shoulder, facing +z.
GameObject& BuildStagModel(Transform* parent);

}  // namespace wh::content::menu
