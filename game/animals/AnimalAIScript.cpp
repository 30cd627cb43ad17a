#include "game/animals/AnimalAIScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "game/animals/AnimalGrid.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/MasterController.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/visual_extras.h"

namespace wh {

namespace {

// Fall acceleration at GravityMult 1, metres per second squared.
constexpr float kFallAcceleration = -90.0f;

// The unit vector along v, or zero for a zero vector.
Vec3 normalised(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0);
}

// A tag list longer than this is searched through a grid of its objects' positions.
constexpr std::size_t kGridFrom = 48;

// One grid per searched tag list, built at the first search of a frame from where its
// objects stand then, and shared by every animal searching that list in that frame.
struct SearchGrid {
    const std::vector<Ref<GameObject>>* list = nullptr;
    std::size_t size = 0;
    std::uint64_t frame = 0;
    AnimalGrid grid;
};
AppStatic<std::vector<SearchGrid>> g_searchGrids;

const AnimalGrid& searchGrid(const std::vector<Ref<GameObject>>& list) {
    const std::uint64_t frame = Time::frameCount() + 1;
    std::vector<SearchGrid>& grids = g_searchGrids.get();
    SearchGrid* found = nullptr;
    for (SearchGrid& g : grids)
        if (g.list == &list) found = &g;
    if (!found) {
        // Lists of earlier frames may be gone (a scene change ends the registry's lists).
        std::erase_if(grids, [&](const SearchGrid& g) { return g.frame != frame; });
        found = &grids.emplace_back();
    }
    if (found->frame != frame || found->size != list.size()) {
        found->list = &list;
        found->size = list.size();
        found->frame = frame;
        found->grid.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const GameObject* o = list[i].get())
                found->grid.add(int(i), o->transform().position(), o->handle());
        found->grid.build();
    }
    return found->grid;
}

}  // namespace

AnimalAIScript::AnimalAIScript() {
    onMessage<&AnimalAIScript::OnHit>("OnHit");
}

AnimalAIScript::AnimalAIScript(const AnimalAIScript& other) = default;

// ---- start ----

void AnimalAIScript::checkTuning() {
    struct Limit {
        const char* name;
        float* value;
        float fallback;
        float max;
        // The patrol square takes its half-width as a size, whatever the sign.
        bool signless = false;
    };
    // Fallbacks are the construction defaults; the upper bounds are far beyond any animal.
    const Limit limits[] = {
        {"WalkSpeed", &WalkSpeed, 3.0f, 100.0f},
        {"Speed", &Speed, 3.0f, 100.0f},
        {"Slip", &Slip, 10.0f, 1000.0f},
        {"GravityMult", &GravityMult, 1.0f, 100.0f},
        {"PatolDistance", &PatolDistance, 200.0f, 100000.0f, true},
        {"AiDelayMin", &AiDelayMin, 1.0f, 3600.0f},
        {"AiDelayMax", &AiDelayMax, 10.0f, 3600.0f},
        {"DetectDistance", &DetectDistance, 30.0f, 100000.0f},
        {"AttackDistance", &AttackDistance, 10.0f, 100000.0f},
        {"AttackDelay", &AttackDelay, 0.5f, 3600.0f},
        {"DistanceToGround", &DistanceToGround, 0.1f, 100.0f},
    };
    char line[256];
    for (const Limit& l : limits) {
        const float v = *l.value;
        const float size = l.signless ? std::abs(v) : v;
        if (std::isfinite(v) && size >= 0.0f && size <= l.max) continue;
        const float safe = std::isfinite(v) && size > l.max ? l.max : l.fallback;
        std::snprintf(line, sizeof line, "AnimalAIScript: %s of %s is %g; using %g", l.name,
                      gameObject().path().c_str(), double(v), double(safe));
        Log::warning(line);
        *l.value = safe;
    }
    if (AiDelayMin > AiDelayMax) {
        std::snprintf(line, sizeof line,
                      "AnimalAIScript: AiDelayMin %g is above AiDelayMax %g on %s; swapping them",
                      double(AiDelayMin), double(AiDelayMax), gameObject().path().c_str());
        Log::warning(line);
        std::swap(AiDelayMin, AiDelayMax);
    }
}

