#pragma once
// Baked navigation meshes kept for the rest of the process, keyed by the exact
// geometry and settings they came from. A scene built a second time (a replayed
// level, the roaming map after a level, the next test's Application) gets its mesh
// as a copy of the kept tiles instead of a bake of a second or so. A changed
// geometry, even by one vertex, or a changed setting bakes again.
//
// Each entry holds its geometry (compared in full, so a hash collision can never
// hand out a wrong mesh) and the Detour data of every tile; the oldest entries go
// once more than kMaxEntries are kept. One mutex guards the whole cache: tests may
// run Applications on several threads.
#include <cstddef>
#include <cstdint>

#include "runtime/navigation/NavMeshBuilder.h"

namespace wh {

class NavBakeCache {
public:
    /// Meshes kept at most; the least recently used goes first.
    static constexpr std::size_t kMaxEntries = 8;

    /// A mesh for geometry baked with settings: a copy of a kept bake when one matches,
    /// else a fresh bake that is kept. nullptr when nothing walkable comes out of it.
    static DetourMeshPtr bakeOrReuse(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// Forgets every kept mesh (benchmarks of the bake itself).
    static void clear();
    /// Meshes kept now.
    static std::size_t size();
    /// Calls answered from a kept mesh since the process started.
    static std::uint64_t hits();
    /// Calls that had to bake since the process started.
    static std::uint64_t misses();
    /// 64-bit hash of the geometry and the settings that shape a bake.
    static std::uint64_t keyOf(const NavGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace wh
