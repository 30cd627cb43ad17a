#pragma once
// The hunter's stance for the level it sits on: whether the body may walk or only aim.
// Applied each time the level object is switched on, beside the level's mission sheet
// (which switches the on-screen layout the same way).
#include <string>
#include <vector>

#include "platform/engine.h"

namespace wh {
class FirstPersonBody;
}

namespace wh::content::hunting {

class HunterStance : public Component {
    WH_COMPONENT(HunterStance)
public:
    HunterStance() = default;
    /// The hunter's body.
    Ref<FirstPersonBody> body;
    /// The level lets the hunter walk.
    bool walking = false;

    void onEnable() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh::content::hunting
