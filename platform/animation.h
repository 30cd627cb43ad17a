#pragma once
// Animation: the state-machine Animator with named parameters and
// inverse-kinematics goals, and the legacy clip player (Animation).
//
// Content defines an AnimatorController in code: parameters with defaults,
// states (length, loop, events at normalised times) and transitions with
// conditions. The runtime advances every enabled Animator and Animation once
// per frame on scaled time, after the components' onUpdate. No bones are
// posed here: the state (parameters, current state, normalised time,
// transition, IK goals, clip weights) is what a renderer reads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/action_list.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/message.h"

namespace wh {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named parameter of a controller with its starting value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Starting value: the float, the int (as float), or bool/trigger (non-zero = set).
    float defaultValue = 0;
};

/// One test on a parameter; a transition needs all of its conditions to hold.
struct AnimatorCondition {
    enum class Mode {
        Greater,    ///< float or int strictly above threshold
        Less,       ///< float or int strictly below threshold
        Equals,     ///< int equal to threshold
        NotEquals,  ///< int not equal to threshold
        IsTrue,     ///< bool set, or trigger set (the trigger is consumed)
        IsFalse,    ///< bool clear
    };
    std::string parameter;
    Mode mode = Mode::IsTrue;
    float threshold = 0;

    /// Float or int parameter strictly above threshold.
    static AnimatorCondition greater(std::string name, float threshold) {
        return {std::move(name), Mode::Greater, threshold};
    }
    /// Float or int parameter strictly below threshold.
    static AnimatorCondition less(std::string name, float threshold) {
        return {std::move(name), Mode::Less, threshold};
    }
    /// Int parameter equal to value.
    static AnimatorCondition equals(std::string name, int value) {
        return {std::move(name), Mode::Equals, float(value)};
    }
    /// Int parameter different from value.
    static AnimatorCondition notEquals(std::string name, int value) {
        return {std::move(name), Mode::NotEquals, float(value)};
    }
    /// Bool (or trigger) parameter set.
    static AnimatorCondition isTrue(std::string name) { return {std::move(name), Mode::IsTrue, 0}; }
    /// Bool parameter clear.
    static AnimatorCondition isFalse(std::string name) {
        return {std::move(name), Mode::IsFalse, 0};
    }
    /// Same test as isTrue; reads better for trigger parameters.
    static AnimatorCondition trigger(std::string name) { return isTrue(std::move(name)); }
};

/// Something that happens when a state's normalised time passes a point, once per loop.
struct AnimatorEvent {
    /// Normalised time in the state, 0..1 (0 = entry, 1 = end of one cycle).
    float normalizedTime = 0;
    /// Actions run when the event fires (may be empty).
    ActionList actions;
    /// Named message sent to the animator's object when not empty (SendNamedMessage).
    std::string message;
    MessageArg argument;
};

struct AnimatorState {
    std::string name;
    /// Seconds of one cycle at speed 1 (the clip's length); 0 or less counts as 1.
    float length = 1;
    bool loop = true;
    /// Multiplier of this state's playback speed (1 = as authored).
    float speed = 1;
    std::vector<AnimatorEvent> events;
};

struct AnimatorTransition {
    /// Source state name; empty means "any state".
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the source's normalised time reaches exitTime.
    bool hasExitTime = false;
    /// Normalised time of the source state (0.9 = 90 % through a cycle; on a looping state
    /// below 1 it is tested once per cycle, as the time passes it).
    float exitTime = 1;
    /// Seconds of scaled time the blend into the target takes (0 = instant).
    float duration = 0.1f;
    /// For "any state" transitions: may it restart the state the animator is already in?
    bool canTransitionToSelf = false;
};

