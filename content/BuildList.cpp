#include "content/BuildList.h"

#include "content/scenes/StandIns.h"
#include "content/scenes/Enviroment.h"

namespace wh::content {

BuildList buildList() {
    // The menu must stay at index 1, and indices 3 and 4 are loaded by number from
    // the hunting and open-world levels.
    return {
        {"Boot", buildBootStandIn},
        {"MainMenu", [] { buildStandIn("MainMenu"); }},
        {"ProtoType_DinoTransportaion", [] { buildStandIn("ProtoType_DinoTransportaion"); }},
        {"Level_Vistarig", [] { buildStandIn("Level_Vistarig"); }},
        {"OpenWorldLevel", [] { buildStandIn("OpenWorldLevel"); }},
        {"FreeMode", [] { buildStandIn("FreeMode"); }},
        {"Enviroment", buildEnviroment},
    };
}

}  // namespace wh::content