void AnimalAIScript::onStart() {
    checkTuning();
    agent_ = getComponent<NavMeshAgent>();
    audio_ = getComponent<AudioSource>();
    controller_ = getComponent<CharacterController>();
    collider_ = getComponent<Collider>();
    minimap_ = getComponent<MinimapIcon>();
    if (!animator) animator = getComponent<Animator>();
    if (const Animator* a = animator.get()) {
        hasMoveVelocity_ = a->hasParameter("MoveVelocity");
        hasState_ = a->hasParameter("State");
        hasAttack_ = a->hasParameter("Attack");
    }

    if (LeaveEveryThingAndAttack) Attack();
    if (StandStillAndIdle) {
        useWaypointSystem = false;
        FollowWaypointSystem = false;
        RunAwayWithWaypoints = false;
        LeaveEveryThingAndAttack = false;
    }
    movingSpeed = WalkSpeed;
    // Handles of a herd's copies step evenly: hash them, or the herd would share a phase.
    thinkPhase = int((handle() * 0x9E3779B97F4A7C15ull) >> 60);
    CallAfter("initAnimalMethod", kInitDelay, [this] { initAnimalMethod(); });
    if (EatingFood)
        if (Animator* a = animator.get(); a && a->hasParameter("EatFood"))
            a->setBool("EatFood", true);
    ShowAlertOnce = true;

    hitBodyScriptArray.clear();
    for (Hit_Body* zone : gameObject().getComponentsInChildren<Hit_Body>())
        hitBodyScriptArray.emplace_back(*zone);
    triggers_.clear();
    for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
        if (c->isTrigger) triggers_.emplace_back(*c);
    if (WaypointsManager* w = WaypointSystem.get()) w->gameObject().setActive(true);
}

// ---- operations ----

void AnimalAIScript::OnHit() {
    // A hit may come before the first frame, when the animator is not looked up yet.
    Animator* a = animator.get();
    if (!a) a = getComponent<Animator>();
    if (a && a->hasParameter("Hit")) a->setTrigger("Hit");
}

void AnimalAIScript::Attack() {
    if (MasterController* mc = MasterController::Instance->get()) Target = mc->Player;
}

void AnimalAIScript::FollowPath() {
    useWaypointSystem = true;
    FollowWaypointSystem = true;
}

void AnimalAIScript::FollowThePathAndRunAway() {
    useWaypointSystem = true;
    FollowWaypointSystem = true;
    RunAwayWithWaypoints = true;
}

void AnimalAIScript::SenseAttackSound() {}

void AnimalAIScript::EnableActionOnTargetAnimal() {
    if (isDead) return;
    for (const Ref<Hit_Body>& zone : hitBodyScriptArray)
        if (Hit_Body* z = zone.get()) z->HasAction = IsTarget;
    // The health's zone checks keep the flags they wrote: these are news to them.
    if (DamageManager* health = getComponent<DamageManager>()) health->zoneActionsChanged();
}

void AnimalAIScript::initAnimalMethod() {
    InitAnimal = true;
}

void AnimalAIScript::getDamage() {
    GameObject* target = Target.get();
    if (!target) return;
    if (DamageManager* health = target->getComponent<DamageManager>())
        health->ApplyDamage(kBiteDamage);
}

void AnimalAIScript::CallAlertPlayerMehtod() {
    if (MasterController* mc = MasterController::Instance->get()) mc->AlertMethod_Show();
}

// ---- physics step ----

bool AnimalAIScript::playerIsDead() const {
    const MasterController* mc = MasterController::Instance->get();
    return mc && mc->PlayerIsDead;
}

