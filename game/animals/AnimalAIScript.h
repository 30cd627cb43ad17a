#pragma once
// The brain of every wild animal and dinosaur of the hunting levels. Once per
// physics step it holds the animal still, chases and bites a target, or roams:
// walks to a goal, pauses ("thinks") or flees, switching when its think timer runs
// out. It steers the navigation agent while that stands on the mesh and the
// character controller otherwise, and drives the animator parameters "MoveVelocity",
// "State", "Attack", "Hit" and "EatFood".
//
// Design note: modes are tested in a fixed order each step (dead, held, engaged,
// roaming). An engaged animal sets Rush, so it keeps chasing at any distance until
// its target is destroyed or replaced. The target search reads only the rifle kit's
// cached per-tag lists; it runs every step for every searching animal, so it walks
// the lists from the end and stops at the first qualifying object, which is the one
// a full forward pass would have left in Target (the last one wins). Everything the
// step touches is cached at start: no allocation and no scene search per step.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"

namespace wh {

class WaypointsManager;
class Hit_Body;
class NavMeshAgent;
class CharacterController;
class Collider;
class AudioSource;
class MinimapIcon;
class Outline;

/// Which distance band something stands in from the hunter (physics steps per thought: 1,
/// 4 or 16, as AnimalAIScript::thinkEveryAt), kept between reads of its place: the place is
/// read again only when the hunter, or the thing at the speed it may move by itself, may
/// have crossed a band's edge since the last read. Something set down elsewhere by other
/// code takes its new band at the next read (an animal reads it after every thought).
class ThinkBand {
public:
    ThinkBand() = default;
    /// A copy keeps the drift only: a copied object may be set down anywhere.
    ThinkBand(const ThinkBand& other) : drift(other.drift) {}
    ThinkBand& operator=(const ThinkBand& other) {
        drift = other.drift;
        kept_ = false;
        return *this;
    }
    /// Physics steps per thought this step for the object of self (its place read only
    /// when needed). Call once per physics step.
    int every(const Component& self);
    /// Metres per second the thing may move by itself between two reads (usually 30).
    float drift = 30.0f;
    /// Drops the kept band: the next call reads the place.
    void forget() { kept_ = false; }
    /// Reads the place now (after a move, while it is at hand).
    void read(const Component& self);
    /// Lets self sit out the physics steps before its next due one (the next step at which
    /// stepsRun + phase is a multiple of the band's steps per thought; call right after
    /// every or read in the same step): all of them beyond kFarthestThinkDistance; in the far band
    /// only as many as keep a hunter coming near noticed within a step (the hunter moving up to
    /// kHunterStepReach a step; a longer move wakes every resting thinker, see
    /// watchHunter). Near the hunter, none. Returns the steps it sits out (0..63).
    int rest(Component& self, std::uint32_t stepsRun, std::uint32_t phase);
    /// Physics steps since the last call, this one included: 1 on the first, and never more
    /// than the steps the last rest sat out plus one (time spent switched off is not thought
    /// over). Call once at the top of each physics-step hook.
    int stepsSinceCall();
    /// Most metres the hunter may move in one physics step without waking every resting
    /// thinker (50 m/s: faster than anyone runs).
    static constexpr float kHunterStepReach = 1.0f;
    /// Called once per physics step by the level controller with its hunter (or nullptr):
    /// when the hunter jumped farther than kHunterStepReach since the last step, or another
    /// hunter came or went, every resting thinker is called again from this step on.
    static void watchHunter(const GameObject* hunter);

private:
    void measure(const GameObject& hunter, Vec3 hunterAt, Vec3 at);
    Vec3 hunterAt_{0, 0, 0};
    HandleId hunter_ = 0;
    // Metres from the last read distance to the nearest band edge.
    float slack_ = 0.0f;
    // The physics step of the last read, and the hunter's metres from where it stood then
    // as the last call of every saw them.
    std::uint64_t readStep_ = 0;
    float moved_ = 0.0f;
    int every_ = 1;
    bool kept_ = false;
    // On the list of thinkers a hunter's jump wakes (once per object).
    bool listed_ = false;
    // The physics step of the last call, and the steps sat out after it.
    std::uint64_t lastCall_ = 0;
    int restAsked_ = 0;
};

class AnimalAIScript : public Component {
    WH_COMPONENT(AnimalAIScript)
    // What every physics step reads comes first, beside the component's own flags: most
    // animals do not think on a given step, and that test should cost one memory line.
public:
    /// Set by the damage component when the animal dies; stops all thinking.
    bool isDead = false;
    /// False until 2 s after start; nothing happens before.
    bool InitAnimal = false;
    /// Which step of a far band this animal thinks on (0..15): far animals that started
    /// together think on different steps, so no one step carries them all. Set at start
    /// from the animal's handle.
    int thinkPhase = 0;

private:
    // Physics steps since the last thought, this one included.
    int farSkipped_ = 0;
    // Physics steps run since the start wait ended.
    std::uint32_t stepCount_ = 0;
    int triggerEvery_ = 1;
    ThinkBand band_;

public:
    AnimalAIScript();
    AnimalAIScript(const AnimalAIScript& other);

