#include "runtime/scenario/PlatformCommands.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh {

void addUiCommands(ScenarioRunner& /*runner*/) {}

}  // namespace wh