/// The state machine content defines for an Animator. An Animator keeps it read-only and
/// shares it with every copy of itself (a template's copies hold one controller between
/// them); the states' events are taken out and kept per Animator, since an event's
/// actions point at objects of its own copy.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// State entered first; empty means the first state added.
    std::string defaultState;

    /// Declares a float parameter with its starting value.
    AnimatorController& addFloat(std::string name, float value = 0);
    /// Declares an int parameter with its starting value.
    AnimatorController& addInt(std::string name, int value = 0);
    /// Declares a bool parameter with its starting value.
    AnimatorController& addBool(std::string name, bool value = false);
    /// Declares a trigger (starts clear).
    AnimatorController& addTrigger(std::string name);
    /// Adds a state of length seconds (looping or not).
    AnimatorController& addState(std::string name, float length = 1, bool loop = true);
    /// Adds a fully described state.
    AnimatorController& addState(AnimatorState state);
    /// Adds an event to the named state (which must have been added already).
    AnimatorController& addEvent(std::string_view state, AnimatorEvent event);
    /// Adds a transition between two named states (from empty = any state).
    AnimatorController& addTransition(AnimatorTransition transition);
    /// Shorthand: from -> to when all conditions hold, blending over duration seconds.
    AnimatorController& addTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions,
                                      float duration = 0.1f);
    /// Shorthand: any state -> to when all conditions hold.
    AnimatorController& addAnyStateTransition(std::string to,
                                              std::vector<AnimatorCondition> conditions,
                                              float duration = 0.1f);

    /// The state named name, or nullptr.
    const AnimatorState* findState(std::string_view name) const;
    /// Index of the parameter named name, or -1.
    int findParameter(std::string_view name) const;
};

/// Inverse-kinematics goals an IK pass can set.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

/// One IK goal as last set by an IK pass (world space).
struct IKGoalState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    /// 0..1: how far the limb is pulled to the goal.
    float positionWeight = 0;
    float rotationWeight = 0;
};

/// The look-at goal as last set by an IK pass (world space).
struct LookAtState {
    Vec3 position{0, 0, 0};
    /// 0..1 overall weight, then how much body, head and eyes take part.
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    float clampWeight = 0.5f;
};

/// A state machine driven by named parameters.
class Animator : public Component {
    WH_COMPONENT(Animator)
public:
    /// An animator without states; give it a controller with setController.
    Animator() = default;
    /// An animator running controller from its default state.
    explicit Animator(AnimatorController controller);

    /// Playback speed multiplier (1 normal, 0 paused).
    float speed = 1;
    /// When true, the animator may run its state machine on fewer frames the farther its
    /// object stands from the main camera, with the time carried over and every event still
    /// fired (the many animals of a level); false runs it every frame (panels, the hunter).
    bool distanceRates = false;
    /// When true, each frame after the state machine advances, every component of this
    /// object gets onAnimatorIK(0) and may set IK goals. Goal and look-at weights drop to
    /// 0 at the start of each pass, so a limb is pinned only while some hook pins it.
    bool ikPass = false;

    /// Replaces the controller: parameters return to their defaults and the default
    /// state starts from time 0. Its states' events become this animator's own (events()).
    void setController(AnimatorController controller);
    /// The controller in use, shared by every copy of this animator; its states carry no
    /// events (they are per animator: events()).
    const AnimatorController& controller() const;
    /// True when this animator and other run one shared controller (copies of one
    /// template's animator do).
    bool sharesControllerWith(const Animator& other) const;
    /// Adds an event to the named state of this animator alone; a copy made later carries
    /// it too, its actions re-pointed at the copy. An unknown state logs one warning.
    void addEvent(std::string_view state, AnimatorEvent event);
    /// This animator's events of the named state, in the order added (empty for none).
    const std::vector<AnimatorEvent>& events(std::string_view state) const;

