#include "platform/engine/game_object.h"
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

}  // namespace wh
