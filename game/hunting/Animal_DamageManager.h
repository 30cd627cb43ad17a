#pragma once
// A reduced health component for objects that only need to die with a ragdoll body:
// no score, no mission count, no rescue, no blood overlay. Death comes at 0 hit points
// or less (not 1) and removes the object 1 s later.
#include <vector>

#include "platform/engine.h"

namespace wh {

class Animal_DamageManager : public Component {
    WH_COMPONENT(Animal_DamageManager)
public:
    Animal_DamageManager() = default;

    /// Dead-body replacements (one is chosen at random).
    std::vector<Ref<GameObject>> deadbody;
    /// Seconds of scaled time a dead-body copy lives.
    float DeadBodyLifeTime = 60.0f;
    /// Hit points.
    int hp = 100;
    /// Base score (kept for scene data; this component awards none).
    int GiveScore = 10;
    /// Distance of the last bullet hit, metres.
    float distancedamage = 0.0f;
    /// This is the player's health.
    bool IsPlayer = false;
    /// Hit-zone suffix of the last bullet hit.
    int deadsuffix = 0;
    /// Push of the last bullet hit.
    Vec3 hitvelocity{0, 0, 0};
    /// Hit-zone object of the last bullet hit.
    Ref<GameObject> hitobject;
    /// The death has not run yet.
    bool once = true;

    /// After the death of a non-player: awards nothing.
    virtual void AfterDead(int suffix);
    /// Bullet damage; ignored on a dead object (returns true); true when hp is now 0 or less.
    virtual bool ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance);
    /// As above, remembering the zone's suffix.
    virtual bool ApplyDamage(int damage, Vec3 velosity, Ref<GameObject> hit, float distance,
                             int suffix);
    /// Plain damage; ignored on a dead object (returns true).
    virtual bool ApplyDamage(int damage);

    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void Dead(int suffix);
};

}  // namespace wh
