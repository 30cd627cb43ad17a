#include "content/BuildList.h"

#include "content/hunting/HuntingScene.h"
#include "content/openworld/OpenWorldScene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/Enviroment.h"
#include "content/scenes/FreeModeScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/TransportLevelScene.h"

namespace wh::content {

BuildList buildList() {
    // The menu must stay at index 1, and indices 3 and 4 are loaded by number from
    // the hunting and open-world levels.
    return {
        {"Boot", buildBoot},
        {"MainMenu", buildMainMenu},
        {"ProtoType_DinoTransportaion", buildTransportLevel},
        {"Level_Vistarig", [] { buildHuntingLevel(); }},
        {"OpenWorldLevel", openworld::buildOpenWorldLevel},
        {"FreeMode", buildFreeMode},
        {"Enviroment", buildEnviroment},
    };
}

}  // namespace wh::content
