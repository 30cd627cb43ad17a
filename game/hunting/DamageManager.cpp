#include "game/hunting/DamageManager.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/HealthBarManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/ScoreManager.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"
#include "platform/visual_extras.h"

namespace wh {

namespace {

// hp − damage without wrapping: damage comes from content (zones' multipliers, bites).
int lowered(int hp, int damage) {
    const long long v = (long long)hp - damage;
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

}  // namespace

bool DamageManager::bulletDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance) {
    hitvelocity = velosity;
    hitobject = std::move(hit);
    SendNamedMessage(gameObject(), "OnHit");
    distancedamage = distance;
    hp = lowered(hp, damage);
    if (IsPlayer) showBlood();
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance) {
    if (Rescue) return false;
    if (hp <= 0) return true;
    return bulletDamage(damage, velosity, std::move(hit), distance);
}

bool DamageManager::ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance,
                                int suffix) {
    if (Rescue) return false;
    if (hp <= 0) return true;
    deadsuffix = suffix;
    return bulletDamage(damage, velosity, std::move(hit), distance);
}

bool DamageManager::ApplyDamage(int damage) {
    // Behind the result panels the level goes on running at full speed: a predator
    // could still kill the hunter and turn a won level into a failed one.
    if (IsPlayer && levelDecided()) return hp <= 0;
    SendNamedMessage(gameObject(), "OnHit");
    hp = lowered(hp, damage);
    if (IsPlayer) showBlood();
    if (hp > 0) return false;
    // Whoever struck before, a creature's blow that leaves no hit points makes the
    // kill the creature's: it earns no score.
    KilledByAI = true;
    return true;
}

bool DamageManager::ApplyDamage(int damage, int /*attackedByAI*/) {
    return ApplyDamage(damage);
}

bool DamageManager::levelDecided() const {
    const LevelTargetManager* mission = LevelTargetManager::instance->get();
    return mission && (mission->LastAnimalKilled || mission->LevelFailedCondition);
}

void DamageManager::onStart() {
    once = true;
    hit_Body.clear();
    for (Hit_Body* zone : gameObject().getComponentsInChildren<Hit_Body>(true))
        hit_Body.emplace_back(zone);
}

void DamageManager::onUpdate() {
    // 1 hit point already counts as dead, so a hit that leaves exactly 1 still kills
    // in the same frame.
    if (hp <= 1) Dead(deadsuffix);
    // A dead animal's zones are on their way out with it.
    if (!enabled()) return;
    const double now = Time::time();
    if (now >= nextZoneCheck_) runZoneChecks(now);
}

bool DamageManager::adopt(ZoneCheck check, HandleId zone) {
    if (!isActiveAndEnabled()) return false;
    for (ZoneCheck& c : zoneChecks_) {
        if ((c.body ? c.body.id() : c.head.id()) != zone) continue;
        c = std::move(check);
        nextZoneCheck_ = std::min(nextZoneCheck_, c.due);
        return true;
    }
    nextZoneCheck_ = std::min(nextZoneCheck_, check.due);
    zoneChecks_.push_back(std::move(check));
    return true;
}

bool DamageManager::adoptZoneCheck(Hit_Body& zone) {
    ZoneCheck check;
    check.body = Ref<Hit_Body>(zone);
    // The zone's first check is half a second after it starts, as its own routine's was.
    check.due = Time::time() + double(hitzone::kLastTargetCheckSeconds);
    check.player = zone.Player;
    check.openWorld = bool(zone.openWorldInstance);
    check.reach = glm::length(zone.transform().position() - transform().position());
    check.shown = zone.HasAction ? 1 : 0;
    return adopt(std::move(check), zone.handle());
}

bool DamageManager::adoptZoneCheck(Hit_Head& zone) {
    ZoneCheck check;
    check.head = Ref<Hit_Head>(zone);
    check.due = Time::time() + double(hitzone::kLastTargetCheckSeconds);
    check.player = zone.Player;
    check.mission = zone.levelManager;
    check.openWorld = bool(zone.openWorldInstance);
    check.reach = glm::length(zone.transform().position() - transform().position());
    check.shown = zone.HasAction ? 1 : 0;
    return adopt(std::move(check), zone.handle());
}

void DamageManager::zoneActionsChanged() {
    for (ZoneCheck& c : zoneChecks_)
        c.shown = -1;
}

void DamageManager::runZoneChecks(double now) {
    nextZoneCheck_ = std::numeric_limits<double>::infinity();
    // Read once, and only when some check needs the animal's place.
    std::optional<Vec3> own;
    for (ZoneCheck& c : zoneChecks_) {
        if (now >= c.due) {
            // As a routine's wait does, the next check counts from this one.
            c.due = now + double(hitzone::kLastTargetCheckSeconds);
            checkZone(c, own);
        }
        nextZoneCheck_ = std::min(nextZoneCheck_, c.due);
    }
    std::erase_if(zoneChecks_, [](const ZoneCheck& c) { return !c.body.id() && !c.head.id(); });
}

