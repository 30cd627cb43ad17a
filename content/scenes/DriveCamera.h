#pragma once
// The drive scenes (transport levels and free mode) draw through one camera whose
// brain blends between the views: the intro's, the truck's follow rig and the
// animal's own. A hand-over between truck and animal, or from the intro to play, is
// then a short glide instead of a cut, and every view keeps out of the truck and the
// animal it looks past.
#include "platform/engine.h"

namespace wh::content {

/// Seconds a hand-over between two views takes.
inline constexpr float kDriveBlendSeconds = 0.7f;
/// Priorities: the intro outranks play; the truck's rig and the animal's view tie,
/// so the one shown last is live.
inline constexpr int kIntroViewPriority = 20;
inline constexpr int kPlayViewPriority = 10;

/// Builds "Main Camera": the scene's drawing camera with a brain blending over
/// kDriveBlendSeconds.
GameObject& BuildDriveCamera();
/// Makes the truck's follow rig (from vehicles::BuildVehicleCamera) a view of the brain.
void UseRigAsView(GameObject& rig);
/// Makes an animal template's own camera (its AnimalCamera's object) a view of the
/// brain that keeps out of what stands between the animal and the camera; an animal
/// without one is left as it is.
void UseAnimalView(GameObject& animal);
/// Makes an intro camera a view of the brain above play.
void UseIntroAsView(GameObject& intro);

}  // namespace wh::content
