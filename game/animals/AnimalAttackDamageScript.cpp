#include "game/animals/AnimalAttackDamageScript.h"

#include <algorithm>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/MasterController.h"
#include "platform/physics.h"

namespace wh {

void AnimalAttackDamageScript::onPhysicsStep() {
    const std::uint64_t now = Time::physicsStepCount();
    const int called =
        lastCall_ != 0 && now > lastCall_
            ? int(std::min<std::uint64_t>(now - lastCall_, std::uint64_t(restAsked_) + 1))
            : 1;
    lastCall_ = now;
    restAsked_ = 0;
    skipped_ += called;
    steps_ += std::uint32_t(called);
    // Predators of one herd cast on different steps: hash the handle for the phase.
    const std::uint32_t phase = std::uint32_t((handle() * 0x9E3779B97F4A7C15ull) >> 60);
    const int every = band_.every(*this);
    // Until the next ray is due the pass need not call again.
    restAsked_ = band_.rest(*this, steps_, phase);
    if (every > 1 && (steps_ + phase) % std::uint32_t(every) != 0) return;
    // At most the farthest band's steps: the damage stays small.
    const int steps = skipped_ < AnimalAIScript::kFarthestThinkEvery
                          ? skipped_
                          : AnimalAIScript::kFarthestThinkEvery;
    skipped_ = 0;
    const Vec3 from = transform().position();
    const Vec3 ahead = transform().forward();
    RaycastHit hit;
    // Most steps the ray meets what it met last time (the ground at the same slant below
    // a walking head): cast that far first, and the rest only when it met nothing. The
    // nearest hit within the whole reach is the same, at about half the search.
    const float first = lastMet_ > 0.0f ? std::min(kReach, lastMet_ + kMetSlack) : kReach;
    bool met = Physics::raycast(from, ahead, hit, first);
    float offset = 0.0f;
    if (!met && first < kReach) {
        offset = first;
        met = Physics::raycast(from + ahead * first, ahead, hit, kReach - first);
    }
    lastMet_ = met ? offset + hit.distance : 0.0f;
    if (!met) return;
    const Collider* target = hit.collider.get();
    if (!target) return;
    if (DamageManager* health = target->gameObject().getComponent<DamageManager>())
        health->ApplyDamage(kStepDamage * steps);
}

}  // namespace wh
