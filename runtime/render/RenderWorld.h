#pragma once
// Everything enabled that the front end draws, and the clock of particle systems.
// Components register here when enabled and leave when disabled; the lists hold
// handles, so a destroyed component is skipped, never touched.
#include <unordered_map>
#include <vector>

#include "platform/render.h"
#include "runtime/core/Service.h"

namespace wh {

class RenderWorld : public Service {
public:
    /// Runs in the Render phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Render; }
    /// The current Application's render world, created on first use.
    static RenderWorld& get();
    /// The current Application's render world if it exists (never creates one).
    static RenderWorld* find();

    /// Enabled cameras in draw order: ascending depth, then enable order.
    std::vector<Camera*> cameras() const;
    /// Enabled cameras in the order they were enabled.
    std::vector<Camera*> camerasInEnableOrder() const { return live(cameras_); }
    /// Enabled lights in enable order.
    std::vector<Light*> lights() const;
    /// Enabled, visible renderers in enable order.
    std::vector<Renderer*> renderers() const;
    /// Enabled particle systems in enable order.
    std::vector<ParticleSystem*> particleSystems() const;

    /// One frame's picture for the front end.
    struct DrawList {
        std::vector<Camera*> cameras;
        std::vector<Light*> lights;
        std::vector<Renderer*> renderers;
        std::vector<ParticleSystem*> particleSystems;
    };
    DrawList drawList() const;

    /// Advances playing particle systems by the frame's scaled (or real) time.
    void onUpdate(float dt) override;

    void add(Camera& c) { addTo(cameras_, c); }
    void remove(Camera& c) { removeFrom(cameras_, c); }
    void add(Light& l) { addTo(lights_, l); }
    void remove(Light& l) { removeFrom(lights_, l); }
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(ParticleSystem& p) { addTo(particles_, p); }
    void remove(ParticleSystem& p) { removeFrom(particles_, p); }

private:
    template <class T>
    static void addTo(std::vector<Ref<T>>& list, T& item) {
        Ref<T> ref(item);
        for (const Ref<T>& r : list)
            if (r == ref) return;
        list.push_back(ref);
    }
    template <class T>
    static void removeFrom(std::vector<Ref<T>>& list, T& item) {
        Ref<T> ref(item);
        std::erase(list, ref);
    }
    template <class T>
    static std::vector<T*> live(const std::vector<Ref<T>>& list) {
        std::vector<T*> out;
        for (const Ref<T>& r : list)
            if (T* t = r.get()) out.push_back(t);
        return out;
    }

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<Renderer>> renderers_;
    // Renderers come and go by the thousand with the animals: each one's place in
    // renderers_ by handle, so leaving empties its entry at once (a gap live() skips)
    // and the list closes its gaps only once they are half of it.
    std::unordered_map<HandleId, std::size_t> rendererAt_;
    std::size_t rendererGaps_ = 0;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace wh
