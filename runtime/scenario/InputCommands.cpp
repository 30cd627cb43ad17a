#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {

void addInputCommands(ScenarioRunner& /*runner*/) {}

}  // namespace wh