bool AnimalAIScript::groundCheck() const {
    const Collider* collider = collider_.get();
    if (!collider) return false;
    // An agent walking the navigation mesh stands on the ground it was baked from: no
    // ray needed (it was most of a herd's frame). Asked before the controller, whose
    // state is one more place in memory to fetch, while the step's output asks the
    // agent anyway.
    if (agentOnMesh_)
        if (const NavMeshAgent* a = agent_.get(); a && a->enabled()) return true;
    if (const CharacterController* cc = controller_.get(); cc && cc->isGrounded()) return true;
    return Physics::raycast(collider->bounds().center, -kUp, DistanceToGround + 0.1f);
}

WaypointsManager* AnimalAIScript::container() const {
    return WaypointSystem.get();
}

void AnimalAIScript::indexAnimator(const Animator& a) {
    indexedAnimator_ = a.handle();
    moveVelocityIndex_ = a.parameterIndex("MoveVelocity");
    stateIndex_ = a.parameterIndex("State");
}

void AnimalAIScript::setMoveVelocity(float value) {
    Animator* a = animator.get();
    if (!a || !hasMoveVelocity_) return;
    if (a->handle() != indexedAnimator_) indexAnimator(*a);
    if (moveVelocityIndex_ >= 0) a->setFloat(moveVelocityIndex_, value);
}

void AnimalAIScript::setState(int value) {
    Animator* a = animator.get();
    if (!a || !hasState_) return;
    if (a->handle() != indexedAnimator_) indexAnimator(*a);
    if (stateIndex_ >= 0) a->setInteger(stateIndex_, value);
}

void AnimalAIScript::steer(Vec3 goal, float rate, float dt) {
    const Vec3 wanted = normalised(goal - transform().position());
    moveDirection += (wanted - moveDirection) * math::Clamp01(dt * rate);
}

namespace {

// What the level controller saw of its hunter at the last step, and the thinkers that may
// sit out steps: a hunter's jump calls them all again.
struct HunterWatch {
    HandleId hunter = 0;
    Vec3 at{0, 0, 0};
    std::vector<Ref<Component>> resting;
    // Entries after the last clean-up, so gone thinkers do not pile up.
    std::size_t kept = 0;
};
AppStatic<HunterWatch> g_hunterWatch;

void dropGone(HunterWatch& w) {
    std::erase_if(w.resting, [](const Ref<Component>& c) { return c.get() == nullptr; });
    w.kept = w.resting.size();
}

}  // namespace

int ThinkBand::every(const Component& self) {
    const MasterController* mc = MasterController::Instance->get();
    const GameObject* hunter = mc ? mc->Player.get() : nullptr;
    if (!hunter) {
        kept_ = false;
        return 1;
    }
    const Vec3 h = hunter->transform().position();
    if (kept_ && hunter->handle() == hunter_) {
        // A far thought moves the animal by all the steps it skipped, and the crowd may do
        // the same for its agent: allow the farthest band's steps on top.
        const std::uint64_t since = Time::physicsStepCount() - readStep_;
        const float steps = float(since + std::uint64_t(AnimalAIScript::kFarthestThinkEvery));
        moved_ = glm::length(h - hunterAt_);
        if (moved_ + steps * Time::fixedDeltaTime() * drift < slack_) return every_;
    }
    measure(*hunter, h, self.transform().position());
    return every_;
}

void ThinkBand::read(const Component& self) {
    const MasterController* mc = MasterController::Instance->get();
    const GameObject* hunter = mc ? mc->Player.get() : nullptr;
    if (!hunter) {
        kept_ = false;
        return;
    }
    measure(*hunter, hunter->transform().position(), self.transform().position());
}

void ThinkBand::measure(const GameObject& hunter, Vec3 hunterAt, Vec3 at) {
    const Vec3 d = hunterAt - at;
    const float d2 = glm::dot(d, d);
    constexpr float kFar = AnimalAIScript::kFarThinkDistance;
    constexpr float kFarthest = AnimalAIScript::kFarthestThinkDistance;
    every_ = d2 > kFarthest * kFarthest ? AnimalAIScript::kFarthestThinkEvery
             : d2 > kFar * kFar         ? AnimalAIScript::kFarThinkEvery
                                        : 1;
    const float distance = std::sqrt(d2);
    slack_ = std::min(std::abs(distance - kFar), std::abs(distance - kFarthest));
    hunterAt_ = hunterAt;
    hunter_ = hunter.handle();
    readStep_ = Time::physicsStepCount();
    moved_ = 0.0f;
    kept_ = true;
}

