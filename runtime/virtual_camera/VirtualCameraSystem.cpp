/*
 * Keeps the lists of enabled virtual cameras and brains, picks the camera that should win, and
 * ticks the brains. Both lists hold weak references that are checked before use, and dead ones are
 * swept out in the late update. Each brain is ticked in the physics step, the late update or both,
 * depending on its two update settings.
 */
#include "runtime/virtual_camera/VirtualCameraSystem.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "runtime/core/Application.h"

namespace wh {

VirtualCameraSystem& VirtualCameraSystem::get() {
    return Application::current().serviceOrCreate<VirtualCameraSystem>();
}

VirtualCameraSystem* VirtualCameraSystem::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<VirtualCameraSystem>() : nullptr;
}

std::vector<VirtualCamera*> VirtualCameraSystem::cameras() const {
    std::vector<VirtualCamera*> out;
    for (const Ref<VirtualCamera>& r : cameras_)
        if (VirtualCamera* v = r.get()) out.push_back(v);
    return out;
}

VirtualCamera* VirtualCameraSystem::highestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras()) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void VirtualCameraSystem::add(VirtualCamera& v) {
    Ref<VirtualCamera> ref(v);
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
}

void VirtualCameraSystem::remove(VirtualCamera& v) {
    std::erase(cameras_, Ref<VirtualCamera>(v));
}

void VirtualCameraSystem::add(CameraBrain& b) {
    Ref<CameraBrain> ref(b);
    if (std::find(brains_.begin(), brains_.end(), ref) == brains_.end()) brains_.push_back(ref);
}

void VirtualCameraSystem::remove(CameraBrain& b) {
    std::erase(brains_, Ref<CameraBrain>(b));
}

void VirtualCameraSystem::onPhysicsStep(float dt) {
    // Loops over a copy, so a tick that adds or removes a brain cannot invalidate the iteration;
    // the late update does the same.
    std::vector<Ref<CameraBrain>> brains = brains_;
    for (const Ref<CameraBrain>& r : brains) {
        CameraBrain* b = r.get();
        if (!b) continue;
        const bool fixedBlend = b->blendUpdateMethod == BrainUpdate::FixedUpdate;
        // The second argument is true only in the pass that blendUpdateMethod selects. A brain
        // with a fixed updateMethod and a non-fixed blend gets false here and true in the late
        // update, so the flag is set in one kind of pass and not in both.
        if (fixedBlend || b->updateMethod == BrainUpdate::FixedUpdate) b->tick(dt, fixedBlend);
    }
}

void VirtualCameraSystem::onLateUpdate(float dt) {
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& r) { return !r; });
    std::erase_if(brains_, [](const Ref<CameraBrain>& r) { return !r; });
    std::vector<Ref<CameraBrain>> brains = brains_;
    for (const Ref<CameraBrain>& r : brains) {
        CameraBrain* b = r.get();
        if (!b) continue;
        const bool fixedBlend = b->blendUpdateMethod == BrainUpdate::FixedUpdate;
        // With both settings fixed, the physics step has done all the work already.
        if (fixedBlend && b->updateMethod == BrainUpdate::FixedUpdate) continue;
        b->tick(b->ignoreTimeScale ? Time::unscaledDeltaTime() : dt, !fixedBlend);
    }
}

}  // namespace wh
