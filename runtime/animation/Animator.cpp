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
// Name getters return references, so "no state" needs a string that outlives the call. Returning a
// temporary empty string would leave the caller with a dangling reference.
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
    // Reached only by a value outside the four enumerators, so a bad type still yields a printable
    // word for the warnings.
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

// Warnings may be raised on an animator that has no object yet. A zero handle is tested first, so
// gameObject() is not asked for in that case.
std::string pathOf(const Component& c) {
    return c.handle() ? c.gameObject().path() : std::string("(unattached)");
}

// step() divides by this. A state with zero, negative or NaN length counts as one second per
// cycle, so its time still moves and no division by zero can occur.
float cycleLength(const AnimatorState& s) {
    return s.length > 0 ? s.length : 1.0f;
}
}  // namespace

// ---- controller ----

AnimatorController& AnimatorController::addFloat(std::string name, float value) {
    // Every parameter type is stored as one float: ints are converted, switches are 0 or 1. Names
    // are not checked for duplicates; lookups take the first match, so a second parameter of the
    // same name can be reached only by index.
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
    // A trigger starts at 0, unset. It goes to 1 when set and back to 0 when a transition that
    // tests it starts.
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
// The state must already have been added, because the name is looked up now. An unknown name logs
// a warning and drops the event, and the call chain goes on. With duplicate names the first state
// gets it.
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
    // The order of this list is the priority: adopt() keeps it when it sorts transitions by
    // source, and advance() starts the first one that passes.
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
    // An empty source name is how a transition says "from any state"; adopt() turns it into source
    // index -1.
    return addTransition({}, std::move(to), std::move(conditions), duration);
}

// The pointer goes into the states vector, so adding a state afterwards can leave it dangling.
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

// What every copy of an animator shares: the controller as content gave it, less its
// events, with every name the frame needs turned into an index once. Transitions are
// listed per source state (any-state ones apart), so a frame tests only those that can
// leave the state it is in.
struct Animator::Shared {
    struct Transition {
        int from = -1;  // -1 any state, -2 an unknown source (never matches)
        int to = -1;
        // Where this transition's conditions begin in conditionParameters, which is one flat list
        // for all transitions. With transitions of 2, 1 and 3 conditions, the values are 0, 2 and
        // 3.
        std::uint32_t firstCondition = 0;
    };
    // Filled once by adopt(). Copies may hold the same block, so a new controller gets a new block
    // instead of an edit of this one, which would change the other animators too.
    AnimatorController controller;
    std::vector<Transition> transitions;                // parallel to controller.transitions
    std::vector<int> conditionParameters;               // -1 for an unknown name
    std::vector<std::uint32_t> anyState;                // transition indices, in order
    std::vector<std::vector<std::uint32_t>> fromState;  // per state, in order
    int firstState = -1;
};

namespace {
const AnimatorController kNoController;
const std::vector<AnimatorEvent> kNoEvents;

// Works on a bare controller because adopt() needs indices before the new block is installed, when
// stateIndex() would still search the old one.
int findState(const AnimatorController& c, std::string_view name) {
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return int(i);
    return -1;
}
}  // namespace

Animator::Animator(AnimatorController controller) {
    // adopt() must come before start(), which reads the parameter defaults and the first state
    // from the block adopt() installs.
    adopt(std::move(controller));
    start();
}

void Animator::setController(AnimatorController controller) {
    adopt(std::move(controller));
    start();
}