int ThinkBand::stepsSinceCall() {
    const std::uint64_t now = Time::physicsStepCount();
    const int steps =
        lastCall_ != 0 && now > lastCall_
            ? int(std::min<std::uint64_t>(now - lastCall_, std::uint64_t(restAsked_) + 1))
            : 1;
    lastCall_ = now;
    restAsked_ = 0;
    return steps;
}

int ThinkBand::rest(Component& self, std::uint32_t stepsRun, std::uint32_t phase) {
    restAsked_ = 0;
    if (!kept_ || every_ <= 1) return 0;
    const std::uint32_t every = std::uint32_t(every_);
    int steps = int(every - (stepsRun + phase) % every) - 1;
    if (every_ < AnimalAIScript::kFarthestThinkEvery) {
        // Resting, it cannot see the hunter come: only as long as the band's edge stays
        // beyond both the hunter's longest unwoken moves and its own drift meanwhile.
        const float stepTime = Time::fixedDeltaTime();
        const float since = float(Time::physicsStepCount() - readStep_);
        const auto fits = [&](int r) {
            const float drifted =
                (since + float(AnimalAIScript::kFarthestThinkEvery + r)) * stepTime * drift;
            return moved_ + drifted + float(r + 1) * kHunterStepReach < slack_;
        };
        while (steps > 0 && !fits(steps))
            --steps;
    }
    if (steps <= 0) return 0;
    if (!listed_) {
        listed_ = true;
        HunterWatch& w = g_hunterWatch.get();
        if (w.resting.size() > 2 * w.kept + 1024) dropGone(w);
        w.resting.emplace_back(self);
    }
    self.skipPhysicsSteps(steps);
    restAsked_ = steps;
    return steps;
}

void ThinkBand::watchHunter(const GameObject* hunter) {
    HunterWatch& w = g_hunterWatch.get();
    const HandleId id = hunter ? hunter->handle() : 0;
    const Vec3 at = hunter ? hunter->transform().position() : Vec3(0);
    const Vec3 d = at - w.at;
    const bool jumped = id != w.hunter || glm::dot(d, d) > kHunterStepReach * kHunterStepReach;
    w.hunter = id;
    w.at = at;
    if (!jumped || w.resting.empty()) return;
    for (const Ref<Component>& c : w.resting)
        if (Component* thinker = c.get()) thinker->skipPhysicsSteps(0);
    dropGone(w);
}

int AnimalAIScript::thinkEveryAt(Vec3 position) {
    const MasterController* mc = MasterController::Instance->get();
    const GameObject* hunter = mc ? mc->Player.get() : nullptr;
    if (!hunter) return 1;
    const Vec3 d = hunter->transform().position() - position;
    const float d2 = glm::dot(d, d);
    if (d2 > kFarthestThinkDistance * kFarthestThinkDistance) return kFarthestThinkEvery;
    return d2 > kFarThinkDistance * kFarThinkDistance ? kFarThinkEvery : 1;
}

