#pragma once
// Simple rig poses drawn from Animator parameters, for primitive-built creatures and
// vehicles that have no bones: parts named "...Leg..." or "...Arm..." swing with
// "MoveSpeed" (or "MoveVelocity"), quicker and wider while "State" is 1 (running),
// and parts named "...Knee..." or "...Elbow..." below them bend while their leg swings
// forward; parts named "...Neck..." dip while "EatFood" is set and the animal stands
// (or an eating state plays); the animator's object lunges forward while an attacking
// state plays, flinches back while a hit state plays, and tips over once "Dead" is set
// or a dying state plays; parts named "...Door..." swing open with "OpenDoor". Only
// the drawn picture moves; Transforms are never touched.
#include "platform/render.h"

namespace wh {

class RigPoser {
public:
    /// True when some Animator exists in the current Application (posing is skipped
    /// otherwise).
    static bool active();

    /// model (the renderer's world matrix) with the poses of the animated parts above
    /// it applied; time is seconds of scaled game time (drives the leg swing).
    static Mat4 posed(const Renderer& renderer, const Mat4& model, double time);
};

}  // namespace wh
