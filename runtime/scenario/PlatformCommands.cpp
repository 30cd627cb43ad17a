/*
 * Registers four command families on one runner, in a fixed order.
 */
#include "runtime/scenario/PlatformCommands.h"

namespace wh {

void addPlatformCommands(ScenarioRunner& runner) {
    addUiCommands(runner);
    addInputCommands(runner);
    addHuntCommands(runner);
    addAdsCommands(runner);
}

}  // namespace wh
