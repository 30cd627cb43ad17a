/*
 * Adds one line to the component's description, giving whether the outline is visible, its four
 * colour components and its width.
 */
#include "platform/visual_extras/outline.h"

#include <string>

namespace wh {

void Outline::describe(std::vector<std::string>& lines) const {
    lines.push_back("outline: " + std::string(visible() ? "visible" : "hidden") + " colour " +
                    std::to_string(color.x) + " " + std::to_string(color.y) + " " +
                    std::to_string(color.z) + " " + std::to_string(color.w) + " width " +
                    std::to_string(width));
}

}  // namespace wh
