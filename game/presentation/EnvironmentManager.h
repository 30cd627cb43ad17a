#pragma once
// Switches the environment scene's three terrain sets and the weather effects that
// belong to them. One manager per scene: a second one destroys its own object.
#include "platform/engine.h"

namespace wh {

class EnvironmentManager : public Component {
    WH_COMPONENT(EnvironmentManager)
public:
    /// The one live manager; reads empty once it was destroyed.
    static inline AppStatic<Ref<EnvironmentManager>> Instance{};

    /// The three terrain sets (each optional).
    Ref<GameObject> forestEnv;
    Ref<GameObject> snowyEnv;
    Ref<GameObject> desertEnv;
    /// Falling leaves, shown with the forest (optional).
    Ref<GameObject> LeavesVFX;
    /// Snowfall, shown with the snowy set (optional).
    Ref<GameObject> SnowVFX;

    /// Shows the forest set and its leaves, hides the others; nothing when it is unset.
    void SetForestEnvironment();
    /// Shows the snowy set and its snowfall, hides the others; nothing when it is unset.
    void SetSnowyEnvironment();
    /// Shows the desert set, hides the others and both effects; nothing when it is unset.
    void SetDesertEnvironment();

    /// Registers as Instance, or destroys this object when a live manager exists.
    void onCreate() override;
    /// The sets and effects with their shown state, for the scenario dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    void show(const Ref<GameObject>& set);
};

}  // namespace wh
