#include "game/animals/AnimalAttackDamageScript.h"

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/MasterController.h"
#include "platform/physics.h"

namespace wh {

void AnimalAttackDamageScript::onPhysicsStep() {
    ++skipped_;
    ++steps_;
    if (const int every = band_.every(*this); every > 1) {
        // Predators of one herd cast on different steps: hash the handle for the phase.
        const std::uint32_t phase = std::uint32_t((handle() * 0x9E3779B97F4A7C15ull) >> 60);
        if ((steps_ + phase) % std::uint32_t(every) != 0) return;
    }
    // At most the farthest band's steps: the damage stays small.
    const int steps = skipped_ < AnimalAIScript::kFarthestThinkEvery
                          ? skipped_
                          : AnimalAIScript::kFarthestThinkEvery;
    skipped_ = 0;
    RaycastHit hit;
    if (!Physics::raycast(transform().position(), transform().forward(), hit, 10.0f)) return;
    const Collider* target = hit.collider.get();
    if (!target) return;
    if (DamageManager* health = target->gameObject().getComponent<DamageManager>())
        health->ApplyDamage(kStepDamage * steps);
}

}  // namespace wh