    // ---- tuning (object data; spawners copy the spawn point's AnimalBehaviour) ----
    /// Metres per second while walking without a target (usually 1..5).
    float WalkSpeed = 3.0f;
    /// Metres per second while fleeing and while chasing a target (usually 3..12).
    float Speed = 3.0f;
    /// Steering blend rate while fleeing or chasing: each step the steering direction
    /// moves clamp01(step time × Slip) of the way to the wanted direction (usually 1..20).
    float Slip = 10.0f;
    /// Multiplier of the 90 m/s² fall acceleration (usually 1).
    float GravityMult = 1.0f;
    /// Half-width in metres of the free patrol square around the world origin.
    float PatolDistance = 200.0f;
    /// Bounds, seconds of scaled time, of the random pause between two decisions.
    float AiDelayMin = 1.0f;
    float AiDelayMax = 10.0f;
    /// Object tags the animal hunts, in search order.
    std::vector<std::string> TargetTag{"Player", "Nonaggressive"};
    /// A tagged object closer than this (strictly), metres, becomes the target.
    float DetectDistance = 30.0f;
    /// At or within this distance of the target, metres, the animal bites instead of chasing.
    float AttackDistance = 10.0f;
    /// Seconds of scaled time that must pass (strictly) between two bites.
    float AttackDelay = 0.5f;
    /// Extra reach of the downward ground ray, metres.
    float DistanceToGround = 0.1f;
    /// The search accepts objects at any distance; also set when the animal engages.
    bool Rush = false;
    /// When set the animal never searches for targets by itself.
    bool DoNotAttackAnyOne = true;
    /// The animal stays where it is, idle.
    bool StandStillAndIdle = false;
    /// Movement without a target uses the waypoint container.
    bool useWaypointSystem = false;
    /// With useWaypointSystem: walk the waypoints in order instead of random ones.
    bool FollowWaypointSystem = false;
    /// Every decision is flee.
    bool RunAwayWithWaypoints = false;
    /// In follow-path mode walk back and forth (ping-pong) instead of looping.
    bool ReverseFromLastIndex = false;
    /// The player is the target from the start.
    bool LeaveEveryThingAndAttack = false;
    /// Start in the eating animation ("EatFood" set at start).
    bool EatingFood = false;
    /// The animal counts as a mission target.
    bool IsTarget = false;
    /// Species name read at death ("Gazelle", "Tiger", ...); empty by default.
    std::string Animal_Name;
    /// The animal's waypoint container (optional).
    Ref<WaypointsManager> WaypointSystem;
    /// Scene-configured callbacks, fired once at the first chase step.
    ActionList CallOrvaneEvent;
    /// The animation state machine; when unset at start, the one on this object.
    Ref<Animator> animator;
    /// The animal's outline highlight, switched by spawners and mission logic (optional).
    Ref<Outline> outlineFillShare;
    /// Copied from the spawn record; nothing here reads them.
    bool AggressiveAnimal = false;
    std::uint32_t TargetLayer = 0;

