// The Animator's state machine.
//
// Time is kept per playing state as normalised time with cycles included
// (2.25 = a quarter into the third loop), so "once per loop" questions become
// "which integers k put a point at p + k inside this frame's half-open step
// [before, after)". Each frame: the current state (and the target of a running
// transition) advance and fire their events; then, unless a transition is
// running, the first transition whose conditions and exit time hold starts and
// consumes the triggers it tested. "Any state" transitions are tested first.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "runtime/animation/AnimationSystem.h"
#include "runtime/core/Application.h"

namespace wh {
namespace {
const std::string kNoName;

const char* typeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Bools and triggers are both on/off switches; a bool call on a trigger (or the other
// way round) is what content means, so only numeric/switch mismatches are refused.
bool compatible(AnimatorParameterType declared, AnimatorParameterType asked) {
    auto isSwitch = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    return declared == asked || (isSwitch(declared) && isSwitch(asked));
}

std::string pathOf(const Component& c) {
    return c.handle() ? c.gameObject().path() : std::string("(unattached)");
}

float cycleLength(const AnimatorState& s) {
    return s.length > 0 ? s.length : 1.0f;
}
}  // namespace

// ---- controller ----

AnimatorController& AnimatorController::addFloat(std::string name, float value) {
    parameters.push_back({std::move(name), AnimatorParameterType::Float, value});
    return *this;
}
AnimatorController& AnimatorController::addInt(std::string name, int value) {
    parameters.push_back({std::move(name), AnimatorParameterType::Int, float(value)});
    return *this;
}
AnimatorController& AnimatorController::addBool(std::string name, bool value) {
    parameters.push_back({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
    return *this;
}
AnimatorController& AnimatorController::addTrigger(std::string name) {
    parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
    return *this;
}
AnimatorController& AnimatorController::addState(std::string name, float length, bool loop) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return addState(std::move(s));
}
AnimatorController& AnimatorController::addState(AnimatorState state) {
    states.push_back(std::move(state));
    return *this;
}
AnimatorController& AnimatorController::addEvent(std::string_view state, AnimatorEvent event) {
    for (AnimatorState& s : states) {
        if (s.name == state) {
            s.events.push_back(std::move(event));
            return *this;
        }
    }
    Log::warning("AnimatorController: event added to unknown state \"" + std::string(state) + "\"");
    return *this;
}
AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}
AnimatorController& AnimatorController::addTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float duration) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return addTransition(std::move(t));
}
AnimatorController& AnimatorController::addAnyStateTransition(
    std::string to, std::vector<AnimatorCondition> conditions, float duration) {
    return addTransition({}, std::move(to), std::move(conditions), duration);
}

const AnimatorState* AnimatorController::findState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// ---- animator ----

Animator::Animator(AnimatorController controller) : controller_(std::move(controller)) {
    start();
}

void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    start();
}

void Animator::start() {
    values_.clear();
    for (const AnimatorParameter& p : controller_.parameters)
        values_.push_back(p.defaultValue);
    int first = controller_.states.empty() ? -1 : 0;
    if (!controller_.defaultState.empty()) {
        int named = stateIndex(controller_.defaultState);
        if (named < 0)
            Log::warning("AnimatorController: default state \"" + controller_.defaultState +
                         "\" does not exist; starting in the first state");
        else
            first = named;
    }
    current_ = {first, 0};
    next_ = {};
    transitionElapsed_ = transitionDuration_ = 0;
    started_ = true;
    ++epoch_;
    resolve();
}

void Animator::resolve() {
    resolved_.clear();
    conditionParameters_.clear();
    resolved_.reserve(controller_.transitions.size());
    for (const AnimatorTransition& t : controller_.transitions) {
        ResolvedTransition r;
        // An unknown source state never matches: from stays -2.
        r.from = t.from.empty() ? -1 : stateIndex(t.from);
        if (!t.from.empty() && r.from < 0) r.from = -2;
        r.to = stateIndex(t.to);
        r.firstCondition = std::uint32_t(conditionParameters_.size());
        for (const AnimatorCondition& c : t.conditions)
            conditionParameters_.push_back(controller_.findParameter(c.parameter));
        resolved_.push_back(r);
    }
}

void Animator::onEnable() {
    AnimationSystem::get().add(*this);
}

void Animator::onDisable() {
    if (AnimationSystem* s = AnimationSystem::find()) s->remove(*this);
}

void Animator::warnOnce(const std::string& key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::warning(text);
}

int Animator::parameterFor(std::string_view name, AnimatorParameterType type,
                           const char* call) const {
    int i = controller_.findParameter(name);
    if (i >= 0 && compatible(controller_.parameters[i].type, type)) return i;
    // The object's path is only built for the warning.
    std::string where = pathOf(*this);
    if (i < 0) {
        warnOnce(std::string(name), where + ": Animator." + call + ": parameter \"" +
                                        std::string(name) + "\" does not exist");
        return -1;
    }
    {
        warnOnce(std::string(name),
                 where + ": Animator." + call + ": parameter \"" + std::string(name) + "\" is a " +
                     typeWord(controller_.parameters[i].type) + ", not a " + typeWord(type));
        return -1;
    }
    return i;
}

