#include "runtime/animation/AnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"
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

namespace {
Animator* animatorAt(HandleId id) {
    void* p = handles::resolve(id);
    return p ? static_cast<Animator*>(static_cast<Component*>(p)) : nullptr;
}
}  // namespace

void AnimationSystem::add(Animator& animator) {
    std::size_t& slot = animator.serviceSlot_;
    if (slot < animators_.size() && animators_[slot].id == animator.handle()) return;
    slot = animators_.size();
    Entry e;
    e.id = animator.handle();
    // Handles of a herd's copies step evenly: hash them, or whole herds would share a phase.
    e.phase = std::uint32_t((animator.handle() * 0x9E3779B97F4A7C15ull) >> 58);
    e.distanceRates = animator.distanceRates;
    animators_.push_back(e);
}
void AnimationSystem::remove(const Animator& animator) {
    // Only the slot is cleared: the list may be walked at this moment.
    const std::size_t slot = animator.serviceSlot_;
    if (slot < animators_.size() && animators_[slot].id == animator.handle()) {
        // The time taken and not run stays with the animator, for when it runs again.
        const_cast<Animator&>(animator).pending_ += animators_[slot].carried;
        animators_[slot] = Entry{};
        animatorsDirty_ = true;
    }
}
float AnimationSystem::carriedSeconds(const Animator& animator) const {
    const std::size_t slot = animator.serviceSlot_;
    if (slot < animators_.size() && animators_[slot].id == animator.handle())
        return animators_[slot].carried;
    return 0;
}

void AnimationSystem::compactAnimators() {
    if (!animatorsDirty_) return;
    animatorsDirty_ = false;
    std::erase_if(animators_, [](const Entry& e) { return e.id == 0; });
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animatorAt(animators_[i].id)) a->serviceSlot_ = i;
}
void AnimationSystem::add(Animation& animation) {
    addUnique(players_, animation);
}
void AnimationSystem::remove(const Animation& animation) {
    clearSlot(players_, animation);
}

int AnimationSystem::framesPerRun(float viewDistance, bool beyondFarClip) {
    if (!std::isfinite(viewDistance)) return 16;
    if (beyondFarClip) return 16;
    if (viewDistance <= kFullRateDistance) return 1;
    if (viewDistance <= kHalfRateDistance) return 2;
    if (viewDistance <= kQuarterRateDistance) return 4;
    return 8;
}

float AnimationSystem::lensScale(float fieldOfView) {
    const float fov = std::isfinite(fieldOfView) && fieldOfView >= 1.0f && fieldOfView <= 179.0f
                          ? fieldOfView
                          : 60.0f;
    // How large a thing looks goes with 1 / (tan(fov / 2) × distance): a 6 degree scope
    // shows an animal at 300 m as a 60 degree lens shows it at about 32 m.
    return std::tan(glm::radians(fov) * 0.5f) / std::tan(glm::radians(30.0f));
}

float AnimationSystem::viewDistance(Vec3 eye, Vec3 point, float fieldOfView) {
    return glm::length(point - eye) * lensScale(fieldOfView);
}

