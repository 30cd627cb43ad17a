#pragma once
// Float tweens: a value moved from a to b over a duration, after a delay, along
// an easing curve, reported through callbacks.
//
//   Tween::value(gameObject(), 0.95f, target, 3.0f, [this](float v) { bar.value = v; })
//       .delay(0.5f)
//       .ease(Ease::InBack);
//
// Tweens advance once per frame on scaled time (or real time when asked). Each
// belongs to an owner object: destroying the owner stops its tweens, so no
// callback ever runs after the owner is gone.
#include <cstdint>
#include <functional>

namespace wh {

class GameObject;
class Component;

/// Easing curves: f(0) = 0 and f(1) = 1 for all of them.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,   ///< pulls back below 0 first, then accelerates to 1
    OutBack,  ///< overshoots above 1, then settles
    InOutBack,
    InBounce,
    OutBounce,  ///< reaches 1 and bounces on it like a dropped ball
    InOutBounce,
    InElastic,
    OutElastic,  ///< overshoots and rings around 1
};

/// The eased progress for t in 0..1 (t is clamped).
float EaseValue(Ease ease, float t);

/// Identifies a tween; 0 is none.
using TweenId = std::uint64_t;

/// The handle Tween::value returns; its setters configure the tween before its first
/// frame (setting them later still works and takes effect from the next frame).
class TweenHandle {
public:
    /// A handle to no tween (its setters do nothing).
    TweenHandle() = default;
    /// A handle to the tween id.
    explicit TweenHandle(TweenId id) : id_(id) {}
    /// The tween's id, for Tween::cancel.
    TweenId id() const { return id_; }

    /// Seconds to wait before the value starts to move (no callback meanwhile).
    TweenHandle& delay(float seconds);
    /// The curve the value follows (default Linear).
    TweenHandle& ease(Ease ease);
    /// Counts real seconds instead of scaled game time (runs while the game is paused).
    TweenHandle& unscaled(bool useRealTime = true);
    /// Called every frame the tween moves, with the eased value (the last call gets b).
    TweenHandle& onUpdate(std::function<void(float)> fn);
    /// Called once after the last update, when the tween reaches b.
    TweenHandle& onComplete(std::function<void()> fn);

private:
    TweenId id_ = 0;
};

namespace Tween {
/// Starts a tween of a float from `from` to `to` over seconds (scaled time by default),
/// owned by owner.
TweenHandle value(GameObject& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate = {});
/// As above, owned by a component: the tween also stops when that component is destroyed
/// (use it when the callbacks capture the component), and belongs to its object for
/// cancelAll.
TweenHandle value(Component& owner, float from, float to, float seconds,
                  std::function<void(float)> onUpdate = {});
/// Stops a tween; with callComplete its complete callback runs now. Unknown ids are ignored.
void cancel(TweenId id, bool callComplete = false);
/// Stops every tween owned by owner (no callbacks).
void cancelAll(GameObject& owner);
/// True while the tween waits or moves.
bool isTweening(TweenId id);
/// True while owner has a tween waiting or moving.
bool isTweening(GameObject& owner);
}  // namespace Tween

}  // namespace wh
