#pragma once
// Each time it is enabled, switches on one random object of its list and spins it
// about its own up axis at a random 10..15 degrees per second while the component is
// active. Objects switched on by earlier enables stay on.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {

class RandomObjectActivator : public Component {
    WH_COMPONENT(RandomObjectActivator)
public:
    RandomObjectActivator() = default;

    /// Slowest and fastest spin, degrees per second of scaled time.
    static constexpr float kMinSpin = 10.0f;
    static constexpr float kMaxSpin = 15.0f;

    /// The objects one of which is switched on.
    std::vector<Ref<GameObject>> objectsToActivate;

    /// The object switched on by the last enable (empty before the first).
    Ref<GameObject> chosen() const { return chosen_; }
    /// Its spin, degrees per second.
    float spinSpeed() const { return speed_; }

    void onEnable() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    Routine spin(Ref<GameObject> target, float degreesPerSecond);
    Ref<GameObject> chosen_;
    float speed_ = 0.0f;
};

}  // namespace wh
