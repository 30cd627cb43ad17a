#include "game/animals/RandomNavMeshPosition.h"
namespace wh {
void RandomNavMeshPosition::PickDestination() {}
void RandomNavMeshPosition::onStart() {}
void RandomNavMeshPosition::onUpdate() {}
void RandomNavMeshPosition::describe(std::vector<std::string>&) const {}
}  // namespace wh
