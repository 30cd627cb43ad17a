/*
 * Holds a line's points behind bounds-checked access, warning on bad writes, and converts them to
 * world space on request.
 */
#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "platform/render.h"

namespace wh {

void LineRenderer::setPositionCount(int count) {
    if (count < 0) {
        Log::warning(gameObject().path() + ": LineRenderer position count " +
                     std::to_string(count) + " is negative; 0 used.");
        count = 0;
    }
    // Existing points are kept. Growing from 3 to 5 appends two zero points; shrinking drops those
    // at the end.
    positions.resize(std::size_t(count), Vec3(0));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::warning(gameObject().path() + ": LineRenderer position " + std::to_string(index) +
                     " is out of range (" + std::to_string(positionCount()) + " points); ignored.");
        return;
    }
    positions[std::size_t(index)] = p;
}

// Out-of-range reads quietly give zero, which worldPosition then turns into the object's own
// position when useWorldSpace is off.
Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions[std::size_t(index)];
}

Vec3 LineRenderer::worldPosition(int index) const {
    Vec3 p = getPosition(index);
    return useWorldSpace ? p : transform().transformPoint(p);
}

void LineRenderer::describe(std::vector<std::string>& lines) const {
    lines.push_back("points: " + std::to_string(positionCount()));
}

}  // namespace wh