void AnimalAIScript::onPhysicsStep() {
    if (isDead || !InitAnimal) return;
    float dt = Time::deltaTime();
    // Far from the hunter nobody sees a step's difference: think less often, over the
    // whole time since the last thought, and sit out the steps in between (the pass does
    // not even call). Hits, deaths and the count go on as ever.
    const int steps = band_.stepsSinceCall();
    farSkipped_ += steps;
    stepCount_ += std::uint32_t(steps);
    const int every = band_.every(*this);
    if (every != triggerEvery_) {
        triggerEvery_ = every;
        for (const Ref<Collider>& zone : triggers_)
            if (Collider* c = zone.get()) c->triggerTestEvery = every;
    }
    const std::uint32_t phase = std::uint32_t(std::clamp(thinkPhase, 0, 15));
    if (every > 1 && (stepCount_ + phase) % std::uint32_t(every) != 0) {
        band_.rest(*this, stepCount_, phase);
        return;
    }
    far_ = every > 1;
    dt *= float(farSkipped_);
    farSkipped_ = 0;
    ++thoughtCount_;
    {
        const NavMeshAgent* a = agent_.get();
        agentOnMesh_ = a && a->isOnNavMesh();
    }
    isGrounded = groundCheck();
    targetPosition.y = transform().position().y;

    if (StandStillAndIdle || playerIsDead()) {
        state = 0;
        setMoveVelocity(0.0f);
        if (NavMeshAgent* a = agent_.get(); a && a->enabled()) a->setStopped(true);
        band_.rest(*this, stepCount_, phase);
        return;
    }

    if (GameObject* target = Target.get()) {
        engage(*target, dt);
    } else {
        if (timethink > 0.0f)
            timethink -= dt;
        else
            decide();
        switch (state) {
            case 2:
                flee(dt);
                break;
            case 1:
                think();
                break;
            default:
                walk(dt);
                break;
        }
        if (!DoNotAttackAnyOne) searchTarget();
    }

    if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * dt;
    moveDirection.y = fallvelocity;
    moveOutput(dt);
    // A flee moves twice a step; a fall adds its own speed.
    band_.drift = std::max(30.0f, 2.0f * std::max(Speed, WalkSpeed) + std::abs(fallvelocity));
    // Where the thought left it, while its place is at hand: also what brings an animal set
    // down elsewhere by other code into its band.
    band_.read(*this);
    band_.rest(*this, stepCount_, phase);
}

void AnimalAIScript::engage(GameObject& target, float dt) {
    Rush = true;
    const Vec3 own = transform().position();
    const Vec3 goal = target.transform().position();
    setState(1);
    if (MinimapIcon* icon = minimap_.get(); icon && !icon->enabled()) icon->setEnabled(true);

    if (glm::length(goal - own) <= AttackDistance) {
        targetPosition = goal;
        const float now = float(Time::time());
        if (now > Attacktemp + AttackDelay) {
            if (Animator* a = animator.get(); a && hasAttack_) a->setTrigger("Attack");
            movePosition = own;
            moveDirection = Vec3(0);
            Attacktemp = now;
            CallAfter("getDamage", kBiteDamageDelay, [this] { getDamage(); });
        }
        return;
    }

    targetPosition = movePosition = goal;
    steer(goal, Slip, dt);
    if (ShowAlertOnce) {
        ShowAlertOnce = false;
        if (MasterController::Instance->get())
            CallAfter("CallAlertPlayerMehtod", kAlertDelay, [this] { CallAlertPlayerMehtod(); });
    }
    if (CallEventOneTime) {
        CallEventOneTime = false;
        CallOrvaneEvent.invoke();
    }
}

GameObject* AnimalAIScript::activeWaypoint() {
    WaypointsManager* w = container();
    if (!w) return nullptr;
    const int count = int(w->waypoints.size());
    if (count == 0) {
        if (!warnedEmptyWaypoints_) {
            warnedEmptyWaypoints_ = true;
            Log::warning("AnimalAIScript: the waypoint container of " + gameObject().path() +
                         " lists no waypoints; it keeps its current goal");
        }
        return nullptr;
    }
    // The container may have shrunk since the index was advanced (it rebuilds while
    // content settles): start the path again rather than read past its end.
    if (activeWaypointIndex < 0 || activeWaypointIndex >= count) {
        Log::warning("AnimalAIScript: waypoint " + std::to_string(activeWaypointIndex) + " of " +
                     gameObject().path() + " is outside its container of " + std::to_string(count) +
                     "; starting again at 0");
        activeWaypointIndex = 0;
        GoingInReverse = false;
    }
    return w->waypointAt(activeWaypointIndex);
}