int Animator::parameterAt(int index, AnimatorParameterType type, const char* call) const {
    if (index >= 0 && index < int(controller_.parameters.size()) &&
        compatible(controller_.parameters[std::size_t(index)].type, type))
        return index;
    const std::string key = std::string("#").append(std::to_string(index));
    warnOnce(key, pathOf(*this) + ": Animator." + call + ": parameter index " +
                      std::to_string(index) + " is not a " + typeWord(type) + " parameter");
    return -1;
}

void Animator::setFloat(int index, float value) {
    if (int i = parameterAt(index, AnimatorParameterType::Float, "setFloat"); i >= 0)
        values_[std::size_t(i)] = value;
}
void Animator::setInteger(int index, int value) {
    if (int i = parameterAt(index, AnimatorParameterType::Int, "setInteger"); i >= 0)
        values_[std::size_t(i)] = float(value);
}
void Animator::setBool(int index, bool value) {
    if (int i = parameterAt(index, AnimatorParameterType::Bool, "setBool"); i >= 0)
        values_[std::size_t(i)] = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(int index) {
    if (int i = parameterAt(index, AnimatorParameterType::Trigger, "setTrigger"); i >= 0)
        values_[std::size_t(i)] = 1;
}
float Animator::getFloat(int index) const {
    int i = parameterAt(index, AnimatorParameterType::Float, "getFloat");
    return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameterFor(name, AnimatorParameterType::Float, "setFloat"); i >= 0)
        values_[i] = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameterFor(name, AnimatorParameterType::Int, "setInteger"); i >= 0)
        values_[i] = float(value);
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameterFor(name, AnimatorParameterType::Bool, "setBool"); i >= 0)
        values_[i] = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    if (int i = parameterFor(name, AnimatorParameterType::Trigger, "setTrigger"); i >= 0)
        values_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameterFor(name, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0)
        values_[i] = 0;
}
float Animator::getFloat(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Float, "getFloat");
    return i >= 0 ? values_[i] : 0.0f;
}
int Animator::getInteger(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Int, "getInteger");
    return i >= 0 ? int(std::lround(values_[i])) : 0;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Bool, "getBool");
    return i >= 0 && values_[i] != 0;
}
bool Animator::getTrigger(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Trigger, "getTrigger");
    return i >= 0 && values_[i] != 0;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_.findParameter(name) >= 0;
}

float Animator::parameterValue(int index) const {
    return index >= 0 && index < int(values_.size()) ? values_[index] : 0.0f;
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == name) return int(i);
    return -1;
}

void Animator::play(std::string_view state, float normalizedTime) {
    int i = stateIndex(state);
    if (i < 0) {
        std::string where = pathOf(*this);
        warnOnce("state:" + std::string(state),
                 where + ": Animator.play: state \"" + std::string(state) + "\" does not exist");
        return;
    }
    current_ = {i, std::max(0.0f, normalizedTime)};
    next_ = {};
    transitionElapsed_ = transitionDuration_ = 0;
    ++epoch_;
}

void Animator::crossFade(std::string_view state, float seconds) {
    if (seconds <= 0) return play(state);
    int i = stateIndex(state);
    if (i < 0) {
        std::string where = pathOf(*this);
        warnOnce("state:" + std::string(state), where + ": Animator.crossFade: state \"" +
                                                    std::string(state) + "\" does not exist");
        return;
    }
    if (current_.state < 0) return play(state);
    beginTransition(i, seconds);
    ++epoch_;
}

const std::string& Animator::currentStateName() const {
    return current_.state >= 0 ? controller_.states[current_.state].name : kNoName;
}

const std::string& Animator::nextStateName() const {
    return next_.state >= 0 ? controller_.states[next_.state].name : kNoName;
}

float Animator::transitionProgress() const {
    if (!isInTransition() || transitionDuration_ <= 0) return 0;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

void Animator::beginTransition(int target, float duration) {
    if (duration <= 0) {
        current_ = {target, 0};
        next_ = {};
        transitionElapsed_ = transitionDuration_ = 0;
        return;
    }
    next_ = {target, 0};
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
}

bool Animator::conditionsHold(const AnimatorTransition& t, std::uint32_t first) const {
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        int i = conditionParameters_[first + k];
        if (i < 0) {
            std::string where = pathOf(*this);
            warnOnce(c.parameter, where + ": Animator transition tests unknown parameter \"" +
                                      c.parameter + "\"");
            return false;
        }
        float v = values_[i];
        bool isInt = controller_.parameters[i].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = isInt ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEquals:
                ok = isInt ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
                break;
            case AnimatorCondition::Mode::IsTrue:
                ok = v != 0;
                break;
            case AnimatorCondition::Mode::IsFalse:
                ok = v == 0;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, float before, float after) const {
    const AnimatorState& s = controller_.states[current_.state];
    if (s.loop && t.exitTime < 1) {
        // Once per cycle, in the step where the time passes exitTime.
        return after >= t.exitTime &&
               std::floor(after - t.exitTime) != std::floor(before - t.exitTime);
    }
    return after >= t.exitTime;
}

void Animator::consumeTriggers(const AnimatorTransition& t, std::uint32_t first) {
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        int i = conditionParameters_[first + k];
        if (i >= 0 && controller_.parameters[i].type == AnimatorParameterType::Trigger)
            values_[i] = 0;
    }
}

