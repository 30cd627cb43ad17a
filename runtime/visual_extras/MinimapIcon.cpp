/*
 * Tells whether an icon should show on the map and where, using the object's world x and z and
 * dropping its height.
 */
#include "platform/visual_extras/minimap_icon.h"

#include "platform/engine/game_object.h"

namespace wh {

bool MinimapIcon::visible() const {
    return isActiveAndEnabled() && shown && !removed_;
}

Vec2 MinimapIcon::mapPosition() const {
    Vec3 p = transform().position();
    return {p.x, p.z};
}

void MinimapIcon::describe(std::vector<std::string>& lines) const {
    lines.push_back("icon: " + iconName + (visible() ? " visible" : " hidden") +
                    (removed_ ? " removed" : ""));
}

}  // namespace wh