void DamageManager::checkZone(ZoneCheck& c, std::optional<Vec3>& own) {
    const auto ownPlace = [&]() -> const Vec3& {
        if (!own) own = transform().position();
        return *own;
    };
    const LevelTargetManager* mission =
        c.head.id() ? c.mission.get() : LevelTargetManager::instance->get();
    const GameObject* player = c.player.get();
    // The answer when it is plain without the zone's own place: -1 when it is not.
    int plain = 0;
    if (mission && player && mission->TotalTarget_ToAchive <= 1) {
        const float d = glm::length(ownPlace() - player->transform().position());
        const float margin = c.reach + kZoneSlack;
        plain = d > hitzone::kBulletTimeMinDistance + margin   ? 1
                : d + margin < hitzone::kBulletTimeMinDistance ? 0
                                                               : -1;
    }
    // In the open world only a far zone does anything; elsewhere a flag already showing
    // the answer is left as it is.
    if (c.openWorld ? plain == 0 : plain >= 0 && plain == c.shown) return;
    Hit_Body* body = c.body.id() ? c.body.get() : nullptr;
    Hit_Head* head = c.head.id() ? c.head.get() : nullptr;
    BulletHitReceiver* zone = body ? static_cast<BulletHitReceiver*>(body) : head;
    if (!zone) {
        // Gone: dropped after the pass.
        c.body = {};
        c.head = {};
        return;
    }
    // A zone switched off checks nothing, as its stopped routine would not.
    if (!zone->gameObject().activeInHierarchy()) return;
    c.reach = glm::length(zone->transform().position() - ownPlace());
    if (body) {
        body->lastTargetCheck();
        c.player = body->Player;
    } else {
        head->lastTargetCheck();
        c.player = head->Player;
        c.mission = head->levelManager;
    }
    c.shown = zone->HasAction ? 1 : 0;
}

void DamageManager::onDisable() {
    // Dying, or the whole animal going away or inactive: the zones go (or sleep) with it.
    // Only a health component switched off on a living, active animal hands the zones
    // their own checks back, so they go on as they would without it.
    if (hp <= 1 || enabled() || !gameObject().activeInHierarchy()) return;
    std::vector<ZoneCheck> checks = std::move(zoneChecks_);
    zoneChecks_.clear();
    nextZoneCheck_ = std::numeric_limits<double>::infinity();
    for (const ZoneCheck& c : checks) {
        if (Hit_Body* body = c.body.get(); body && body->gameObject().activeInHierarchy())
            body->startLastTargetCheck();
        else if (Hit_Head* head = c.head.get(); head && head->gameObject().activeInHierarchy())
            head->startLastTargetCheck();
    }
}

void DamageManager::Dead(int suffix) {
    if (IsPlayer) {
        playerDeath();
    } else {
        animalDeath(suffix);
    }
}

void DamageManager::AfterDead(int suffix) {
    // A creature's kill earns nothing; the score keeper is looked up once per death.
    if (!KilledByAI)
        if (ScoreManager* score = FindObjectOfType<ScoreManager>())
            score->AddScore(GiveScore, distancedamage, suffix);
    if (MinimapIcon* icon = getComponent<MinimapIcon>()) icon->removeIcon();
    // Disabled, the per-frame test stops: an animal's death runs once.
    setEnabled(false);
}

void DamageManager::animalDeath(int suffix) {
    // Score first, so the kill's cash is in before the mission may complete.
    AfterDead(suffix);
    AfterDeathUpdateValues();
    // Later bullets pass into the plain body.
    if (Hit_Head* head = hit_Head.get()) Destroy(*head);
    for (const Ref<Hit_Body>& zone : hit_Body)
        if (Hit_Body* z = zone.get()) Destroy(*z);
    if (!once) return;
    once = false;
    if (Animator* animator = getComponent<Animator>()) animator->setTrigger("Dead");
    // No bullet-time shot on a corpse.
    for (Hit_Body* zone : gameObject().getComponentsInChildren<Hit_Body>(true))
        zone->HasAction = false;
    Destroy(gameObject(), 5.0f);
    pruneAnimalList();
}

void DamageManager::AfterDeathUpdateValues() {
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    if (AnimalAIScript* ai = getComponent<AnimalAIScript>()) {
        if (mission) countKill(*mission, ai->Animal_Name);
        ai->isDead = true;
        Destroy(*ai);
    }
    if (NavMeshAgent* agent = getComponent<NavMeshAgent>()) Destroy(*agent);
    if (mission) mission->setTargetAnimalPosition(transform().position());
}

