#pragma once
// The small touches that scenes share: the chains that hold a truck's tail ramp, the
// ropes strung between a parking bay's posts, the sign that floats over a bay and
// turns to the camera, the burst a checkpoint throws off, and the one-time hand over
// the walking stick. Each adds objects under the given parent and wires the
// presentation components on them; none changes what it is given otherwise.
#include <string>

#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::dressing {

/// Names of the objects the helpers add, for the scenes' tests and scenarios.
inline constexpr const char* kChainLeft = "ChainLeft";
inline constexpr const char* kChainRight = "ChainRight";
inline constexpr const char* kChainEnd = "ChainEnd";
inline constexpr const char* kMarker = "Marker";
inline constexpr const char* kHandHint = "HandHint";

/// Two swaying chains on a truck template, from the top of each bed wall's rear end to
/// the far end of the tail ramp, riding with the ramp as it moves. Returns how many
/// were added (0 with a warning when the template has no ramp or walls to hang them on).
int AddRampChains(GameObject& truck);

/// Sagging ropes between consecutive posts (a closed loop through all of them, tied
/// postHeight metres above each post's origin). Returns the number of ropes.
int AddPostRopes(Transform& parent, const std::vector<Ref<GameObject>>& posts, float postHeight,
                 Color color);

/// How a floating sign turns to the camera.
enum class Facing {
    /// A flat card lying in its local x-z plane, stood up to face the camera each frame.
    FlatCard,
    /// A thin board that turns the same way as the camera.
    Board,
    /// A thin board whose face (its forward axis) points at the camera's position.
    Turning,
};

/// A coloured sign hovering height metres over parent's origin that faces the
/// camera; with sparkle, a small emitter on it keeps moving behind a pause panel
/// (real time while the game is frozen). Returns the sign's object.
GameObject& AddFloatingMarker(Transform& parent, float height, Color color, Facing facing,
                              bool sparkle);

/// Dresses a burst template (a copy is made each time a gate is passed): the copy
/// removes itself lifetime seconds after it appears, a dust puff at the gate's foot
/// clears after 0.8 s, and a pennant of the gate's colour is let go a moment later and
/// tumbles down under physics.
void DressBurst(GameObject& burst, float lifetime, Color pennant);

/// A hand over the walking stick of a control group (the child "Stick"), shown once
/// per installation for a few seconds when the group first appears. Returns the hint's
/// object, or nullptr with a warning when the group has no stick.
GameObject* AddStickHint(GameObject& controls);

}  // namespace wh::content::dressing
