/*
 * Samples the player's hit points on a timer and shows them as a fraction of the starting value.
 * Start takes the health component and the 100 % mark, then launches an endless refresh routine.
 * The death presentation is separate and uses nothing that start prepares.
 */
#include "game/hunting/HealthBarManager.h"

#include <cmath>
#include <string>

#include "game/hunting/DamageManager.h"
#include "platform/animation.h"
#include "platform/ui.h"

namespace wh {

void HealthBarManager::onStart() {
    if (!HealthBar) return;
    DamageManager* health = getComponent<DamageManager>();
    if (!health) return;
    Instance = health;
    // Read once: a later change of hp is measured against this mark, so 75 left of 150 fills half
    // the bar.
    TotalHealth = float(health->hp);
    if (TotalHealth <= 0)
        Log::warning("HealthBarManager: " + gameObject().path() + " starts with " +
                     std::to_string(health->hp) + " hit points; the bar shows 0%");
    // The refresh loop has no exit of its own and relies on this pause, so NaN, infinity, zero and
    // negative values are replaced before it starts.
    if (!std::isfinite(executeDelay) || executeDelay <= 0) {
        Log::warning("HealthBarManager: " + gameObject().path() +
                     " executeDelay is not a delay; using 0.2 s");
        executeDelay = 0.2f;
    }
    StartRoutine(refresh());
}

Routine HealthBarManager::refresh() {
    for (;;) {
        refreshOnce();
        co_await waitSeconds(executeDelay);
    }
}

void HealthBarManager::refreshOnce() {
    Image* bar = HealthBar.get();
    const DamageManager* health = Instance.get();
    if (!bar || !health) return;
    // Without a positive 100 % mark there is no fraction to show.
    bar->setFillAmount(TotalHealth > 0 ? float(health->hp) / TotalHealth : 0.0f);
    // The label follows the bar's own fill and drops the fraction: 1 of 150 hit points reads 0%
    // while the player still lives.
    if (Text* label = HealthBar_Text.get())
        label->setText(std::to_string(int(bar->fillAmount() * 100.0f)) + "%");
}

void HealthBarManager::PlayerDeadAnimation() {
    // Animals find their prey by tag: an untagged body is no longer chosen.
    gameObject().setTag("Untagged");
    if (GameObject* body = thirdPersonCharacter.get())
        if (Animator* animator = body->getComponentInChildren<Animator>(true))
            animator->setTrigger("Dead");
    if (GameObject* camera = Vmcamera.get()) camera->setActive(true);
}

void HealthBarManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("TotalHealth: " + std::to_string(TotalHealth));
    const DamageManager* health = Instance.get();
    lines.push_back("hp: " + (health ? std::to_string(health->hp) : std::string("none")));
}

}  // namespace wh
