#pragma once
// A predator's forward bite: every physics step a 10-unit ray straight ahead deals
// 10 damage to whatever health component it rests on. Far from the hunter (the animal
// brain's distance bands) the ray is cast only every few steps and the bite carries the
// damage of the steps skipped, so a far prey loses health at the same rate; between two
// rays the jaws sit out the physics steps (the pass does not call them).
#include <cstdint>

#include "game/animals/AnimalAIScript.h"
#include "platform/engine.h"

namespace wh {

class AnimalAttackDamageScript : public Component {
    WH_COMPONENT(AnimalAttackDamageScript)
public:
    AnimalAttackDamageScript() = default;
    /// Damage of one step's bite, hit points.
    static constexpr int kStepDamage = 10;
    /// Metres the bite ray reaches ahead of the jaws.
    static constexpr float kReach = 10.0f;
    void onPhysicsStep() override;

private:
    // Steps since the last ray, this one included, and steps run in all.
    int skipped_ = 0;
    std::uint32_t steps_ = 0;
    // Physics steps between two rays at the hunter's distance, the jaws' place read only
    // when it may have changed (a step without a ray touches nothing else).
    ThinkBand band_;
};

}  // namespace wh
