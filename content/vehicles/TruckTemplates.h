#pragma once
// The player's trucks as templates, one per vehicle of the store and in the store's
// order, so "SelectedVehicle" indexes them directly. Each truck has an open cargo bed
// with a tail ramp the animal walks up, the loading target inside the bed (shown only
// while the rear door is open), the rear-door animator and its camera settings.
//
// Layout of a template (names are stable; scenarios and other scenes find parts by them):
//   <Name>                     Rigidbody, chassis BoxCollider, VehicleController, Animator
//                              ("OpenDoor"), BackTrailerrController, VehicleCameraConfig,
//                              PlayerScript(Vehicle), tag "Player"
//     Trailer                  the bed that carries the animal (Trailer_Object)
//       LoadingTarget          FinalDestination + trigger, desiredTag kAnimalTag
//     Ramp, Gate, Cab, wheels  colliders and visuals
#include <vector>

#include "platform/engine.h"

namespace wh::content::vehicles {

/// Tag of every player animal: the trailer's loading target waits for it. Trucks carry
/// "Player" so the delivery destinations glide them into place.
inline constexpr const char* kAnimalTag = "Animal";
/// Tag of every player truck.
inline constexpr const char* kTruckTag = "Player";

/// Truck-space z (metres) of the centre of every truck's bed and loading target; the
/// bed is the same distance behind the origin on every truck.
inline constexpr float kLoadingTargetZ = -1.6f;
/// Truck-space z of the foot of the tail ramp, metres (behind the bed). An animal on the
/// truck's axis behind it, facing the truck's way, walks straight up into the bed.
float RampFootZ(int storeIndex);

/// The truck template of store entry storeIndex (0..3). Build it once per scene.
GameObject& BuildTruckTemplate(int storeIndex);

/// Every truck template in store order (as many as the store sells).
std::vector<Ref<GameObject>> BuildTruckTemplates();

/// The vehicle follow camera of a scene (Camera + VehicleCamera, tag "MainCamera",
/// drawn over the animal cameras). Returns its object.
GameObject& BuildVehicleCamera(std::string name = "VehicleCamera");

}  // namespace wh::content::vehicles
