// Design: each posed part turns about its own origin. A part's pose is applied as
// W * P * W^-1 on the drawn matrix, nearest part first, with W the part's unposed
// world matrix; that equals inserting P into the transform chain at that part.
#include "runtime/backend/desktop/RigPoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
    // A blend into a dying state counts already: the fall starts with the death, not
    // after the blend.
    const std::string& next = a.nextStateName();
    return parameter(a, "Dead") != 0 || named(state, "dead") || named(state, "die") ||
           named(state, "death") || named(next, "dead") || named(next, "die") ||
           named(next, "death");
}

Mat4 about(const Transform& part, const Quat& turn, const Mat4& model) {
    Mat4 world = part.localToWorld();
    return world * glm::mat4_cast(turn) * glm::inverse(world) * model;
}

// As about, with a shift along the part's own axes (metres) after the turn.
Mat4 about(const Transform& part, const Quat& turn, Vec3 shift, const Mat4& model) {
    Mat4 world = part.localToWorld();
    return world * glm::translate(Mat4(1.0f), shift) * glm::mat4_cast(turn) * glm::inverse(world) *
           model;
}

// 0 at the start and the end of a one-shot state, 1 half-way through it.
float bump(const Animator& a) {
    float t = std::clamp(a.normalizedTime(), 0.0f, 1.0f);
    return float(std::sin(M_PI * t));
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
    // A running animal (State 1) strides quicker and wider than a walking one.
    bool running = parameter(*animator, "State") >= 1;
    const std::string& state = animator->currentStateName();
    bool grazing = named(state, "eat") || (parameter(*animator, "EatFood") != 0 && speed < 0.1f);
    // Faster walking swings wider and quicker.
    const float reach =
        glm::radians(running ? 40.0f : 30.0f) * std::clamp(speed / 2.0f, 0.0f, 1.0f);
    const double rate = (0.6 + 0.4 * speed) * (running ? 1.5 : 1.0);
    const float phase = float(2 * M_PI * std::fmod(time * rate, 1.0));
    for (const Transform* part : parts) {
        const std::string& name = part->gameObject().name();
        if ((named(name, "leg") || named(name, "arm")) && speed > 0) {
            // Neighbouring legs swing in opposite phase.
            float side = part->siblingIndex() % 2 == 0 ? 1.0f : -1.0f;
            out = about(*part, glm::angleAxis(side * reach * std::sin(phase), Vec3(1, 0, 0)), out);
        } else if ((named(name, "knee") || named(name, "elbow")) && speed > 0 && part->parent()) {
            // A knee bends only while its leg swings forward, lifting the foot clear; it
            // takes its leg's phase from the leg's place among its siblings.
            float side = part->parent()->siblingIndex() % 2 == 0 ? 1.0f : -1.0f;
            float bend = reach * 1.4f * std::max(0.0f, -side * std::cos(phase));
            out = about(*part, glm::angleAxis(bend, Vec3(1, 0, 0)), out);
        } else if (named(name, "neck") && grazing) {
            // The head goes down to the grass, turning forward and down about the neck's base.
            out = about(*part, glm::angleAxis(glm::radians(40.0f), Vec3(1, 0, 0)), out);
        } else if (named(name, "door") && open) {
            out = about(*part, glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)), out);
        }
    }
    if (dying(*animator)) {
        out = about(*rigRoot, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)), out);
    } else if (named(state, "attack")) {
        // A lunge: forward and nose down, back again by the end of the bite.
        float k = bump(*animator);
        out = about(*rigRoot, glm::angleAxis(glm::radians(10.0f * k), Vec3(1, 0, 0)),
                    Vec3(0, 0, 0.4f * k), out);
    } else if (named(state, "hit")) {
        // A flinch: rearing back from the shot.
        float k = bump(*animator);
        out = about(*rigRoot, glm::angleAxis(glm::radians(-12.0f * k), Vec3(1, 0, 0)),
                    Vec3(0, 0, -0.2f * k), out);
    }
    return out;
}

}  // namespace wh
