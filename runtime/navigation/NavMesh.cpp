/*
 * Hands static navigation queries and the bake cell size straight to the current NavigationWorld,
 * keeping no state itself.
 */
#include "platform/navigation.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh {

std::optional<NavMeshHit> NavMesh::samplePosition(Vec3 source, float maxDistance) {
    return NavigationWorld::current().samplePosition(source, maxDistance);
}

void NavMesh::setBakeCellSize(float metres) {
    NavigationWorld::current().setSceneCellSize(metres);
}

}  // namespace wh