void DamageManager::countKill(LevelTargetManager& mission, const std::string& name) {
    using Report = void (LevelTargetManager::*)();
    struct Species {
        const char* name;
        Report report;
    };
    static constexpr Species kSpecies[] = {
        {"Buffalo", &LevelTargetManager::Buffalo_Target_Method},
        {"Cheetah", &LevelTargetManager::Cheetah_Target_Method},
        {"Dromader", &LevelTargetManager::Dromader_Target_Method},
        {"Gazelle", &LevelTargetManager::Gazelle_Target_Method},
        {"Giraffe", &LevelTargetManager::Giraffe_Target_Method},
        {"Hyena", &LevelTargetManager::Hyena_Target_Method},
        {"Tiger", &LevelTargetManager::Tiger_Target_Method},
        {"Gorilla", &LevelTargetManager::Gorilla_Target_Method},
        {"Velociraptor", &LevelTargetManager::Velociraptor_Target_Method},
        {"Triceratops", &LevelTargetManager::Triceratops_Target_Method},
        {"TyannosaurusRex", &LevelTargetManager::TyannosaurusRex_Target_Method},
        {"Velociraptor_SV", &LevelTargetManager::Velociraptor_SV_Target_Method},
    };
    // Exact names only: any other counts for no objective.
    for (const Species& s : kSpecies)
        if (name == s.name) {
            (mission.*s.report)();
            return;
        }
}

void DamageManager::pruneAnimalList() {
    // Clean-up only: whatever goes wrong here must not stop the death.
    try {
        auto& list = LevelTargetManager::All_instaitedAnimal.get();
        std::erase_if(list, [](const Ref<AnimalAIScript>& entry) { return !entry; });
    } catch (...) {
    }
}

void DamageManager::showBlood() {
    if (MasterController* controller = MasterController::Instance->get())
        controller->showOnscreeBloodEffect();
}

void DamageManager::playerDeath() {
    // The player's component stays enabled, so this is reached every frame after death.
    if (!once) return;
    if (!deadbody.empty()) placeDeadBody();
    CallAfter("PlayerDead", kFailedPanelDelay, [this] { PlayerDead(); });
    if (HealthBarManager* bar = getComponent<HealthBarManager>()) bar->PlayerDeadAnimation();
    if (MasterController* controller = MasterController::Instance->get()) {
        controller->ShowWastedPanel();
        if (GameObject* player = controller->Player.get())
            if (FirstPersonBody* body = player->getComponent<FirstPersonBody>())
                if (GameObject* gunView = body->gunViewObject.get()) gunView->setActive(false);
        controller->PlayerIsDead = true;
    }
    once = false;
}

void DamageManager::PlayerDead() {
    if (MasterController* controller = MasterController::Instance->get())
        controller->CallLevelFailed_Method();
}

void DamageManager::placeDeadBody() {
    const GameObject* body = deadbody[Random::Range(0, int(deadbody.size()))].get();
    if (!body) {
        Log::warning("DamageManager: empty dead-body template on " + gameObject().path());
        return;
    }
    Transform& self = transform();
    GameObject& copy = Instantiate(*body, self.position(), self.rotation());
    PoseDeadBody(self, copy.transform(), hitobject.get(), hitvelocity);
    Destroy(copy, DeadBodyLifeTime);
}

void DamageManager::PoseDeadBody(Transform& src, Transform& dst, const GameObject* shotPart,
                                 Vec3 push) {
    dst.setPositionAndRotation(src.position(), src.rotation());
    // A snapshot: moving effects under dst adds children while we walk them.
    const std::vector<Transform*> children = dst.children();
    for (Transform* child : children) {
        Transform* match = nullptr;
        for (Transform* candidate : src.children())
            if (candidate->gameObject().name() == child->gameObject().name()) match = candidate;
        if (!match) continue;
        // Effects such as blood travel with the body to the copy.
        if (Transform* fx = src.find("FX")) fx->setParent(&dst, true);
        PoseDeadBody(*match, *child, shotPart, push);
    }
    if (shotPart && shotPart->name() == dst.gameObject().name()) {
        if (BulletTimeCamera* cam = BulletTimeCamera::find())
            cam->setLookTarget(Ref<GameObject>(dst.gameObject()));
        // The part that was shot flies on in the bullet's direction.
        if (Rigidbody* rb = dst.gameObject().getComponent<Rigidbody>()) rb->addImpulse(push);
    }
}

void DamageManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("hp: " + std::to_string(hp));
    lines.push_back("IsPlayer: " + std::to_string(IsPlayer));
    lines.push_back("KilledByAI: " + std::to_string(KilledByAI));
    lines.push_back("once: " + std::to_string(once));
}

}  // namespace wh
