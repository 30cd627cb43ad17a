#include "game/presentation/GameplayLobbyPlayerRandomPos.h"

#include <algorithm>

namespace wh {

void GameplayLobbyPlayerRandomPos::onEnable() {
    // Fewer than three spots would make the draw read past the list: draw among
    // the spots there are.
    const int spots = int(std::min<std::size_t>(PlayerPos.size(), 3));
    if (spots < 3)
        Log::warning(gameObject().path() + ": GameplayLobbyPlayerRandomPos has " +
                     std::to_string(spots) + " of 3 player spots");
    if (spots == 0) return;
    const int index = Random::Range(0, spots);
    GameObject* spot = PlayerPos[std::size_t(index)].get();
    GameObject* player = Player.get();
    if (!spot || !player) return;
    player->transform().setPositionAndRotation(spot->transform().position(),
                                               spot->transform().rotation());
}

}  // namespace wh