    /// Sets a float parameter; an unknown name (or one of another type) logs one warning
    /// per name and is otherwise ignored.
    void setFloat(std::string_view name, float value);
    /// Sets an int parameter (warns once per unknown name).
    void setInteger(std::string_view name, int value);
    /// Sets a bool parameter (warns once per unknown name).
    void setBool(std::string_view name, bool value);
    /// Sets a trigger: it stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::string_view name);
    /// Clears a trigger that no transition consumed yet.
    void resetTrigger(std::string_view name);
    /// Current values; an unknown name logs as above and reads 0/false.
    float getFloat(std::string_view name) const;
    /// Current int value (0 for an unknown name).
    int getInteger(std::string_view name) const;
    /// Current bool value (false for an unknown name).
    bool getBool(std::string_view name) const;
    /// True while the trigger is set and not yet consumed.
    bool getTrigger(std::string_view name) const;
    /// True when the controller declares a parameter of that name (any type).
    bool hasParameter(std::string_view name) const;
    /// Index of the named parameter in controller().parameters, or -1: resolve a name once,
    /// then set and read it by index without any lookup.
    int parameterIndex(std::string_view name) const { return controller().findParameter(name); }
    /// Sets the float parameter at index (from parameterIndex); a bad index or one of another
    /// type warns once and is otherwise ignored.
    void setFloat(int index, float value);
    /// Sets the int parameter at index (warns once on a bad index).
    void setInteger(int index, int value);
    /// Sets the bool parameter at index (warns once on a bad index).
    void setBool(int index, bool value);
    /// Sets the trigger at index (warns once on a bad index).
    void setTrigger(int index);
    /// The float parameter at index (0 for a bad index).
    float getFloat(int index) const;
    /// Value of controller().parameters[index] without any warning (bool/trigger: 0 or 1);
    /// 0 for an index out of range. For renderers and dumps that walk every parameter.
    float parameterValue(int index) const;

    /// Jumps to the named state at normalizedTime (0 = its start), ending any transition.
    /// An unknown state logs one warning per name.
    void play(std::string_view state, float normalizedTime = 0);
    /// Blends from the current state into the named one over seconds of scaled time.
    void crossFade(std::string_view state, float seconds);

    /// Name of the state playing (the source while a transition runs); empty with no states.
    const std::string& currentStateName() const;
    /// True when the current state is named name.
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    /// Normalised time of the current state: cycles done plus the fraction of this one
    /// (2.25 = a quarter into the third loop); a non-looping state keeps counting past 1.
    float normalizedTime() const { return current_.time; }
    /// True while blending into another state.
    bool isInTransition() const { return next_.state >= 0; }
    /// Target state of the running transition, empty otherwise.
    const std::string& nextStateName() const;
    /// Normalised time of the transition's target state (0 when none).
    float nextNormalizedTime() const { return isInTransition() ? next_.time : 0; }
    /// 0..1 through the running transition (0 when none).
    float transitionProgress() const;

    /// World position of a limb goal, for this frame's IK pass.
    void setIKPosition(AvatarIKGoal goal, Vec3 worldPosition);
    /// World rotation of a limb goal, for this frame's IK pass.
    void setIKRotation(AvatarIKGoal goal, Quat worldRotation);
    /// weight 0..1 (clamped).
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    /// weight 0..1 (clamped).
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    /// The goal's position as last set.
    Vec3 getIKPosition(AvatarIKGoal goal) const { return ikGoal(goal).position; }
    /// The goal's rotation as last set.
    Quat getIKRotation(AvatarIKGoal goal) const { return ikGoal(goal).rotation; }
    /// The goal as the last IK pass left it.
    const IKGoalState& ikGoal(AvatarIKGoal goal) const { return ik_[int(goal)]; }
    /// World point the head (and body, eyes) turn towards during the IK pass.
    void setLookAtPosition(Vec3 worldPosition);
    /// weight 0..1 overall; body/head/eyes share; clamp 0..1 limits the turn.
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    /// The look-at goal as the last IK pass left it.
    const LookAtState& lookAt() const { return lookAt_; }

    /// Advances the state machine by seconds of scaled time (times speed).
    void advance(float seconds);
    /// Takes seconds of scaled time and runs the state machine on one call in every
    /// `every` (1 = each call; 1..64 used, others clamped) with all the time taken since
    /// its last run, so a far animator loses no time, only steps. The runtime calls it
    /// once per frame. Returns true when the machine ran on this call.
    bool advanceEvery(float seconds, int every);
    /// Seconds of scaled time taken by advanceEvery, or held by the frame pass for a far
    /// animator, and not run yet (0 at full rate).
    float pendingSeconds() const;

    void onEnable() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    struct Playing {
        int state = -1;
        float time = 0;  // normalised, cycles included
    };
    void start();
    int parameterFor(std::string_view name, AnimatorParameterType type, const char* call) const;
    int parameterAt(int index, AnimatorParameterType type, const char* call) const;
    void warnOnce(const std::string& key, const std::string& text) const;
    bool conditionsHold(const AnimatorTransition& t, std::uint32_t first) const;
    bool exitTimeReached(const AnimatorTransition& t, float before, float after) const;
    void consumeTriggers(const AnimatorTransition& t, std::uint32_t first);
    void step(Playing& p, float seconds, bool withEvents);
    void fireEvents(int state, float before, float after);
    int stateIndex(std::string_view name) const;
    void beginTransition(int target, float duration);