void Animator::fireEvents(const AnimatorState& s, float before, float after) {
    if (s.events.empty() || after <= before) return;
    // Fired events run content code that may replace the controller; work on a copy.
    std::vector<AnimatorEvent> due;
    for (const AnimatorEvent& e : s.events) {
        float at = std::clamp(e.normalizedTime, 0.0f, 1.0f);
        int times = 0;
        if (s.loop) {
            // Integers k with before <= at + k < after; a huge step fires a few, not all.
            double first = std::ceil(double(before) - at);
            double last = std::ceil(double(after) - at) - 1;
            times = int(std::clamp(last - first + 1, 0.0, 4.0));
        } else {
            times = (before <= at && at < after) ? 1 : 0;
        }
        for (int k = 0; k < times; ++k)
            due.push_back(e);
    }
    if (due.empty()) return;
    Application& app = Application::current();
    for (const AnimatorEvent& e : due) {
        app.guarded(*this, "animationEvent", [&] {
            e.actions.invoke();
            if (!e.message.empty()) SendNamedMessage(gameObject(), e.message, e.argument);
        });
    }
}

void Animator::step(Playing& p, float seconds, bool withEvents) {
    const AnimatorState& s = controller_.states[p.state];
    float before = p.time;
    p.time += seconds * s.speed / cycleLength(s);
    if (withEvents) fireEvents(controller_.states[p.state], before, p.time);
}

void Animator::advance(float seconds) {
    if (ikPass) {
        // Goals are set afresh by each IK pass; a limb nobody pins this frame goes free.
        for (IKGoalState& g : ik_)
            g.positionWeight = g.rotationWeight = 0;
        lookAt_.weight = 0;
    }
    if (current_.state < 0) return;
    float dt = std::max(0.0f, seconds * speed);
    const std::uint32_t epoch = epoch_;
    const float before = current_.time;

    step(current_, dt, true);
    if (epoch != epoch_) return;  // an event jumped to another state
    if (isInTransition()) {
        step(next_, dt, true);
        if (epoch != epoch_) return;
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            next_ = {};
            transitionElapsed_ = transitionDuration_ = 0;
        }
        return;
    }

    const float after = current_.time;
    auto tryOne = [&](const AnimatorTransition& t, const ResolvedTransition& r, bool anyState) {
        int target = r.to;
        if (target < 0) {
            std::string where = pathOf(*this);
            warnOnce("state:" + t.to,
                     where + ": Animator transition to unknown state \"" + t.to + "\"");
            return false;
        }
        if (anyState && target == current_.state && !t.canTransitionToSelf) return false;
        if (!conditionsHold(t, r.firstCondition)) return false;
        if (t.hasExitTime && !exitTimeReached(t, before, after)) return false;
        consumeTriggers(t, r.firstCondition);
        beginTransition(target, t.duration);
        return true;
    };
    const auto& all = controller_.transitions;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (resolved_[i].from == -1 && tryOne(all[i], resolved_[i], true)) return;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (resolved_[i].from == current_.state && tryOne(all[i], resolved_[i], false)) return;
}

void Animator::setIKPosition(AvatarIKGoal goal, Vec3 worldPosition) {
    ik_[int(goal)].position = worldPosition;
}
void Animator::setIKRotation(AvatarIKGoal goal, Quat worldRotation) {
    ik_[int(goal)].rotation = worldRotation;
}
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[int(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[int(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setLookAtPosition(Vec3 worldPosition) {
    lookAt_.position = worldPosition;
}
void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    lookAt_.weight = std::clamp(weight, 0.0f, 1.0f);
    lookAt_.bodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAt_.headWeight = std::clamp(headWeight, 0.0f, 1.0f);
    lookAt_.eyesWeight = std::clamp(eyesWeight, 0.0f, 1.0f);
    lookAt_.clampWeight = std::clamp(clampWeight, 0.0f, 1.0f);
}

void Animator::describe(std::vector<std::string>& lines) const {
    std::string state = "state: " + currentStateName() + " " + std::to_string(normalizedTime());
    if (isInTransition()) state += " -> " + nextStateName();
    lines.push_back(state);
    std::string params = "parameters:";
    for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
        const AnimatorParameter& p = controller_.parameters[i];
        params += " " + p.name + "=";
        if (p.type == AnimatorParameterType::Float)
            params += std::to_string(values_[i]);
        else
            params += std::to_string(std::lround(values_[i]));
    }
    lines.push_back(params);
}

}  // namespace wh
