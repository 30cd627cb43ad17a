#pragma once
// The waypoint container animals patrol: it sits on the parent of a set of waypoint
// objects and lists them in hierarchy order.
//
// Design note: the list is built when the manager is created and rebuilt every
// second while `once` holds (it is cleared 2 s after creation), so waypoints that
// content adds in the first frames are picked up and the list then stays fixed.
// Each rebuild drops the waypoints onto the navigation mesh (0.1 m above it) so an
// agent's destination and the follow-path distance test agree on their height.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class WaypointsManager : public Component {
    WH_COMPONENT(WaypointsManager)
public:
    WaypointsManager() = default;

    /// The most recently created manager (empty when none lives).
    static inline AppStatic<Ref<WaypointsManager>> instance{};

    /// The waypoint loop a freshly spawned animal follows: the loop under `path` itself
    /// when `sceneBased`, else the loop of a copy of `path` placed at the spawn
    /// (`position` in metres, `rotation`). Null when there is no path or no loop under it.
    static WaypointsManager* ForSpawnedAnimal(GameObject* path, bool sceneBased,
                                              const Vec3& position, const Quat& rotation);

    /// The waypoint objects, in depth-first hierarchy order (the manager's own object
    /// excluded); starts empty. Entries may have been destroyed since the last rebuild.
    std::vector<Ref<GameObject>> waypoints;
    /// True while the list is still being rebuilt (the first 2 s of scaled time).
    bool once = true;

    /// The waypoint at index, or nullptr when the index is outside the list or the
    /// object is gone.
    GameObject* waypointAt(int index) const;
    /// Rebuilds the list now from the active descendants (also what the routine does).
    void rebuild();

    void onCreate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine keepRebuilding();
    void collect(Transform& parent);
};

}  // namespace wh