void AnimalAIScript::decideFollowPath() {
    GameObject* current = activeWaypoint();
    if (!current) return;
    const int last = int(container()->waypoints.size()) - 1;
    const Vec3 own = transform().position();
    if (glm::length(current->transform().position() - own) <= kWaypointReach) {
        if (ReverseFromLastIndex) {
            if (GoingInReverse) {
                if (activeWaypointIndex > 0)
                    --activeWaypointIndex;
                else
                    GoingInReverse = false;
            } else {
                if (activeWaypointIndex < last)
                    ++activeWaypointIndex;
                else
                    GoingInReverse = true;
            }
        } else {
            activeWaypointIndex = activeWaypointIndex < last ? activeWaypointIndex + 1 : 0;
        }
    }
    if (GameObject* next = container()->waypointAt(activeWaypointIndex)) {
        const Vec3 p = next->transform().position();
        targetPosition = {p.x, own.y, p.z};
    }
}

float AnimalAIScript::thinkPause() const {
    return Random::Range(AiDelayMin, AiDelayMax);
}

void AnimalAIScript::decide() {
    if (useWaypointSystem && FollowWaypointSystem) {
        decideFollowPath();
        if (RunAwayWithWaypoints) {
            state = 2;
            timethink = 0.0f;
        } else {
            state = 0;
            timethink = thinkPause();
        }
        return;
    }
    if (useWaypointSystem) {
        if (activeWaypoint()) {
            const int count = int(container()->waypoints.size());
            if (GameObject* drawn = container()->waypointAt(Random::Range(0, count)))
                targetPosition = drawn->transform().position();
        }
        if (RunAwayWithWaypoints) {
            state = 2;
            timethink = 0.0f;
        } else {
            state = Random::Range(0, 2);
            timethink = thinkPause();
        }
        return;
    }
    const float half = std::abs(PatolDistance);
    targetPosition = {Random::Range(-half, half), 0.0f, Random::Range(-half, half)};
    state = RunAwayWithWaypoints ? 2 : Random::Range(0, 2);
    timethink = thinkPause();
}

void AnimalAIScript::walk(float dt) {
    movePosition = targetPosition;
    steer(targetPosition, movingSpeed, dt);
    setState(0);
    movingSpeed = WalkSpeed;
}

void AnimalAIScript::think() {
    movePosition = transform().position();
    moveDirection = Vec3(0);
    setState(0);
}

void AnimalAIScript::flee(float dt) {
    movePosition = targetPosition;
    steer(targetPosition, Slip, dt);
    if (CharacterController* cc = controller_.get(); cc && cc->enabled())
        moveBody(*cc, moveDirection * Speed * dt);
    else if (NavMeshAgent* a = agent_.get())
        a->speed = movingSpeed;
    setState(1);
    movingSpeed = Speed;
}

void AnimalAIScript::searchTarget() {
    TargetRegistry* registry = TargetRegistry::find();
    if (!registry) return;
    const GameObject& self = gameObject();
    const Vec3 own = transform().position();
    const float reach2 = DetectDistance * DetectDistance;
    for (const std::string& tag : TargetTag) {
        const std::vector<Ref<GameObject>>* listed = registry->lookup(tag);
        if (!listed) return;
        // A long list (a whole herd's prey) is looked up by place: only the cells within
        // reach are read. The answer is the same object the walk below would find.
        if (!Rush && listed->size() > kGridFrom) {
            const int found = searchGrid(*listed).lastWithin(own, DetectDistance, self.handle());
            if (found < 0) continue;
            const Ref<GameObject>& entry = (*listed)[std::size_t(found)];
            if (const GameObject* o = entry.get(); o && o != &self) {
                const Vec3 d = o->transform().position() - own;
                if (glm::dot(d, d) < reach2) {
                    Target = entry;
                    continue;
                }
            }
            // The list was refilled since the grid was built this frame: walk it instead.
        }
        // From the end: the first qualifying object is the one a forward pass would
        // have left in Target, since later qualifying objects overwrite earlier ones.
        for (auto it = listed->rbegin(); it != listed->rend(); ++it) {
            GameObject* o = it->get();
            if (!o || o == &self) continue;
            const Vec3 d = o->transform().position() - own;
            if (Rush || glm::dot(d, d) < reach2) {
                Target = *it;
                break;
            }
        }
    }
}