    // The read-only part every copy shares: the controller without its events, and its
    // names resolved to indices once.
    struct Shared;
    std::shared_ptr<const Shared> shared_;
    // This animator's own events, by state index (sorted, states with events only).
    struct StateEvents {
        int state = -1;
        std::vector<AnimatorEvent> events;
    };
    std::vector<StateEvents> events_;
    const std::vector<AnimatorEvent>* eventsAt(int state) const;
    void adopt(AnimatorController controller);
    std::vector<float> values_;  // one per controller parameter
    Playing current_;
    Playing next_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool started_ = false;
    // Bumped by play, crossFade and setController so advance notices a jump made by an event.
    std::uint32_t epoch_ = 0;
    // advanceEvery: time taken and not yet run, and calls since the last run. Kept beside
    // the state above: a run reads them together, the IK goals below only with an IK pass.
    float pending_ = 0;
    int sinceRun_ = 0;
    IKGoalState ik_[4];
    LookAtState lookAt_;
    mutable std::vector<std::string> warned_;
    // Where the animation service lists this animator, so adding and removing one costs
    // the same however many there are (checked against the handle: a copy's is stale).
    friend class AnimationSystem;
    std::size_t serviceSlot_ = std::size_t(-1);
};

/// How a legacy clip behaves at its end.
enum class WrapMode {
    Once,          ///< stops at the end
    Loop,          ///< starts over
    PingPong,      ///< plays back and forth
    ClampForever,  ///< holds the last frame and counts as playing
};

/// A clip known to an Animation and its playback state.
struct AnimationClipState {
    std::string name;
    /// Seconds of one cycle at speed 1.
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    /// Playback speed multiplier.
    float speed = 1;
    /// Seconds played since the clip (re)started, unwrapped.
    float time = 0;
    /// 0..1 blend weight.
    float weight = 0;
    /// True while the clip plays (a fading-out clip still plays until its weight is 0).
    bool enabled = false;
    /// Position in the cycle, 0..1, after wrapping.
    float normalizedTime() const;
};

/// The legacy clip player: named clips, play, cross-fade and queued play.
class Animation : public Component {
    WH_COMPONENT(Animation)
public:
    /// A clip player without clips; add them with addClip.
    Animation() = default;

    /// Clip started when the component is first enabled if playAutomatically (empty = none).
    std::string defaultClip;
    bool playAutomatically = true;

    /// Adds (or replaces the settings of) a clip of length seconds.
    Animation& addClip(std::string name, float length, WrapMode wrap = WrapMode::Once);
    /// Starts name from its beginning at full weight and stops every other clip. Returns
    /// false (one warning per name) when there is no such clip.
    bool play(std::string_view name);
    /// Fades name in to weight 1 and every other clip out over fadeSeconds of scaled time;
    /// name restarts unless it is already playing.
    bool crossFade(std::string_view name, float fadeSeconds = 0.3f);
    /// Plays name once every clip playing now has finished (at once if none plays).
    bool playQueued(std::string_view name);
    /// Stops every clip and forgets the queue.
    void stop();
    /// Stops one clip.
    void stop(std::string_view name);
    /// True while the named clip plays.
    bool isPlaying(std::string_view name) const;
    /// True while any clip plays.
    bool isPlaying() const;
    /// The named clip's state, or nullptr.
    const AnimationClipState* clip(std::string_view name) const;
    /// Every clip, in the order added.
    const std::vector<AnimationClipState>& clips() const { return clips_; }

    /// Advances playback, fades and the queue by seconds of scaled time.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    struct Fade {
        int clip;
        float from, to, elapsed, duration;
    };
    int indexOf(std::string_view name, const char* call) const;
    void restart(AnimationClipState& c);

    std::vector<AnimationClipState> clips_;
    std::vector<Fade> fades_;
    std::vector<int> queue_;
    bool autoPlayed_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace wh
