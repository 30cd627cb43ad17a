#pragma once
// Blood decals placed on a tap, with a cap on their number.
#include <vector>

#include "platform/engine.h"

namespace wh {

class BloodSplatterScript : public Component {
    WH_COMPONENT(BloodSplatterScript)
public:
    BloodSplatterScript() = default;

    /// The decal template (tagged "blood").
    Ref<GameObject> bloodPrefab;
    /// When a placement brings the count to this or more, one decal is removed (20).
    int maxAmountBloodPrefabs = 20;
    /// Where decals go and how they turn.
    Ref<GameObject> bloodPosition;
    Ref<GameObject> bloodRotation;
    /// Degrees bloodRotation turns about its up axis before each placement.
    int bloodLocalRotationYOffset = 0;
    /// The decals found at the last placement.
    std::vector<Ref<GameObject>> bloodInstances;

    /// Places one decal now (what a tap does).
    void placeBlood();

    void onUpdate() override;
};

}  // namespace wh
