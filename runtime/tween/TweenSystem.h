#pragma once
// Runs the float tweens: once per frame, after the components' onUpdate, every
// live tween advances by the frame's scaled (or real) seconds and reports.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/tween.h"
#include "runtime/core/Service.h"

namespace wh {

struct TweenRecord {
    TweenId id = 0;
    Ref<GameObject> owner;
    /// Set when a component owns the tween; its destruction stops the tween too.
    Ref<Component> component;
    bool componentOwned = false;
    /// True while every owner is alive.
    bool ownersAlive() const { return owner && (!componentOwned || component); }
    float from = 0, to = 1;
    /// Seconds from the end of the delay to the end value.
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    /// Seconds counted so far, delay included.
    float elapsed = 0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    bool finished = false;
};

class TweenSystem : public Service {
public:
    /// Runs in the Motion phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Motion; }
    /// The running Application's tween service, created on first use.
    static TweenSystem& get();
    /// The running Application's tween service if it exists (never creates one).
    static TweenSystem* find();

    /// Registers a tween from `from` to `to` over seconds; it first moves next update.
    TweenId start(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate);
    /// As start, owned by a component (and, for cancelAll, its object).
    TweenId start(Component& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate);
    /// The live tween with id, or nullptr.
    TweenRecord* record(TweenId id);
    /// Ends a tween, optionally running its complete callback now.
    void cancel(TweenId id, bool callComplete);
    /// Ends every tween of owner, without callbacks.
    void cancelAll(const GameObject& owner);
    /// True while the tween waits or moves and its owner lives.
    bool isTweening(TweenId id);
    /// True while owner has a tween waiting or moving.
    bool isTweening(const GameObject& owner);
    /// Tweens waiting or moving.
    std::size_t liveCount() const;

    /// Advances every tween by dt seconds of scaled time (or the frame's real seconds).
    void onUpdate(float dt) override;

private:
    void run(TweenRecord& t, float dt);
    void fail(TweenRecord& t, const char* callback, const std::string& what);

    // Tweens started from inside a callback wait in incoming_ so records being
    // walked never move.
    std::vector<TweenRecord> tweens_;
    std::vector<TweenRecord> incoming_;
    bool updating_ = false;
    TweenId nextId_ = 1;
};

}  // namespace wh
