/*
 * Registers a light with the RenderWorld while it is enabled and describes it as text; removal
 * tolerates a world that no longer exists.
 */
#include "platform/render.h"
#include "runtime/render/RenderWorld.h"

namespace wh {

void Light::onEnable() {
    RenderWorld::get().add(*this);
}

void Light::onDisable() {
    if (RenderWorld* world = RenderWorld::find()) world->remove(*this);
}

void Light::describe(std::vector<std::string>& lines) const {
    // A type that is neither directional nor point is reported as spot.
    const char* kind = type == LightType::Directional ? "directional"
                       : type == LightType::Point     ? "point"
                                                      : "spot";
    lines.push_back(std::string("type: ") + kind);
    lines.push_back("intensity: " + std::to_string(intensity));
}

}  // namespace wh
