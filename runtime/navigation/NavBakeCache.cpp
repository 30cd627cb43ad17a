#include "runtime/navigation/NavBakeCache.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace wh {

namespace {

struct Entry {
    std::uint64_t key = 0;
    NavGeometry geometry;
    NavBuildSettings settings;
    BakedTiles tiles;
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
    std::uint64_t clock = 0;
};

// Lives for the whole process on purpose: reusing a bake across Applications (a
// restart of the game, the next test) is the point.
Cache& cache() {
    static Cache c;
    return c;
}

// Eight bytes at a time (a large map is half a megabyte of vertices); exactness is
// checked by comparing the geometry itself, so the hash only has to spread well.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void word(std::uint64_t w) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            word(w);
        }
        std::uint64_t tail = 0;
        if (n > i) std::memcpy(&tail, p + i, n - i);
        word(tail ^ n);
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

}  // namespace

std::uint64_t NavBakeCache::keyOf(const NavGeometry& geometry, const NavBuildSettings& s) {
    Hasher h;
    h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    h.bytes(geometry.walkable.data(), geometry.walkable.size());
    for (float f :
         {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope})
        h.value(f);
    h.value(s.maxCells);
    h.value(s.tileCells);
    return h.h;
}

DetourMeshPtr NavBakeCache::bakeOrReuse(const NavGeometry& geometry,
                                        const NavBuildSettings& settings) {
    const std::uint64_t key = keyOf(geometry, settings);
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        for (Entry& e : c.entries) {
            if (e.key != key || !(e.settings == settings) || !(e.geometry == geometry)) continue;
            ++c.hits;
            e.lastUse = ++c.clock;
            // The mesh takes copies, so the kept tiles stay as they are.
            return makeNavMesh(e.tiles);
        }
    }
    // Baked outside the lock: a bake takes long and another thread may want a kept mesh.
    Entry fresh;
    fresh.key = key;
    fresh.geometry = geometry;
    fresh.settings = settings;
    fresh.tiles = bakeNavTiles(geometry, settings);
    DetourMeshPtr mesh = makeNavMesh(fresh.tiles);
    std::lock_guard lock(c.mutex);
    ++c.misses;
    fresh.lastUse = ++c.clock;
    if (c.entries.size() >= kMaxEntries) {
        auto oldest =
            std::min_element(c.entries.begin(), c.entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        c.entries.erase(oldest);
    }
    c.entries.push_back(std::move(fresh));
    return mesh;
}

void NavBakeCache::clear() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.entries.clear();
}

std::size_t NavBakeCache::size() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.entries.size();
}

std::uint64_t NavBakeCache::hits() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.hits;
}

std::uint64_t NavBakeCache::misses() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.misses;
}

}  // namespace wh
