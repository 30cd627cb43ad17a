#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "platform/render.h"
#include "runtime/render/RenderWorld.h"

namespace wh {

Renderer::Renderer(const Renderer& other)
    : Component(other), visible(other.visible), shared_(other.shared_) {}

void Renderer::setSharedMaterial(Material m) {
    shared_ = std::move(m);
    instanced_ = false;
}

Material Renderer::material() {
    // The first use gives this renderer its own copy, so edits stay on this object.
    if (!instanced_ && shared_) {
        shared_ = shared_.clone();
        instanced_ = true;
    }
    return shared_;
}

void Renderer::setMaterial(Material m) {
    shared_ = std::move(m);
    instanced_ = true;
}

void Renderer::onEnable() {
    RenderWorld::get().add(*this);
}

void Renderer::onDisable() {
    if (RenderWorld* world = RenderWorld::find()) world->remove(*this);
}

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
    return "?";
}
}  // namespace

void MeshRenderer::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("shape: ") + shapeName(shape));
    lines.push_back("material: " + (sharedMaterial() ? sharedMaterial().name() : "none"));
}

void LineRenderer::setPositionCount(int count) {
    if (count < 0) {
        Log::warning(gameObject().path() + ": LineRenderer position count " +
                     std::to_string(count) + " is negative; 0 used.");
        count = 0;
    }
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
