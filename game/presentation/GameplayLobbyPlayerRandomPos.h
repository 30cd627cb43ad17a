#pragma once
// Places the player at one of three spots, drawn at random each time it is enabled.
#include <vector>

#include "platform/engine.h"

namespace wh {

class GameplayLobbyPlayerRandomPos : public Component {
    WH_COMPONENT(GameplayLobbyPlayerRandomPos)
public:
    GameplayLobbyPlayerRandomPos() = default;

    /// The spots (the first three are drawn from).
    std::vector<Ref<GameObject>> PlayerPos;
    /// The object placed.
    Ref<GameObject> Player;

    /// Gives Player the position and rotation of spot 0, 1 or 2, drawn uniformly.
    void onEnable() override;
};

}  // namespace wh
