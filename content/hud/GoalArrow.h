#pragma once
// Where to go next, over the driving and walking controls: an arrow that turns towards
// the next goal as seen from the camera, and the distance to it in metres ("125 m").
//
// The goal is picked for whatever the player moves now (the animal while its controls
// show, else the truck). For the truck, while a delivery bay waits for an animal that
// is not aboard: the nearest pickup bay (one that takes the empty truck), else the
// animal itself; otherwise the nearest active checkpoint gate for the truck's tag,
// else the nearest active parking target for that tag (the delivery bay). For the
// animal: the nearest active parking target for its tag (the trailer's loading
// target). With no goal (free roaming) the arrow and its text fade out.
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class GameManager_DinoTransport;
}

namespace wh::content::hud {

class GoalArrow : public Component {
    WH_COMPONENT(GoalArrow)
public:
    GoalArrow() = default;
    /// The level controller; empty uses its Instance.
    Ref<GameManager_DinoTransport> level;
    /// The arrow turned towards the goal (pointing up when the goal is straight ahead).
    Ref<RectTransform> arrow;
    /// The distance readout ("125 m").
    Ref<Text> distance;
    /// Fades the arrow and its text out while there is no goal (alpha 0 or 1).
    Ref<CanvasGroup> fade;

    /// The arrow's turn in degrees counter-clockwise on screen (0 up, 90 left, -90
    /// right) for a goal at to seen from from looking along viewForward; only the
    /// ground plane (x, z) counts. 0 when the direction or the view is undefined.
    static float arrowDegrees(Vec3 viewForward, Vec3 from, Vec3 to);
    /// "125 m": whole metres, rounded; "" for anything not finite or below 0; at most
    /// "99999 m".
    static std::string distanceText(float metres);
    /// The goal for player (see the note above), or nullptr; animal is the level's
    /// animal (may be nullptr).
    static GameObject* nextGoal(const GameObject& player, GameObject* animal);

    /// Turns the arrow and writes the distance after the frame's movement.
    void onLateUpdate() override;

private:
    int shownMetres_ = -1;
};

}  // namespace wh::content::hud
