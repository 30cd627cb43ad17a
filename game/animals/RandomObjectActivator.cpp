#include "game/animals/RandomObjectActivator.h"
namespace wh {
void RandomObjectActivator::onEnable() {}
void RandomObjectActivator::describe(std::vector<std::string>&) const {}
}  // namespace wh
