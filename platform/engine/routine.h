#pragma once
// Routines: a component's operation that runs over several frames.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           light.setEnabled(!light.enabled());
//           co_await waitSeconds(0.5f);
//       }
//   }
//   ... StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. It resumes in the routine
// phase of the frame once its wait is over, and it is stopped (its frame simply
// destroyed) when its component's object is deactivated, when the component is
// destroyed, or by StopRoutine. Scaled waits do not advance while the time scale is 0.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace wh {

/// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

class Routine {
public:
    enum class Wait { None, ScaledSeconds, RealSeconds, Frames, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;  // game time or real time, by wait kind
        std::uint64_t resumeFrame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
double routineNow(Routine::Wait kind);
std::uint64_t routineFrame();

struct WaitAwaiter {
    Routine::Wait kind;
    double amount;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = kind;
        if (kind == Routine::Wait::Frames) {
            p.resumeFrame = routineFrame() + static_cast<std::uint64_t>(amount);
        } else if (kind == Routine::Wait::Until) {
            p.until = std::move(until);
        } else {
            p.resumeAt = routineNow(kind) + amount;
        }
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits seconds of scaled game time (frozen while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(float seconds) {
    return {Routine::Wait::ScaledSeconds, seconds, {}};
}
/// Waits seconds of real (unscaled) time.
inline detail::WaitAwaiter waitRealSeconds(float seconds) {
    return {Routine::Wait::RealSeconds, seconds, {}};
}
/// Waits until the next frame's routine phase.
inline detail::WaitAwaiter nextFrame() {
    return {Routine::Wait::Frames, 1, {}};
}
/// Waits until condition returns true (tested once per frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Routine::Wait::Until, 0, std::move(condition)};
}

}  // namespace wh
