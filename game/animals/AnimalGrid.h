#pragma once
// A flat grid of points on the ground plane (x, z), so "which listed animal stands
// within r of here" costs the cells the circle touches, not the whole list.
//
// Design note: points keep the index they had in the list the grid was built from,
// and a query answers with the highest qualifying index: the one a walk from the end
// of that list would have met first. The grid knows nothing of objects or of the
// runtime; a caller builds it once per physics step from whatever list it searches and
// asks as often as it likes until the list or the step changes.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace wh {

class AnimalGrid {
public:
    /// Side of one cell, metres (usually 16: about half a predator's sight).
    static constexpr float kDefaultCell = 16.0f;

    /// Empties the grid and sets its cell side, metres (non-finite or below 1 uses 1).
    void clear(float cell = kDefaultCell);
    /// Adds the point of list entry index (indices need not be contiguous), with a key a
    /// query may skip (an object's handle; 0 for none). A non-finite position is left out:
    /// no distance to it can be below any radius.
    void add(int index, Vec3 position, std::uint64_t key = 0);
    /// Sorts what was added into cells; queries see only what was added before it.
    void build();

    /// The highest index whose point lies strictly closer than radius (metres, on all three
    /// axes) to centre, leaving out points added with key skip (0 skips nothing); -1 when
    /// none. A radius that is not a positive finite number finds nothing.
    int lastWithin(Vec3 centre, float radius, std::uint64_t skip = 0) const;

    /// Points in the grid.
    int size() const { return int(points_.size()); }

private:
    struct Point {
        Vec3 position;
        int index;
        std::int64_t cell;
        std::uint64_t key;
    };
    std::int64_t cellOf(float x, float z) const;
    int coord(float v) const;
    float cell_ = kDefaultCell;
    std::vector<Point> points_;
    // Sorted by cell, then by index downwards; cellStart_ is parallel to cellKeys_.
    std::vector<std::int64_t> cellKeys_;
    std::vector<std::uint32_t> cellStart_;
    bool built_ = true;
};

}  // namespace wh