    /// Beyond this many metres from the hunter an animal thinks once every kFarThinkEvery
    /// physics steps, with the skipped time folded into that step.
    static constexpr float kFarThinkDistance = 150.0f;
    /// Physics steps per thought of a far animal.
    static constexpr int kFarThinkEvery = 4;
    /// Beyond this many metres from the hunter an animal thinks once every
    /// kFarthestThinkEvery physics steps, the skipped time folded in as above.
    static constexpr float kFarthestThinkDistance = 400.0f;
    /// Physics steps per thought of an animal beyond kFarthestThinkDistance.
    static constexpr int kFarthestThinkEvery = 16;
    /// Physics steps per thought for something standing at position (metres, world): 1
    /// within kFarThinkDistance of the hunter (or with no hunter), kFarThinkEvery beyond,
    /// kFarthestThinkEvery beyond kFarthestThinkDistance. The animal's bite uses it too.
    static int thinkEveryAt(Vec3 position);
    /// Metres around a far animal's next place searched for the navigation mesh surface
    /// it walks on instead of sweeping its controller; no mesh that close and it sweeps.
    static constexpr float kFarGroundReach = 1.5f;

    // ---- run-time state ----
    /// The object being chased or bitten; empty while roaming.
    Ref<GameObject> Target;
    /// Roaming state: 0 walk, 1 think (pause), 2 flee.
    int state = 0;
    /// Seconds of scaled time left until the next roaming decision.
    float timethink = 0.0f;
    /// Speed given while roaming, metres per second: WalkSpeed after start and after each
    /// walk step, Speed after each flee step.
    float movingSpeed = 3.0f;
    /// The current roaming or fleeing goal, world metres.
    Vec3 targetPosition{0, 0, 0};
    /// The navigation destination while a target exists, world metres.
    Vec3 movePosition{0, 0, 0};
    /// The steering direction; y is overwritten each step with the fall speed.
    Vec3 moveDirection{0, 0, 0};
    /// Fall speed, metres per second (negative is down); kept after landing.
    float fallvelocity = 0.0f;
    /// Game-clock time of the last bite, seconds of scaled time; 0 at start.
    float Attacktemp = 0.0f;
    /// Index of the waypoint the animal walks to; 0 at start.
    int activeWaypointIndex = 0;
    /// Ping-pong direction in follow-path mode.
    bool GoingInReverse = false;
    /// True after start; cleared at the first chase step (the alert is due then).
    bool ShowAlertOnce = false;
    /// True at construction; cleared when CallOrvaneEvent fires.
    bool CallEventOneTime = true;
    /// Result of this step's ground check.
    bool isGrounded = false;
    /// The body hit zones found among the animal's children at start.
    std::vector<Ref<Hit_Body>> hitBodyScriptArray;

    // ---- operations ----
    /// Answer to the "OnHit" message of the damage component: sets the "Hit" trigger.
    void OnHit();
    /// Makes the level controller's player the target.
    void Attack();
    /// Sets useWaypointSystem and FollowWaypointSystem.
    void FollowPath();
    /// Sets useWaypointSystem, FollowWaypointSystem and RunAwayWithWaypoints.
    void FollowThePathAndRunAway();
    /// Does nothing (kept for scene callbacks that name it).
    void SenseAttackSound();
    /// Unless dead: every body hit zone's HasAction = IsTarget.
    void EnableActionOnTargetAnimal();
    /// Ends the 2 s start wait (scheduled at start).
    void initAnimalMethod();
    /// Bites: 40 points of creature damage to the target's DamageManager, if both exist.
    void getDamage();
    /// Shows the level controller's attacked-by-animal warning.
    void CallAlertPlayerMehtod();

