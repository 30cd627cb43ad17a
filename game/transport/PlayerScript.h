#pragma once
// Marks a player template (truck or animal) with the controls it drives.
#include "platform/engine.h"

namespace wh {

/// What a player object is driven as.
enum class PlayerType : int { None = 0, Vehicle = 1, Animal = 2 };

/// On every player template: the level set-up reads playerType to pick the controls.
class PlayerScript : public Component {
    WH_COMPONENT(PlayerScript)
public:
    PlayerScript() = default;
    explicit PlayerScript(PlayerType type) : playerType(type) {}
    PlayerType playerType = PlayerType::None;
};

}  // namespace wh