// Turns the names in a controller into indices. Events are taken out first, then the controller
// moves into a fresh block, each transition is resolved and filed under its source, and the block
// is installed last. It leaves the playing state alone, so start() has to follow.
void Animator::adopt(AnimatorController controller) {
    auto shared = std::make_shared<Shared>();
    // Events point at objects of one copy: they stay with this animator, so the shared
    // part holds nothing a copy must re-point.
    events_.clear();
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        std::vector<AnimatorEvent>& list = controller.states[i].events;
        if (list.empty()) continue;
        // States are visited in rising index, so events_ ends up sorted by state. addEvent()
        // relies on that order for its binary search.
        events_.push_back({int(i), std::move(list)});
        // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly
        // to keep events out of the shared controller.
        list.clear();
    }
    shared->controller = std::move(controller);
    // Taken after the move, so the indices and lookups below refer to the controller in its final
    // place.
    const AnimatorController& c = shared->controller;
    shared->fromState.resize(c.states.size());
    shared->transitions.reserve(c.transitions.size());
    for (std::size_t k = 0; k < c.transitions.size(); ++k) {
        const AnimatorTransition& t = c.transitions[k];
        Shared::Transition r;
        r.from = t.from.empty() ? -1 : findState(c, t.from);
        // A failed lookup gives -1, which here means "any state". Without the change to -2, a
        // transition with a misspelt source could fire from everywhere; with it, the transition
        // lands in neither list and is never tested.
        if (!t.from.empty() && r.from < 0) r.from = -2;
        // An unknown target stays -1 and is not reported here. advance() warns about it the first
        // time the transition comes up for testing.
        r.to = findState(c, t.to);
        // Read before this transition's conditions are appended, so it is the index of its first
        // one.
        r.firstCondition = std::uint32_t(shared->conditionParameters.size());
        for (const AnimatorCondition& cond : t.conditions)
            shared->conditionParameters.push_back(c.findParameter(cond.parameter));
        shared->transitions.push_back(r);
        if (r.from == -1)
            shared->anyState.push_back(std::uint32_t(k));
        else if (r.from >= 0)
            shared->fromState[std::size_t(r.from)].push_back(std::uint32_t(k));
    }
    shared->firstState = c.states.empty() ? -1 : 0;
    // A default state that is named but missing falls back to index 0 with a warning. With no
    // states at all the result stays -1, and advance() then does nothing to the state machine.
    if (!c.defaultState.empty()) {
        const int named = findState(c, c.defaultState);
        if (named < 0)
            Log::warning("AnimatorController: default state \"" + c.defaultState +
                         "\" does not exist; starting in the first state");
        else
            shared->firstState = named;
    }
    shared_ = std::move(shared);
}

// The events of each state have been moved out of this controller, so the event lists seen through
// it are empty; use events() for them. An animator without a controller gives a shared empty one,
// so callers need no null test.
const AnimatorController& Animator::controller() const {
    return shared_ ? shared_->controller : kNoController;
}

// Compares the blocks, not their content: two animators built separately from equal controllers do
// not share. Two animators without a controller do not count as sharing either.
bool Animator::sharesControllerWith(const Animator& other) const {
    return shared_ && shared_ == other.shared_;
}

void Animator::addEvent(std::string_view state, AnimatorEvent event) {
    const int i = stateIndex(state);
    if (i < 0) {
        Log::warning(pathOf(*this) + ": Animator.addEvent: state \"" + std::string(state) +
                     "\" does not exist");
        return;
    }
    auto at = std::lower_bound(events_.begin(), events_.end(), i,
                               [](const StateEvents& e, int s) { return e.state < s; });
    // Inserting at the lower bound keeps events_ sorted. With entries for states 0 and 3, an event
    // for state 2 gets its new entry between them.
    if (at == events_.end() || at->state != i) at = events_.insert(at, StateEvents{i, {}});
    at->events.push_back(std::move(event));
}

// Null when the state has no events, including for state -1. The pointer holds only until events_
// next changes.
const std::vector<AnimatorEvent>* Animator::eventsAt(int state) const {
    for (const StateEvents& e : events_)
        if (e.state == state) return &e.events;
    return nullptr;
}

const std::vector<AnimatorEvent>& Animator::events(std::string_view state) const {
    const std::vector<AnimatorEvent>* list = eventsAt(stateIndex(state));
    return list ? *list : kNoEvents;
}

// Resets playback to the controller's first state and defaults. values_ is rebuilt in parameter
// order, so a parameter's index is also its value's index; the setters, getters and conditions
// depend on that.
void Animator::start() {
    values_.clear();
    for (const AnimatorParameter& p : controller().parameters)
        values_.push_back(p.defaultValue);
    current_ = {shared_ ? shared_->firstState : -1, 0};
    next_ = {};
    transitionElapsed_ = transitionDuration_ = 0;
    pending_ = 0;
    sinceRun_ = 0;
    started_ = true;
    // Tells an advance() that is still on the stack that the state it was stepping is gone.
    // Without this, an event that replaces the controller would let the old frame go on with the
    // new states.
    ++epoch_;
}

