#include "content/environment/MapEdges.h"

#include <cmath>

#include "platform/physics.h"

namespace wh::content::environment {

GameObject& buildMapEdges(Transform& parent, const TerrainLook& look, float halfSize) {
    (void)look;
    if (!std::isfinite(halfSize) || halfSize < 10.0f || halfSize > 5000.0f) {
        Log::warning("Map edge half size out of range; using the default.");
        halfSize = kEdgeInnerHalfSize;
    }
    GameObject& root = CreateObject("MapEdges", &parent);
    return root;
}

}  // namespace wh::content::environment