void AnimalAIScript::moveOutput(float dt) {
    const bool hasTarget = Target.get() != nullptr;
    const float stepSpeed = hasTarget ? Speed : movingSpeed;
    NavMeshAgent* a = agent_.get();
    if (a && agentOnMesh_) {
        bool haveGoal = false;
        Vec3 goal{0, 0, 0};
        if (hasTarget) {
            goal = movePosition;
            haveGoal = true;
        } else {
            haveGoal = waypointGoal(goal);
        }
        // Asking again for the destination the agent already walks to would cost a
        // mesh query per animal per step for nothing.
        if (haveGoal && !(hasRequested_ && requested_ == goal && a->hasPath())) {
            hasRequested_ = a->setDestination(goal);
            requested_ = goal;
        }
        setMoveVelocity(glm::length(a->velocity()));
        a->speed = stepSpeed;
        return;
    }
    if (CharacterController* cc = controller_.get(); cc && cc->enabled())
        moveBody(*cc, moveDirection * stepSpeed * dt);
    setMoveVelocity(glm::length(moveDirection));
}

bool AnimalAIScript::waypointGoal(Vec3& goal) {
    // Kept, not even the container is looked up: one going away is noticed at the next
    // read, as a moved waypoint is.
    if (waypointGoalKept_ && waypointGoalIndex_ == activeWaypointIndex &&
        waypointGoalContainer_ == WaypointSystem.id() &&
        thoughtCount_ - waypointGoalStep_ < kWaypointRereadSteps) {
        goal = waypointGoal_;
        return true;
    }
    waypointGoalKept_ = false;
    WaypointsManager* w = container();
    if (!w) return false;
    GameObject* wp = w->waypointAt(activeWaypointIndex);
    if (!wp) return false;
    goal = waypointGoal_ = wp->transform().position();
    waypointGoalIndex_ = activeWaypointIndex;
    waypointGoalContainer_ = WaypointSystem.id();
    waypointGoalStep_ = thoughtCount_;
    // While the container still rebuilds it may drop its waypoints onto the mesh.
    waypointGoalKept_ = !w->once;
    return true;
}

void AnimalAIScript::moveBody(CharacterController& cc, Vec3 displacement) {
    if (!far_) {
        cc.move(displacement);
        return;
    }
    // The sweeps of a walking controller were most of a far herd's step. The fall part
    // is left out: on the mesh the animal stands on the ground, and the fall speed it
    // keeps is what a sweep would use again once the animal comes near.
    const Vec3 from = transform().position();
    const Vec3 next{from.x + displacement.x, from.y, from.z + displacement.z};
    if (const std::optional<NavMeshHit> ground = NavMesh::samplePosition(next, kFarGroundReach)) {
        // Where a sweep would leave it: the capsule's foot a skin above the surface.
        const float foot = cc.center.y - std::max(cc.height * 0.5f, cc.radius);
        transform().setPosition(ground->position + Vec3(0, cc.skinWidth - foot, 0));
        return;
    }
    cc.move(displacement);
}

void AnimalAIScript::describe(std::vector<std::string>& lines) const {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "state: %d  timethink: %.2f  target: %s  isDead: %d  InitAnimal: %d", state,
                  double(timethink), Target ? Target->name().c_str() : "none", int(isDead),
                  int(InitAnimal));
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "activeWaypointIndex: %d  GoingInReverse: %d  Rush: %d",
                  activeWaypointIndex, int(GoingInReverse), int(Rush));
    lines.emplace_back(buf);
}

}  // namespace wh