// The hash keeps the top 6 bits of the product, a number from 0 to 63: handle 1 gives 39 and
// handle 2 gives 15. That spans the largest rate advanceEvery() accepts, 64. AnimationSystem
// passes a rate of 1 and staggers by its own phase, so this count matters to callers that pass a
// larger one.
void Animator::onEnable() {
    // Far animators run on one frame in a few: spread them over those frames, so each
    // frame runs an even share rather than all of them together.
    // Handles of a herd's copies step evenly: hash them, or whole herds would share a phase.
    sinceRun_ = int((handle() * 0x9E3779B97F4A7C15ull) >> 58);
    AnimationSystem::get().add(*this);
}

void Animator::onDisable() {
    // find() and not get(), so that disabling an animator never creates the service. remove()
    // hands the time the service still carried back to pending_.
    if (AnimationSystem* s = AnimationSystem::find()) s->remove(*this);
}

void Animator::warnOnce(const std::string& key, const std::string& text) const {
    // The memory is per animator and is not cleared by a new controller. Keys share one list: bare
    // parameter names, "state:" plus a state name, and "#" plus an index.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::warning(text);
}

// Resolves a name to an index into values_, or warns and gives -1, on which setters do nothing and
// getters return a neutral value. The key is the bare name, so a missing parameter and a wrong
// type share a single warning.
int Animator::parameterFor(std::string_view name, AnimatorParameterType type,
                           const char* call) const {
    int i = controller().findParameter(name);
    if (i >= 0 && compatible(controller().parameters[i].type, type)) return i;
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
                     typeWord(controller().parameters[i].type) + ", not a " + typeWord(type));
        return -1;
    }
    return i;
}

// The index counterpart of parameterFor(): it skips the name search but still checks range and
// type, since an index kept from an earlier controller may now be out of range or mean a parameter
// of another kind.
int Animator::parameterAt(int index, AnimatorParameterType type, const char* call) const {
    if (index >= 0 && index < int(controller().parameters.size()) &&
        compatible(controller().parameters[std::size_t(index)].type, type))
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
// The trigger stays set until a transition that tests it starts, or until resetTrigger() or
// setBool() clears it. Setting it twice before that has no further effect.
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
    // Ints are held as floats, so the value is rounded to the nearest integer on the way out
    // instead of being cut off.
    return i >= 0 ? int(std::lround(values_[i])) : 0;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Bool, "getBool");
    return i >= 0 && values_[i] != 0;
}
// Reading a trigger does not consume it.
bool Animator::getTrigger(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Trigger, "getTrigger");
    return i >= 0 && values_[i] != 0;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller().findParameter(name) >= 0;
}

// Gives the raw stored number whatever the type, without a warning; an index out of range gives 0.
float Animator::parameterValue(int index) const {
    return index >= 0 && index < int(values_.size()) ? values_[index] : 0.0f;
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller().states.size(); ++i)
        if (controller().states[i].name == name) return int(i);
    return -1;
}

// Jumps at once and drops any running transition. Events between the old and new times do not
// fire, but one exactly at normalizedTime fires in the next step that moves forward, because steps
// include their start.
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
    // An event may call play() in the middle of advance(); the new epoch makes that frame stop
    // instead of testing transitions for a state it did not step.
    ++epoch_;
}

// Without a positive duration, or with no state to fade from, this becomes a plain play(). During
// a running transition the target is replaced and the current state keeps its time, while the old
// target's progress is lost.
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
    return current_.state >= 0 ? controller().states[current_.state].name : kNoName;
}

const std::string& Animator::nextStateName() const {
    return next_.state >= 0 ? controller().states[next_.state].name : kNoName;
}

