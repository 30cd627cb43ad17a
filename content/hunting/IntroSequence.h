#pragma once
// Shows a level's intro cameras one after another: each holds the view for
// `shotSeconds`, then gives way (priority 0) to the next; the last one stays until the
// level controller hands the view to the hunter at the start of play.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {
class VirtualCamera;
}

namespace wh::content::hunting {

class IntroSequence : public Component {
    WH_COMPONENT(IntroSequence)
public:
    IntroSequence() = default;
    /// The level's intro cameras in showing order (highest priority first).
    std::vector<Ref<VirtualCamera>> cameras;
    /// Seconds of scaled time each camera holds the view (usually 3..4).
    float shotSeconds = 3.5f;

    void onEnable() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    float elapsed_ = 0;
    int shown_ = 0;
};

}  // namespace wh::content::hunting