    /// Damage one bite deals, hit points.
    static constexpr int kBiteDamage = 40;
    /// Seconds from the bite animation to its damage.
    static constexpr float kBiteDamageDelay = 0.5f;
    /// Seconds from the first chase step to the alert.
    static constexpr float kAlertDelay = 0.4f;
    /// Seconds after start before the animal acts.
    static constexpr float kInitDelay = 2.0f;
    /// Follow-path: within this straight-line distance of a waypoint, metres, it is reached.
    static constexpr float kWaypointReach = 2.0f;

    void onStart() override;
    void onPhysicsStep() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void checkTuning();
    bool groundCheck() const;
    bool playerIsDead() const;
    void engage(GameObject& target, float dt);
    void decide();
    void decideFollowPath();
    GameObject* activeWaypoint();
    float thinkPause() const;
    void walk(float dt);
    void think();
    void flee(float dt);
    void searchTarget();
    void moveOutput(float dt);
    void steer(Vec3 goal, float rate, float dt);
    void setMoveVelocity(float value);
    void setState(int value);
    WaypointsManager* container() const;

    // Looked up once at start.
    Ref<NavMeshAgent> agent_;
    Ref<CharacterController> controller_;
    Ref<Collider> collider_;
    Ref<AudioSource> audio_;
    Ref<MinimapIcon> minimap_;
    // Which of the driven parameters the animator declares (unknown names warn).
    bool hasMoveVelocity_ = false, hasState_ = false, hasAttack_ = false;
    // "MoveVelocity" and "State" as indices of the animator they were looked up on, so
    // the per-step writes need no name lookup.
    HandleId indexedAnimator_ = 0;
    int moveVelocityIndex_ = -1, stateIndex_ = -1;
    void indexAnimator(const Animator& a);
    // This step's thought is a far band's (beyond kFarThinkDistance).
    bool far_ = false;
    // The trigger zones among the animal's parts (a predator's bite zone), tested by the
    // physics as often as the animal thinks: far away nobody sees a bite come late.
    std::vector<Ref<Collider>> triggers_;
    // Moves by displacement: a near animal sweeps its controller; a far one is set on
    // the mesh surface below its next place (nobody sees its feet from there), sweeping
    // only where no mesh lies near.
    void moveBody(CharacterController& cc, Vec3 displacement);
    // The last destination asked of the agent: an unchanged one is not asked again.
    Vec3 requested_{0, 0, 0};
    bool hasRequested_ = false;
    // One warning per animal for an empty waypoint list.
    bool warnedEmptyWaypoints_ = false;
    // The active waypoint's place as last read for the agent's destination. Waypoints
    // stand still once their container settled, and reading one was a good part of a
    // walking herd's step: it is read again when the index or the container changes,
    // every thought while the container still settles, and every kWaypointRereadSteps
    // thoughts (a container destroyed meanwhile is noticed then too).
    bool waypointGoal(Vec3& goal);
    Vec3 waypointGoal_{0, 0, 0};
    int waypointGoalIndex_ = -1;
    HandleId waypointGoalContainer_ = 0;
    std::uint32_t waypointGoalStep_ = 0;
    bool waypointGoalKept_ = false;
    // Thoughts since the start wait ended: a far animal's waypoint is kept as many of its
    // thoughts as a near one's, not as many physics steps.
    std::uint32_t thoughtCount_ = 0;
    // This thought's answer of the agent's isOnNavMesh (asked by the ground check and the
    // output alike; nothing in between moves the agent).
    bool agentOnMesh_ = false;

public:
    /// Thoughts a settled waypoint's place is kept before it is read again: a moved waypoint
    /// is followed within this many physics steps near the hunter (where an animal thinks
    /// every step), within as many thoughts farther off.
    static constexpr std::uint32_t kWaypointRereadSteps = 8;
};

}  // namespace wh
