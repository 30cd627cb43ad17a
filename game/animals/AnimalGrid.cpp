#include "game/animals/AnimalGrid.h"

#include <algorithm>
#include <cmath>

namespace wh {

namespace {
// Cell coordinates are kept well inside 32 bits, so a key and a range never overflow.
constexpr float kCoordLimit = 1.0e9f;
}  // namespace

void AnimalGrid::clear(float cell) {
    cell_ = std::isfinite(cell) && cell >= 1.0f ? cell : 1.0f;
    points_.clear();
    cellKeys_.clear();
    cellStart_.clear();
    built_ = true;
}

int AnimalGrid::coord(float v) const {
    const float c = std::floor(v / cell_);
    return int(std::clamp(c, -kCoordLimit, kCoordLimit));
}

namespace {
// Both cell coordinates packed into one key, bit for bit (no signed shift).
std::int64_t keyOf(int x, int z) {
    return std::int64_t((std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z));
}
}  // namespace

std::int64_t AnimalGrid::cellOf(float x, float z) const {
    return keyOf(coord(x), coord(z));
}

void AnimalGrid::add(int index, Vec3 position, std::uint64_t key) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return;
    points_.push_back({position, index, cellOf(position.x, position.z), key});
    built_ = false;
}

void AnimalGrid::build() {
    std::sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.index > b.index;
    });
    cellKeys_.clear();
    cellStart_.clear();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (cellKeys_.empty() || cellKeys_.back() != points_[i].cell) {
            cellKeys_.push_back(points_[i].cell);
            cellStart_.push_back(std::uint32_t(i));
        }
    }
    built_ = true;
}

int AnimalGrid::lastWithin(Vec3 centre, float radius, std::uint64_t skip) const {
    if (!built_ || !std::isfinite(radius) || radius <= 0.0f || points_.empty()) return -1;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) return -1;
    // The same test, term for term, as a plain walk over the list makes.
    const float reach2 = radius * radius;
    auto inside = [&](const Point& p) {
        if (skip != 0 && p.key == skip) return false;
        const Vec3 d = p.position - centre;
        return glm::dot(d, d) < reach2;
    };
    const int x0 = coord(centre.x - radius), x1 = coord(centre.x + radius);
    const int z0 = coord(centre.z - radius), z1 = coord(centre.z + radius);
    const double cells = (double(x1) - x0 + 1) * (double(z1) - z0 + 1);
    int best = -1;
    // A circle wider than the crowd: looking at every point costs less than every cell.
    if (cells > double(cellKeys_.size())) {
        for (const Point& p : points_)
            if (p.index > best && inside(p)) best = p.index;
        return best;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const std::int64_t key = keyOf(x, z);
            const auto at = std::lower_bound(cellKeys_.begin(), cellKeys_.end(), key);
            if (at == cellKeys_.end() || *at != key) continue;
            const std::size_t k = std::size_t(at - cellKeys_.begin());
            const std::size_t end = k + 1 < cellStart_.size() ? cellStart_[k + 1] : points_.size();
            // Highest index first within a cell: the first inside is this cell's best.
            for (std::size_t i = cellStart_[k]; i < end; ++i) {
                const Point& p = points_[i];
                if (p.index <= best) break;
                if (inside(p)) {
                    best = p.index;
                    break;
                }
            }
        }
    }
    return best;
}

}  // namespace wh
