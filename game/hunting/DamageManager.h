#pragma once
// The health component of huntable animals and of the player.
//
// Design note: damage only lowers hp and reports; death is decided once per frame
// in onUpdate (hp at 1 or less), so several hits in one frame lead to a single
// death sequence. An animal's death disables this component, which is what makes
// the sequence run once; the player's stays enabled and relies on `once`.
// Creature damage (bites, blows) is the one-argument ApplyDamage: it has no
// rescue test and no "already dead" test, and a kill by it earns no score.
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine.h"

namespace wh {

class Hit_Head;
class Hit_Body;
class LevelTargetManager;

class DamageManager : public Component {
    WH_COMPONENT(DamageManager)
private:
    // The earliest due time among the adopted zones' checks (scaled seconds), so a frame
    // without a due check costs one test. Kept first, beside hp: every animal's health is
    // visited every frame, and one memory line for both is what that visit costs.
    double nextZoneCheck_ = std::numeric_limits<double>::infinity();

public:
    DamageManager() = default;

    /// Hit points; spawners may replace it with their spawn point's health.
    int hp = 100;
    /// Base score of the kill.
    int GiveScore = 10;
    /// This is the player's health.
    bool IsPlayer = false;
    /// Bullets do nothing to this object (creature damage still does).
    bool Rescue = false;
    /// Dead-body replacements for the player's death (one is chosen at random).
    std::vector<Ref<GameObject>> deadbody;
    /// Seconds of scaled time a dead-body copy lives.
    float DeadBodyLifeTime = 60.0f;
    /// Distance of the last bullet hit, units from the shot's origin.
    float distancedamage = 0.0f;
    /// Hit-zone suffix of the last bullet hit (0 body, 1 head, 2 front leg, 3 back leg,
    /// 4 rear).
    int deadsuffix = 0;
    /// Push of the last bullet hit, world units.
    Vec3 hitvelocity{0, 0, 0};
    /// Hit-zone object of the last bullet hit.
    Ref<GameObject> hitobject;
    /// The killing damage came from a creature, not from a bullet; never cleared.
    bool KilledByAI = false;
    /// The head zone hit last (it registers itself here); removed at death.
    Ref<Hit_Head> hit_Head;
    /// Every body zone among the object's children, gathered at start; removed at death.
    std::vector<Ref<Hit_Body>> hit_Body;
    /// The one-time part of the death sequence has not run yet.
    bool once = true;

    /// The score and clean-up part of an animal's death, with the last hit's suffix;
    /// disables this component.
    virtual void AfterDead(int suffix);
    /// Bullet damage without a zone: damage hit points (the zone's product), velosity the
    /// push (bullet direction × hit force), hit the struck zone's object, distance the
    /// shot's length in metres. Ignored on a Rescue object (returns false) and on a dead
    /// one (returns true); else returns true when hp is now 0 or less.
    virtual bool ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance);
    /// As the zone-less bullet form, also remembering the zone's suffix (0 body, 1 head,
    /// 2 front leg, 3 back leg, 4 rear) for the score.
    virtual bool ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance,
                             int suffix);

    /// Creature damage of damage points (usually 10 or 40): sends "OnHit" to this
    /// object's components, lowers hp, and returns true when hp is now 0 or less
    /// (then the kill counts as the creature's).
    virtual bool ApplyDamage(int damage);
    /// Same as ApplyDamage(damage); attackedByAI is not used.
    virtual bool ApplyDamage(int damage, int attackedByAI);

    /// Seconds of scaled time from the player's death to the failed panel.
    static constexpr float kFailedPanelDelay = 4.0f;

    /// Takes over the half-second last-target check of one of this animal's hit zones: the
    /// per-frame test here serves all of them, instead of a routine per zone. False when
    /// this component is not running (disabled, or its object inactive): the zone then
    /// keeps its own routine.
    bool adoptZoneCheck(Hit_Body& zone);
    /// The same for the head zone.
    bool adoptZoneCheck(Hit_Head& zone);
    /// Zones whose last-target check this component runs.
    int adoptedZoneChecks() const { return int(zoneChecks_.size()); }
    /// Something besides the zone checks set a zone's HasAction: the next check writes every
    /// zone's flag again instead of trusting the one it wrote last.
    void zoneActionsChanged();
    /// Slack, metres, beyond a zone's measured distance from this component's object within
    /// which the zone counts as possibly near the player's 50 m line: the zones are read one
    /// by one only when the animal stands that close to the line.
    static constexpr float kZoneSlack = 5.0f;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void describe(std::vector<std::string>& lines) const override;

    /// Poses a dead-body copy like the living body, part by part (matched by name), moves the
    /// "FX" effects over, and gives the part named like shotPart the push (the bullet-time
    /// camera follows it).
    static void PoseDeadBody(Transform& src, Transform& dst, const GameObject* shotPart, Vec3 push);

private:
    // The mission is won (kill-cam or complete panel) or lost: the hunter takes no more bites.
    bool levelDecided() const;
    void Dead(int suffix);
    void animalDeath(int suffix);
    void playerDeath();
    void PlayerDead();
    void AfterDeathUpdateValues();
    void countKill(LevelTargetManager& mission, const std::string& name);
    void pruneAnimalList();
    void showBlood();
    bool bulletDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance);
    void placeDeadBody();

    // The adopted zones' checks, each due at its own time (scaled seconds). What a check
    // needs of its zone is kept here, taken when the zone started, so a check whose answer
    // is plain from the animal's own place (the mission is not down to its last target, or
    // the whole body is well beyond or within the 50 m line) and the same as last time
    // touches no zone at all: with ten zones an animal that was most of what a herd cost.
    struct ZoneCheck {
        Ref<Hit_Body> body;
        Ref<Hit_Head> head;
        double due = 0;
        // The zone's player and, for a head, the mission it took at start (a body zone
        // asks for the current one).
        Ref<GameObject> player;
        Ref<LevelTargetManager> mission;
        // The zone asks the animal's AI instead of setting its own flag (open world).
        bool openWorld = false;
        // Metres from this component's object to the zone when it was last read.
        float reach = 0;
        // The HasAction this check wrote last: 0, 1, or -1 when it is not known.
        signed char shown = -1;
    };
    std::vector<ZoneCheck> zoneChecks_;
    bool adopt(ZoneCheck check, HandleId zone);
    void runZoneChecks(double now);
    // One due check; own is the animal's place, read on first need.
    void checkZone(ZoneCheck& check, std::optional<Vec3>& own);
};

}  // namespace wh
