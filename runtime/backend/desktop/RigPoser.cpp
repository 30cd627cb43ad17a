// Design: each posed part turns about its own origin. A part's pose is applied as
// W * P * W^-1 on the drawn matrix, nearest part first, with W the part's unposed
// world matrix; that equals inserting P into the transform chain at that part.
#include "runtime/backend/desktop/RigPoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "runtime/animation/AnimationSystem.h"

namespace wh {
namespace {

bool named(const std::string& name, const char* part) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(part) != std::string::npos;
}

// A parameter's value without the warning an unknown name would log.
float parameter(const Animator& a, const char* name) {
    int index = a.controller().findParameter(name);
    return index >= 0 ? a.parameterValue(index) : 0.0f;
}

bool dying(const Animator& a) {
    const std::string& state = a.currentStateName();
    return parameter(a, "Dead") != 0 || named(state, "dead") || named(state, "die") ||
           named(state, "death");
}

Mat4 about(const Transform& part, const Quat& turn, const Mat4& model) {
    Mat4 world = part.localToWorld();
    return world * glm::mat4_cast(turn) * glm::inverse(world) * model;
}

}  // namespace

bool RigPoser::active() {
    AnimationSystem* system = AnimationSystem::find();
    return system && system->animatorCount() > 0;
}

Mat4 RigPoser::posed(const Renderer& renderer, const Mat4& model, double time) {
    std::vector<const Transform*> parts;
    const Animator* animator = nullptr;
    const Transform* rigRoot = nullptr;
    for (const Transform* t = &renderer.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const Animator* a = o.getComponent<Animator>(); a && a->isActiveAndEnabled()) {
            animator = a;
            rigRoot = t;
            break;
        }
        parts.push_back(t);
    }
    if (!animator) return model;
    Mat4 out = model;
    float speed = std::max(std::abs(parameter(*animator, "MoveSpeed")),
                           std::abs(parameter(*animator, "MoveVelocity")));
    bool open = parameter(*animator, "OpenDoor") != 0;
    for (const Transform* part : parts) {
        const std::string& name = part->gameObject().name();
        if (named(name, "leg") && speed > 0) {
            // Neighbouring legs swing in opposite phase; faster walking swings wider and quicker.
            float side = part->siblingIndex() % 2 == 0 ? 1.0f : -1.0f;
            float reach = glm::radians(30.0f) * std::clamp(speed / 2.0f, 0.0f, 1.0f);
            float phase = float(2 * M_PI * std::fmod(time * (0.6 + 0.4 * speed), 1.0));
            out = about(*part, glm::angleAxis(side * reach * std::sin(phase), Vec3(1, 0, 0)), out);
        } else if (named(name, "door") && open) {
            out = about(*part, glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)), out);
        }
    }
    if (dying(*animator))
        out = about(*rigRoot, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)), out);
    return out;
}

}  // namespace wh
