/*
 * Describes a mesh renderer as text, giving its primitive shape and its material's name, or "none"
 * when no material is set.
 */
#include "platform/engine/game_object.h"
#include "platform/render.h"

namespace wh {

namespace {
const char* shapeName(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Box:
            return "box";
        case PrimitiveShape::Sphere:
            return "sphere";
        case PrimitiveShape::Capsule:
            return "capsule";
        case PrimitiveShape::Cylinder:
            return "cylinder";
        case PrimitiveShape::Plane:
            return "plane";
    }
    // Reached only by a value outside the listed shapes. Leaving out a default case lets compilers
    // warn when a new shape lacks a name.
    return "?";
}
}  // namespace

void MeshRenderer::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("shape: ") + shapeName(shape));
    lines.push_back("material: " + (sharedMaterial() ? sharedMaterial().name() : "none"));
}

}  // namespace wh
