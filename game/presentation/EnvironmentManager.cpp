/*
 * Keeps one terrain set visible at a time. The three setters pass their set to show(), which also
 * matches the weather effects to the choice, and other code reaches the manager through Instance.
 */
#include "game/presentation/EnvironmentManager.h"

namespace wh {

void EnvironmentManager::onCreate() {
    if (EnvironmentManager* live = Instance.get().get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<EnvironmentManager>(this);
}

void EnvironmentManager::SetForestEnvironment() {
    show(forestEnv);
}
void EnvironmentManager::SetSnowyEnvironment() {
    show(snowyEnv);
}
void EnvironmentManager::SetDesertEnvironment() {
    show(desertEnv);
}

void EnvironmentManager::show(const Ref<GameObject>& set) {
    GameObject* chosen = set.get();
    // An unset choice leaves the scene as it was instead of hiding every set.
    if (!chosen) return;
    for (const Ref<GameObject>* each : {&forestEnv, &snowyEnv, &desertEnv})
        if (GameObject* o = each->get()) o->setActive(o == chosen);
    // Each effect follows the comparison with its own set, so choosing the desert fails both tests
    // and hides leaves and snow alike.
    if (GameObject* leaves = LeavesVFX.get()) leaves->setActive(chosen == forestEnv.get());
    if (GameObject* snow = SnowVFX.get()) snow->setActive(chosen == snowyEnv.get());
}

void EnvironmentManager::describe(std::vector<std::string>& lines) const {
    auto state = [](const Ref<GameObject>& r) {
        GameObject* o = r.get();
        return o ? (o->name() + (o->activeSelf() ? " (shown)" : " (hidden)")) : std::string("none");
    };
    lines.push_back("forestEnv: " + state(forestEnv));
    lines.push_back("snowyEnv: " + state(snowyEnv));
    lines.push_back("desertEnv: " + state(desertEnv));
    lines.push_back("LeavesVFX: " + state(LeavesVFX));
    lines.push_back("SnowVFX: " + state(SnowVFX));
}

}  // namespace wh
