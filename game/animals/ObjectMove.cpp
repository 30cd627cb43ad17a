#include "game/animals/ObjectMove.h"
namespace wh {
void ObjectMove::onStart() {}
void ObjectMove::onUpdate() {}
void ObjectMove::describe(std::vector<std::string>&) const {}
}  // namespace wh
