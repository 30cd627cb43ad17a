#include "runtime/navigation/NavBakeCache.h"

namespace wh {

DetourMeshPtr NavBakeCache::bakeOrReuse(const NavGeometry& geometry,
                                        const NavBuildSettings& settings) {
    return buildNavMesh(geometry, settings);
}

void NavBakeCache::clear() {}

std::size_t NavBakeCache::size() {
    return 0;
}

std::uint64_t NavBakeCache::hits() {
    return 0;
}

std::uint64_t NavBakeCache::misses() {
    return 0;
}

std::uint64_t NavBakeCache::keyOf(const NavGeometry&, const NavBuildSettings&) {
    return 0;
}

}  // namespace wh