// 0.1 s into a 0.4 s transition gives 0.25. The zero-duration test comes before the division.
float Animator::transitionProgress() const {
    if (!isInTransition() || transitionDuration_ <= 0) return 0;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

// Leaves the epoch alone, since advance() calls it as its own last act; crossFade() raises the
// epoch itself.
void Animator::beginTransition(int target, float duration) {
    // With no duration the target becomes current immediately at time 0, so there is never a
    // running transition of zero length.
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

// All conditions must hold, so a transition without conditions passes. The index first + k picks
// the parameter resolved by adopt(), which requires t and first to belong to the same transition.
bool Animator::conditionsHold(const AnimatorTransition& t, std::uint32_t first) const {
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        int i = shared_->conditionParameters[first + k];
        // An unknown parameter fails the whole transition, whatever the comparison mode, and is
        // warned about once.
        if (i < 0) {
            std::string where = pathOf(*this);
            warnOnce(c.parameter, where + ": Animator transition tests unknown parameter \"" +
                                      c.parameter + "\"");
            return false;
        }
        float v = values_[i];
        bool isInt = shared_->controller.parameters[i].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                // Int parameters compare as rounded integers, so a threshold of 2.4 equals a value
                // of 2. The other types need exact float equality.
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

// For a looping state with exitTime below 1 this is true only in the step that crosses the mark.
// With exitTime 0.75, a step from 0.7 to 0.8 moves the floor from -1 to 0 and passes; a step from
// 0.8 to 0.9 does not. Otherwise it stays true once the time is reached, so a late condition can
// still start the transition.
bool Animator::exitTimeReached(const AnimatorTransition& t, float before, float after) const {
    const AnimatorState& s = controller().states[current_.state];
    if (s.loop && t.exitTime < 1) {
        // Once per cycle, in the step where the time passes exitTime.
        return after >= t.exitTime &&
               std::floor(after - t.exitTime) != std::floor(before - t.exitTime);
    }
    return after >= t.exitTime;
}

// Called only when a transition is certain to start, so a trigger tested by one that failed stays
// set for others. Bools tested by the transition keep their value.
void Animator::consumeTriggers(const AnimatorTransition& t, std::uint32_t first) {
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        int i = shared_->conditionParameters[first + k];
        if (i >= 0 && shared_->controller.parameters[i].type == AnimatorParameterType::Trigger)
            values_[i] = 0;
    }
}

void Animator::fireEvents(int state, float before, float after) {
    // A paused animator or a state with negative speed does not move forward, so it fires nothing.
    if (events_.empty() || after <= before) return;
    const std::vector<AnimatorEvent>* list = eventsAt(state);
    if (!list) return;
    const AnimatorState& s = shared_->controller.states[std::size_t(state)];
    // Fired events run content code that may replace the controller; work on a copy.
    std::vector<AnimatorEvent> due;
    for (const AnimatorEvent& e : *list) {
        float at = std::clamp(e.normalizedTime, 0.0f, 1.0f);
        int times = 0;
        if (s.loop) {
            // Integers k with before <= at + k < after; a huge step fires a few, not all.
            double first = std::ceil(double(before) - at);
            // Stepping from 0.9 to 2.1 with an event at 0.5 gives first 1 and last 1, so it fires
            // once, at 1.5. With the event at 0 it gives first 1 and last 2, so it fires twice.
            // The end is left out, so the next step fires an event lying exactly on it.
            double last = std::ceil(double(after) - at) - 1;
            times = int(std::clamp(last - first + 1, 0.0, 4.0));
        } else {
            // Time runs on past 1 in a state that does not loop, so an event at 1.0 still fires,
            // once, in the step that leaves 1 behind.
            times = (before <= at && at < after) ? 1 : 0;
        }
        for (int k = 0; k < times; ++k)
            due.push_back(e);
    }
    if (due.empty()) return;
    Application& app = Application::current();
    // The order is that of the state's list, not of time within the step, and repeats of one event
    // come together.
    for (const AnimatorEvent& e : due) {
        app.guarded(*this, "animationEvent", [&] {
            e.actions.invoke();
            if (!e.message.empty()) SendNamedMessage(gameObject(), e.message, e.argument);
        });
    }
}

// The time and the event interval use values copied before content code runs, because an event may
// overwrite the Playing entry that p refers to.
void Animator::step(Playing& p, float seconds, bool withEvents) {
    const AnimatorState& s = shared_->controller.states[std::size_t(p.state)];
    float before = p.time;
    // The time is in cycles: half a second at speed 1 in a 2 s state adds 0.25. It is not wrapped,
    // which is what lets whole loops be counted.
    p.time += seconds * s.speed / cycleLength(s);
    if (withEvents) fireEvents(p.state, before, p.time);
}

// Runs one step of the state machine. It clears the IK weights, steps the current state, then
// either steps a running transition or looks for one to start. The service calls the IK hooks
// after this, so the weights they set last until the next advance.
void Animator::advance(float seconds) {
    if (ikPass) {
        // Goals are set afresh by each IK pass; a limb nobody pins this frame goes free.
        for (IKGoalState& g : ik_)
            g.positionWeight = g.rotationWeight = 0;
        lookAt_.weight = 0;
    }
    if (current_.state < 0) return;
    // A negative speed gives a step of zero, so the animator stands still and does not play
    // backwards.
    float dt = std::max(0.0f, seconds * speed);
    const std::uint32_t epoch = epoch_;
    const float before = current_.time;

    step(current_, dt, true);
    // Also taken when an event started a cross-fade: its target must not receive time that passed
    // before it began.
    if (epoch != epoch_) return;  // an event jumped to another state
    if (isInTransition()) {
        step(next_, dt, true);
        if (epoch != epoch_) return;
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            // The target keeps the time it gained during the transition, so its clip goes on
            // without a jump. Leaving transitions are first tested on the next advance.
            current_ = next_;
            next_ = {};
            transitionElapsed_ = transitionDuration_ = 0;
        }
        return;
    }

    const float after = current_.time;
    // Taken only after the events have run and the epoch has been checked, because an event may
    // have replaced the block.
    const Shared& shared = *shared_;
    auto tryOne = [&](std::uint32_t k, bool anyState) {
        const AnimatorTransition& t = shared.controller.transitions[k];
        const Shared::Transition& r = shared.transitions[k];
        int target = r.to;
        if (target < 0) {
            std::string where = pathOf(*this);
            warnOnce("state:" + t.to,
                     where + ": Animator transition to unknown state \"" + t.to + "\"");
            return false;
        }
        // Without this, an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (anyState && target == current_.state && !t.canTransitionToSelf) return false;
        if (!conditionsHold(t, r.firstCondition)) return false;
        // Checked after the conditions, with both needed in the same step. In a looping state, a
        // condition that comes true just after the mark waits for the next cycle.
        if (t.hasExitTime && !exitTimeReached(t, before, after)) return false;
        consumeTriggers(t, r.firstCondition);
        beginTransition(target, t.duration);
        return true;
    };
    // When an any-state transition and one from the current state test the same trigger, the
    // any-state one starts, consumes it and ends the search.
    for (std::uint32_t k : shared.anyState)
        if (tryOne(k, true)) return;
    for (std::uint32_t k : shared.fromState[std::size_t(current_.state)])
        if (tryOne(k, false)) return;
}

// Unrun time can lie in two places: pending_, which advanceEvery() fills and remove() adds to, and
// the service's record for frames that were sat out.
float Animator::pendingSeconds() const {
    const AnimationSystem* system = AnimationSystem::find();
    return pending_ + (system ? system->carriedSeconds(*this) : 0.0f);
}

// Collects time and runs once per "every" calls with the whole sum. With every 4 and a count of 0,
// three calls return false and the fourth advances by the time of all four.
bool Animator::advanceEvery(float seconds, int every) {
    every = std::clamp(every, 1, 64);
    // A non-finite frame time would poison the carried time for good.
    if (std::isfinite(seconds) && seconds > 0) pending_ += seconds;
    // Counts above a new, shorter band keep their phase within it.
    sinceRun_ %= every;
    if (++sinceRun_ < every) return false;
    const float dt = pending_;
    // Cleared before advance(), so that time added to pending_ while an event runs is kept for the
    // next run and not wiped.
    pending_ = 0;
    sinceRun_ = 0;
    advance(dt);
    return true;
}

// Sets only the target, which stays until changed. With ikPass on, advance() zeroes the weights
// each run, so a hook must set the weight again in each pass for the goal to count.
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

// Relies on values_ matching the parameter list index for index. Ints and switches are printed as
// whole numbers, so a set trigger reads 1.
void Animator::describe(std::vector<std::string>& lines) const {
    std::string state = "state: " + currentStateName() + " " + std::to_string(normalizedTime());
    if (isInTransition()) state += " -> " + nextStateName();
    lines.push_back(state);
    std::string params = "parameters:";
    for (std::size_t i = 0; i < controller().parameters.size(); ++i) {
        const AnimatorParameter& p = controller().parameters[i];
        params += " " + p.name + "=";
        if (p.type == AnimatorParameterType::Float)
            params += std::to_string(values_[i]);
        else
            params += std::to_string(std::lround(values_[i]));
    }
    lines.push_back(params);
}

}  // namespace wh
