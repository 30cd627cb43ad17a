/*
 * Keeps the float tweens and advances them on each update, handing every eased value to the
 * tween's callback. start adds a record and returns an id, and record turns that id back into a
 * pointer for later calls. While onUpdate walks tweens_, new tweens go to incoming_ and ended ones
 * are only marked finished; both are settled after the walk, so records stay in place while
 * callbacks start or cancel tweens.
 */
#include "runtime/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log.h"
#include "runtime/core/Application.h"

namespace wh {

TweenSystem& TweenSystem::get() {
    return Application::current().serviceOrCreate<TweenSystem>();
}

TweenSystem* TweenSystem::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<TweenSystem>() : nullptr;
}

TweenId TweenSystem::start(GameObject& owner, float from, float to, float seconds,
                           std::function<void(float)> onUpdate) {
    TweenRecord t;
    t.id = nextId_++;
    t.owner = Ref<GameObject>(owner);
    t.from = from;
    t.to = to;
    // A negative time counts as 0, which makes run jump to the end value as soon as the delay is
    // over.
    t.duration = std::max(0.0f, seconds);
    t.onUpdate = std::move(onUpdate);
    (updating_ ? incoming_ : tweens_).push_back(std::move(t));
    return nextId_ - 1;
}

TweenId TweenSystem::start(Component& owner, float from, float to, float seconds,
                           std::function<void(float)> onUpdate) {
    TweenId id = start(owner.gameObject(), from, to, seconds, std::move(onUpdate));
    TweenRecord* t = record(id);
    t->component = Ref<Component>(owner);
    // Tells a component that was destroyed from one that was never set; the reference is empty in
    // both cases.
    t->componentOwned = true;
    return id;
}

TweenRecord* TweenSystem::record(TweenId id) {
    // Searches both lists, so a tween started inside a callback can be configured at once. The
    // pointer holds only until a list changes.
    for (auto* list : {&tweens_, &incoming_})
        for (TweenRecord& t : *list)
            if (t.id == id && !t.finished) return &t;
    return nullptr;
}

void TweenSystem::cancel(TweenId id, bool callComplete) {
    TweenRecord* t = record(id);
    if (!t) return;
    // Marked before the callback, so cancelling the same id from inside it finds no record and
    // cannot run it twice. The record itself is dropped by a later onUpdate.
    t->finished = true;
    if (callComplete && t->onComplete && t->ownersAlive()) {
        // Moved out first: the callback may start tweens, which may move records.
        auto fn = std::move(t->onComplete);
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error("tween " + std::to_string(id) + ": complete callback failed: " + e.what());
        }
    }
}

void TweenSystem::cancelAll(const GameObject& owner) {
    // Finds component-owned tweens as well, because their records also store the component's
    // object as owner.
    HandleId h = owner.handle();
    for (auto* list : {&tweens_, &incoming_})
        for (TweenRecord& t : *list)
            if (t.owner.id() == h) t.finished = true;
}

bool TweenSystem::isTweening(TweenId id) {
    TweenRecord* t = record(id);
    return t && t->ownersAlive();
}

bool TweenSystem::isTweening(const GameObject& owner) {
    HandleId h = owner.handle();
    for (auto* list : {&tweens_, &incoming_})
        for (const TweenRecord& t : *list)
            if (!t.finished && t.owner.id() == h && t.ownersAlive()) return true;
    return false;
}

std::size_t TweenSystem::liveCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &incoming_})
        for (const TweenRecord& t : *list)
            if (!t.finished && t.ownersAlive()) ++n;
    return n;
}

void TweenSystem::fail(TweenRecord& t, const char* callback, const std::string& what) {
    // The callback that threw may have destroyed the owner first, so its path cannot be taken for
    // granted.
    std::string where = t.owner ? t.owner->path() : std::string("(destroyed)");
    Log::error(where + ": tween " + std::to_string(t.id) + ": " + callback +
               " callback failed: " + what);
    t.finished = true;
}

void TweenSystem::run(TweenRecord& t, float dt) {
    if (t.finished) return;
    if (!t.ownersAlive()) {
        t.finished = true;
        return;
    }
    t.elapsed += dt;
    if (t.elapsed < t.delay) return;
    // With delay 1, duration 2 and elapsed 2, progress is (2 - 1) / 2 = 0.5.
    float progress = t.duration > 0 ? (t.elapsed - t.delay) / t.duration : 1.0f;
    progress = std::min(progress, 1.0f);
    const bool done = progress >= 1;
    // The last step reports the end value itself, so rounding in the curve cannot leave the tween
    // slightly off.
    const float value = done ? t.to : t.from + (t.to - t.from) * EaseValue(t.ease, progress);
    try {
        if (t.onUpdate) t.onUpdate(value);
    } catch (const std::exception& e) {
        return fail(t, "update", e.what());
    }
    // The update callback may have cancelled this tween or destroyed its owner.
    if (t.finished || !t.ownersAlive() || !done) return;
    // Set before the complete callback, which therefore already sees this tween as ended.
    t.finished = true;
    if (t.onComplete) {
        try {
            t.onComplete();
        } catch (const std::exception& e) {
            fail(t, "complete", e.what());
        }
    }
}

void TweenSystem::onUpdate(float dt) {
    const float real = Time::unscaledDeltaTime();
    updating_ = true;
    for (TweenRecord& t : tweens_)
        run(t, t.unscaled ? real : dt);
    updating_ = false;
    // Waits until the walk is over, since erasing would shift the records being visited.
    std::erase_if(tweens_, [](const TweenRecord& t) { return t.finished || !t.ownersAlive(); });
    // Moved over after the walk, so these tweens first advance on the next update. One cancelled
    // meanwhile comes along too; run skips it and the next erase removes it.
    for (TweenRecord& t : incoming_)
        tweens_.push_back(std::move(t));
    incoming_.clear();
}

}  // namespace wh