void AnimationSystem::onUpdate(float dt) {
    compactAnimators();
    compact(players_);
    Application& app = Application::current();
    // Without a camera nobody looks: every animator keeps the full rate.
    const Camera* camera = Camera::main();
    const Vec3 eye = camera ? camera->transform().position() : Vec3(0);
    const float lens = lensScale(camera ? camera->fieldOfView : 60.0f);
    const float farClip = camera ? camera->farClipPlane : 0.0f;
    // A non-finite frame time would poison the carried time for good.
    const float taken = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    const std::uint64_t frame = app.clock().frameCount;
    // Indexed loops with the size taken up front: animators enabled during this pass
    // start next frame, and the vector may grow while we walk it.
    const std::size_t animatorCount = animators_.size();
    // First, from the packed records alone, which animators run this frame: the run pass
    // can then fetch each one (and its object) a few runs ahead, which hides most of the
    // memory waits that are nearly all of a run's cost with thousands of animals.
    due_.clear();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        Entry& e = animators_[i];
        if (e.id == 0) continue;
        if (e.fresh) {
            // Placed after it was enabled (a spawner's copy): read where it stands now.
            if (Animator* a = animatorAt(e.id)) {
                e.at = a->transform().position();
                e.distanceRates = a->distanceRates;
            }
            e.fresh = false;
        }
        int every = 1;
        if (camera && e.distanceRates) {
            const Vec3 d = e.at - eye;
            const bool beyond = farClip > 0 && glm::dot(d, d) > farClip * farClip;
            every = framesPerRun(glm::length(d) * lens, beyond);
        }
        // Every rate is a power of two: a mask, not a division, for each of thousands.
        // One that sits this frame out is owed its time now; a due one takes it when it runs,
        // so one stopped before its turn (an earlier run's event) gets none of this frame.
        if (((frame + e.phase) & (std::uint64_t(every) - 1)) == 0)
            due_.push_back(std::uint32_t(i));
        else
            e.carried += taken;
    }
    // Runs this many ahead: first the animator's handle slot (the table is large and read
    // in no order), then the animator, then its object's placement and its parameter
    // values, each once the one before has arrived.
    constexpr std::size_t kFetchSlot = 24, kFetchAnimator = 12, kFetchParts = 6;
    // The run pass walks the due slots only: the animators that sit this frame out are
    // not looked at again.
    const std::size_t dueCount = due_.size();
    for (std::size_t k = 0; k < dueCount; ++k) {
        if (k + kFetchSlot < dueCount) {
            const auto slot = std::uint32_t(animators_[due_[k + kFetchSlot]].id);
            if (slot < handles::table::slotCount) __builtin_prefetch(&handles::table::slots[slot]);
        }
        if (k + kFetchAnimator < dueCount) {
            if (const Animator* b = animatorAt(animators_[due_[k + kFetchAnimator]].id)) {
                const char* p = reinterpret_cast<const char*>(b);
                __builtin_prefetch(p);
                __builtin_prefetch(p + 64);
                __builtin_prefetch(p + 128);
                __builtin_prefetch(p + 192);
            }
        }
        if (k + kFetchParts < dueCount) {
            if (const Animator* b = animatorAt(animators_[due_[k + kFetchParts]].id)) {
                const char* t = reinterpret_cast<const char*>(&b->gameObject().transform());
                __builtin_prefetch(t);
                __builtin_prefetch(t + 48);
                if (!b->values_.empty()) __builtin_prefetch(b->values_.data());
            }
        }
        // Indexed afresh each time: an event of an earlier run may have cleared this slot
        // or grown the list.
        Entry& e = animators_[due_[k]];
        if (e.id == 0) continue;
        Animator* a = animatorAt(e.id);
        if (!a) {
            // Destroyed without leaving the list: forget it.
            e = Entry{};
            animatorsDirty_ = true;
            continue;
        }
        if (!a->isActiveAndEnabled()) continue;
        e.at = a->gameObject().transform().position();
        e.distanceRates = a->distanceRates;
        const float seconds = e.carried + taken;
        e.carried = 0;
        const HandleId id = e.id;
        // e may move from here on: an event can enable another animator.
        app.guarded(*a, "advance", [&] { a->advanceEvery(seconds, 1); });
        if (a->ikPass && animatorAt(id) && a->isActiveAndEnabled()) runIKPass(*a);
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
    // Handles taken first: a hook may add or destroy components of the object.
    HandleId hooks[16];
    std::vector<HandleId> more;
    std::size_t count = 0;
    animator.gameObject().forEachComponent([&](Component& c) {
        if (count < std::size(hooks))
            hooks[count++] = c.handle();
        else
            more.push_back(c.handle());
    });
    auto run = [&](HandleId id) {
        auto* c = static_cast<Component*>(handles::resolve(id));
        if (!c || !c->isActiveAndEnabled()) return;
        app.guarded(*c, "onAnimatorIK", [&] { c->onAnimatorIK(0); });
    };
    for (std::size_t i = 0; i < count; ++i) {
        // A hook may destroy the animator; the remaining hooks have nothing to pose.
        if (!keep) return;
        run(hooks[i]);
    }
    for (HandleId id : more) {
        if (!keep) return;
        run(id);
    }
}

}  // namespace wh
