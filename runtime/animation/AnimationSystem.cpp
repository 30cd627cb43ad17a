#include "runtime/animation/AnimationSystem.h"

#include <algorithm>

#include "runtime/core/Application.h"

namespace wh {
namespace {
template <class T>
void addUnique(std::vector<Ref<T>>& list, T& item) {
    HandleId id = item.handle();
    for (const Ref<T>& r : list)
        if (r.id() == id) return;
    list.push_back(Ref<T>(item));
}

// Removal only clears the slot: the list may be walked at this moment (an
// animation event can disable another animator), so it is compacted next frame.
template <class T>
void clearSlot(std::vector<Ref<T>>& list, const T& item) {
    HandleId id = item.handle();
    for (Ref<T>& r : list)
        if (r.id() == id) r.reset();
}

template <class T>
void compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

AnimationSystem& AnimationSystem::get() {
    return Application::current().serviceOrCreate<AnimationSystem>();
}

AnimationSystem* AnimationSystem::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<AnimationSystem>() : nullptr;
}

void AnimationSystem::add(Animator& animator) {
    addUnique(animators_, animator);
}
void AnimationSystem::remove(const Animator& animator) {
    clearSlot(animators_, animator);
}
void AnimationSystem::add(Animation& animation) {
    addUnique(players_, animation);
}
void AnimationSystem::remove(const Animation& animation) {
    clearSlot(players_, animation);
}

void AnimationSystem::onUpdate(float dt) {
    compact(animators_);
    compact(players_);
    Application& app = Application::current();
    // Indexed loops with the size taken up front: animators enabled during this pass
    // start next frame, and the vector may grow while we walk it.
    const std::size_t animatorCount = animators_.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        app.guarded(*a, "advance", [&] { a->advance(dt); });
        if (a->ikPass && animators_[i] && a->isActiveAndEnabled()) runIKPass(*a);
    }
    const std::size_t playerCount = players_.size();
    for (std::size_t i = 0; i < playerCount; ++i) {
        Animation* p = players_[i].get();
        if (!p || !p->isActiveAndEnabled()) continue;
        app.guarded(*p, "advance", [&] { p->advance(dt); });
    }
}

void AnimationSystem::runIKPass(Animator& animator) {
    Application& app = Application::current();
    Ref<Animator> keep(animator);
    for (Component* c : animator.gameObject().components()) {
        // A hook may destroy the animator; the remaining hooks have nothing to pose.
        if (!keep) return;
        if (!c->isActiveAndEnabled()) continue;
        app.guarded(*c, "onAnimatorIK", [&] { c->onAnimatorIK(0); });
    }
}

}  // namespace wh
