// The head turns in world space from its rest direction (the pose its parent
// carries it in, with the local rotation it had when the look began) towards
// the target, clamped to maxAngle, then blended by weight. With nothing to look
// at, the head goes back to rest.
#include "platform/visual_extras/head_look_target.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace wh {

void HeadLookTarget::setTargetPoint(Vec3 worldPoint) {
    targetPoint = worldPoint;
    usePoint = true;
    target.reset();
}

bool HeadLookTarget::hasTarget() const {
    return bool(target) || usePoint;
}

void HeadLookTarget::onStart() {
    GameObject& bone = headBone ? *headBone : gameObject();
    restLocal_ = bone.transform().localRotation();
    restBone_ = bone.handle();
    haveRest_ = true;
}

void HeadLookTarget::onLateUpdate() {
    GameObject& bone = headBone ? *headBone : gameObject();
    Transform& head = bone.transform();
    if (!haveRest_ || restBone_ != bone.handle()) {
        restLocal_ = head.localRotation();
        restBone_ = bone.handle();
        haveRest_ = true;
    }
    const Quat parentRotation = head.parent() ? head.parent()->rotation() : kIdentity;
    const Quat rest = parentRotation * restLocal_;
    Quat goal = rest;
    if (hasTarget()) {
        Vec3 aim = (target ? target->transform().position() : targetPoint) - head.position();
        if (glm::length(aim) > 1e-4f) {
            Quat look = math::LookRotation(aim, rest * kUp);
            Quat limited = math::RotateTowards(rest, look, std::max(0.0f, maxAngle));
            goal = math::Slerp(rest, limited, std::clamp(weight, 0.0f, 1.0f));
        }
    }
    if (turnSpeed > 0)
        goal = math::RotateTowards(head.rotation(), goal, turnSpeed * Time::deltaTime());
    head.setRotation(goal);
}

void HeadLookTarget::describe(std::vector<std::string>& lines) const {
    std::string what = target ? "object " + target->name() : (usePoint ? "point" : "nothing");
    lines.push_back("head look: " + what + " weight " + std::to_string(weight));
}

}  // namespace wh
