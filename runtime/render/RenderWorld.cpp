/*
 * Keeps the registered cameras, lights, renderers and particle systems, and hands them out as
 * lists of plain pointers for drawing, leaving out entries whose object is gone. Renderers also
 * have a map from handle to index, which has to agree with renderers_ after each add and remove.
 * The update moves the playing particle systems forward on scaled or real time.
 */
#include "runtime/render/RenderWorld.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "runtime/core/Application.h"

namespace wh {

RenderWorld& RenderWorld::get() {
    return Application::current().serviceOrCreate<RenderWorld>();
}

RenderWorld* RenderWorld::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<RenderWorld>() : nullptr;
}

void RenderWorld::add(Renderer& r) {
    const HandleId id = r.handle();
    if (rendererAt_.count(id)) return;
    rendererAt_.emplace(id, renderers_.size());
    renderers_.emplace_back(r);
}

void RenderWorld::remove(Renderer& r) {
    auto at = rendererAt_.find(r.handle());
    if (at == rendererAt_.end()) return;
    // Emptied in place, not erased: erasing would shift the later renderers and make their indices
    // in rendererAt_ wrong.
    renderers_[at->second].reset();
    rendererAt_.erase(at);
    // With 10 entries, four gaps give 8 and return; the fifth gives 10 and closes them. Closing
    // keeps the order but moves entries, so the map is rebuilt from the new places.
    if (++rendererGaps_ * 2 < renderers_.size()) return;
    std::erase_if(renderers_, [](const Ref<Renderer>& x) { return !x; });
    rendererAt_.clear();
    for (std::size_t i = 0; i < renderers_.size(); ++i)
        rendererAt_.emplace(renderers_[i].id(), i);
    rendererGaps_ = 0;
}

std::vector<Camera*> RenderWorld::cameras() const {
    std::vector<Camera*> out = live(cameras_);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<Light*> RenderWorld::lights() const {
    return live(lights_);
}

std::vector<Renderer*> RenderWorld::renderers() const {
    std::vector<Renderer*> out = live(renderers_);
    std::erase_if(out, [](const Renderer* r) { return !r->visible; });
    return out;
}

std::vector<ParticleSystem*> RenderWorld::particleSystems() const {
    return live(particles_);
}

RenderWorld::DrawList RenderWorld::drawList() const {
    return {cameras(), lights(), renderers(), particleSystems()};
}

void RenderWorld::onUpdate(float dt) {
    std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
    const float real = Time::unscaledDeltaTime();
    // Copied: a hook started by a system must not invalidate the walk.
    std::vector<Ref<ParticleSystem>> systems = particles_;
    for (const Ref<ParticleSystem>& ref : systems) {
        // Resolved only at its turn, since a hook run by an earlier system may have destroyed this
        // one.
        ParticleSystem* p = ref.get();
        if (p && p->isPlaying()) p->advance(p->useUnscaledTime ? real : dt);
    }
}

}  // namespace wh
