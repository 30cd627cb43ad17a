#include "game/animals/RandomMovement.h"
namespace wh {
void RandomMovement::Jump() {}
void RandomMovement::onEnable() {}
void RandomMovement::onStart() {}
void RandomMovement::onUpdate() {}
void RandomMovement::describe(std::vector<std::string>&) const {}
}  // namespace wh
