#pragma once
// A procedural head look: after the frame's animation, the head bone turns
// towards a target object or point, never further than maxAngle from where the
// body would hold it, and blended by weight.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace wh {

class GameObject;

class HeadLookTarget : public Component {
    WH_COMPONENT(HeadLookTarget)
public:
    HeadLookTarget() = default;

    /// The bone that turns; empty means this component's own object.
    Ref<GameObject> headBone;
    /// The object looked at; when empty (or destroyed) targetPoint is used if usePoint.
    Ref<GameObject> target;
    /// World point looked at when there is no target object and usePoint is set.
    Vec3 targetPoint{0, 0, 0};
    bool usePoint = false;
    /// 0..1 share of the look (0 = the head keeps its rest pose).
    float weight = 1;
    /// Largest angle in degrees the head turns away from its rest direction (usual 60..90).
    float maxAngle = 70;
    /// Degrees per second the head may turn (0 = at once).
    float turnSpeed = 0;

    /// Looks at an object from now on.
    void setTarget(Ref<GameObject> object) { target = std::move(object); }
    /// Looks at a world point from now on (forgets the target object).
    void setTargetPoint(Vec3 worldPoint);
    /// True when there is something to look at.
    bool hasTarget() const;

    void onStart() override;
    void onLateUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    // The head's local rotation when the look began: the pose it turns away from.
    Quat restLocal_{1, 0, 0, 0};
    bool haveRest_ = false;
    HandleId restBone_ = 0;
};

}  // namespace wh
