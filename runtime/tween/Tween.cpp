// The game-facing tween calls, forwarding to the running Application's TweenSystem.
#include "platform/tween.h"

#include "platform/engine/component.h"
#include "runtime/tween/TweenSystem.h"

namespace wh {
namespace {
// Looks the record up afresh on every call, because a kept pointer would go stale when the
// system's lists grow or shrink. Null for an ended tween or when there is no system, which turns
// the handle's setters into no-ops that still chain.
TweenRecord* live(TweenId id) {
    TweenSystem* s = TweenSystem::find();
    return s ? s->record(id) : nullptr;
}
}  // namespace

TweenHandle& TweenHandle::delay(float seconds) {
    // Negative and NaN delays both become 0, since neither compares greater than 0.
    if (TweenRecord* t = live(id_)) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}
TweenHandle& TweenHandle::ease(Ease ease) {
    if (TweenRecord* t = live(id_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::unscaled(bool useRealTime) {
    if (TweenRecord* t = live(id_)) t->unscaled = useRealTime;
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    // Replaces the callback passed to Tween::value; a tween holds only one.
    if (TweenRecord* t = live(id_)) t->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (TweenRecord* t = live(id_)) t->onComplete = std::move(fn);
    return *this;
}

namespace Tween {
TweenHandle value(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate) {
    // Starting uses get(), which creates the system if needed. The calls below use find(), as
    // without a system there is nothing to cancel or report.
    return TweenHandle(TweenSystem::get().start(owner, from, to, seconds, std::move(onUpdate)));
}
TweenHandle value(Component& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate) {
    // With a component as owner, the tween also stops when that component is destroyed while its
    // object lives on.
    return TweenHandle(TweenSystem::get().start(owner, from, to, seconds, std::move(onUpdate)));
}
void cancel(TweenId id, bool callComplete) {
    if (TweenSystem* s = TweenSystem::find()) s->cancel(id, callComplete);
}
void cancelAll(GameObject& owner) {
    if (TweenSystem* s = TweenSystem::find()) s->cancelAll(owner);
}
bool isTweening(TweenId id) {
    TweenSystem* s = TweenSystem::find();
    return s && s->isTweening(id);
}
bool isTweening(GameObject& owner) {
    TweenSystem* s = TweenSystem::find();
    return s && s->isTweening(owner);
}
}  // namespace Tween

}  // namespace wh
