// Timed calls and routines. Timed calls sit in two heaps (scaled and real time),
// so a frame costs only the calls that are due, however many are pending.
// Cancelled calls stay in the heap and are skipped by their generation.
#include <algorithm>

#include "runtime/core/Application.h"

namespace wh {

void Application::callAfter(Component& owner, std::string_view name, float seconds, bool realtime,
                            std::function<void()> fn) {
    std::uint32_t slot;
    if (!freeTimers_.empty()) {
        slot = freeTimers_.back();
        freeTimers_.pop_back();
    } else {
        slot = std::uint32_t(timers_.size());
        timers_.emplace_back();
    }
    Component::CallName& n = owner.callName(name);
    ++n.pending;
    Timer& t = timers_[slot];
    t.owner = RefBase(owner.handle());
    t.name = n.name;
    t.fn = std::move(fn);
    // Records the name's current epoch. cancelCalls bumps it, so this call is later recognised as
    // cancelled, while calls made after the cancellation carry the new epoch and still run.
    t.nameEpoch = n.epoch;
    t.live = true;
    // A new generation ties the key below to this use of the slot; a key left from an earlier use
    // no longer matches.
    ++t.generation;
    double now = realtime ? clock_.unscaledTime : clock_.time;
    // A negative delay counts as 0. With the clock at 10.0 and a delay of 1.5 the call is due at
    // 11.5. The sequence number increases with each call, which lets runTimers tell new calls from
    // old.
    TimerKey key{now + std::max(0.0f, seconds), timerSeq_++, slot, t.generation};
    (realtime ? realTimers_ : scaledTimers_).push(key);
}

void Application::cancelCalls(Component& owner, std::string_view name, bool all) {
    if (!owner.schedule_) return;
    for (auto& n : owner.schedule_->callNames)
        if (all || n.name == name) {
            // Nothing is taken out of the heap: queued calls keep the old epoch and runTimers
            // drops them. pending goes to 0 at once, so isCallPending is right straight away.
            ++n.epoch;
            n.pending = 0;
        }
}

bool Application::isCallPending(const Component& owner, std::string_view name) const {
    if (!owner.schedule_) return false;
    for (auto& n : owner.schedule_->callNames)
        if (n.name == name) return n.pending > 0;
    return false;
}

void Application::runTimers() {
    // Calls scheduled while this phase runs wait for the next frame, even with a 0 s delay.
    const std::uint64_t seqLimit = timerSeq_;
    // Pass 0 runs scaled calls and pass 1 real-time ones, both against the same sequence limit, so
    // a real-time call scheduled by a scaled one also waits.
    for (int pass = 0; pass < 2; ++pass) {
        TimerHeap& heap = pass == 0 ? scaledTimers_ : realTimers_;
        const double now = pass == 0 ? clock_.time : clock_.unscaledTime;
        std::vector<TimerKey> later;
        while (!heap.empty() && heap.top().due <= now) {
            TimerKey key = heap.top();
            heap.pop();
            // Set aside rather than pushed straight back, as a key that is already due would
            // return to the top and the loop would not end.
            if (key.seq >= seqLimit) {
                later.push_back(key);
                continue;
            }
            Timer& t = timers_[key.slot];
            if (!t.live || t.generation != key.generation) continue;
            // Everything needed is moved or copied out and the slot released before the call runs,
            // because the function may schedule more calls, which can reuse this slot or make
            // timers_ grow.
            std::function<void()> fn = std::move(t.fn);
            RefBase owner = t.owner;
            std::string name = std::move(t.name);
            std::uint32_t epoch = t.nameEpoch;
            t.live = false;
            t.fn = nullptr;
            ++t.generation;
            freeTimers_.push_back(key.slot);
            auto* c = static_cast<Component*>(handles::resolve(owner.id()));
            if (!c || c->destroyed_ || !fn) continue;
            Component::CallName& n = c->callName(name);
            if (n.epoch != epoch) continue;  // cancelled after it was queued
            // Done after the epoch check, as a cancelled name already had its count set to 0, and
            // before the call, so the function does not see itself as pending.
            --n.pending;
            guarded(*c, "CallAfter", fn);
        }
        for (const TimerKey& k : later)
            heap.push(k);
    }
}

RoutineId Application::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        Log::warning(std::string(owner.typeName()) + " on " +
                     (owner.owner_ ? owner.owner_->path() : "?") +
                     ": a routine cannot start while its object is inactive.");
        // A refused routine has to be destroyed here, since release() gave up its ownership.
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutine_++;
    RoutineId outer = resumingRoutine_;
    resumingRoutine_ = id;
    // Runs at once up to the first suspension, so a routine that never waits finishes here and is
    // not added to routines_.
    h.resume();
    resumingRoutine_ = outer;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            reportFault(owner, "routine", e.what());
        } catch (...) {
            reportFault(owner, "routine", "unknown exception");
        }
        h.destroy();
        return id;
    }
    if (h.done()) {
        h.destroy();
        return id;
    }
    // Taken after the first run, not before: a routine started inside that run is appended first
    // and must have the lower number, or routines_ would not be sorted as routineBySeq's binary
    // search needs.
    const std::uint64_t seq = nextRoutineSeq_++;
    routines_.push_back({id, seq, RefBase(owner.handle()), h, false});
    owner.schedule().routineSeqs.push_back(seq);
    noteWait(routines_.back());
    // The routine's first run may already have stopped its owner.
    if (!handles::resolve(owner.handle()) || !owner.owner_->activeInHierarchy_)
        stopRoutineSlot(routines_.back());
    return id;
}

void Application::stopRoutineSlot(RoutineSlot& slot) {
    if (slot.stopped) return;
    slot.stopped = true;
    // A routine that stops itself is destroyed after it suspends, not while it runs.
    if (slot.id != resumingRoutine_ && slot.handle) {
        slot.handle.destroy();
        slot.handle = {};
    }
}

Application::RoutineSlot* Application::routineBySeq(std::uint64_t seq) {
    auto at = std::lower_bound(routines_.begin(), routines_.end(), seq,
                               [](const RoutineSlot& r, std::uint64_t s) { return r.seq < s; });
    return at != routines_.end() && at->seq == seq ? &*at : nullptr;
}

void Application::stopRoutine(Component& owner, RoutineId id) {
    if (!owner.schedule_) return;
    for (std::uint64_t seq : owner.schedule_->routineSeqs)
        if (RoutineSlot* r = routineBySeq(seq); r && r->id == id && r->owner.id() == owner.handle())
            stopRoutineSlot(*r);
}

void Application::stopRoutines(Component& owner) {
    // Many objects destroyed together each stop their own routines: looking only at the
    // owner's own keeps that linear in the number of objects, not quadratic.
    if (!owner.schedule_) return;
    for (std::uint64_t seq : owner.schedule_->routineSeqs)
        if (RoutineSlot* r = routineBySeq(seq); r && r->owner.id() == owner.handle())
            stopRoutineSlot(*r);
}

void Application::noteWait(RoutineSlot& slot) {
    const auto& p = slot.handle.promise();
    slot.wait = p.wait;
    // Kept in the slot so runRoutines can pass over a sleeper without touching its coroutine
    // frame. Frame numbers are stored as double to share the field with times.
    slot.wakeAt = p.wait == Routine::Wait::Frames ? double(p.resumeFrame) : p.resumeAt;
}

void Application::runRoutines() {
    // The count is fixed up front, so routines started during this pass first resume in a later
    // one.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RoutineSlot& r = routines_[i];
        if (r.stopped) continue;
        // Still asleep: nothing else about it can change before it wakes.
        if ((r.wait == Routine::Wait::ScaledSeconds && clock_.time < r.wakeAt) ||
            (r.wait == Routine::Wait::RealSeconds && clock_.unscaledTime < r.wakeAt) ||
            (r.wait == Routine::Wait::Frames && double(clock_.frameCount) < r.wakeAt))
            continue;
        auto* c = static_cast<Component*>(handles::resolve(routines_[i].owner.id()));
        if (!c || c->destroyed_ || !c->owner_->activeInHierarchy_) {
            // An owner found gone or inactive when the routine wakes ends it for good; becoming
            // active again does not bring it back.
            stopRoutineSlot(routines_[i]);
            continue;
        }
        Routine::Handle h = routines_[i].handle;
        auto& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
                ready = true;
                break;
            case Routine::Wait::ScaledSeconds:
                ready = clock_.time >= p.resumeAt;
                break;
            case Routine::Wait::RealSeconds:
                ready = clock_.unscaledTime >= p.resumeAt;
                break;
            case Routine::Wait::Frames:
                ready = clock_.frameCount >= p.resumeFrame;
                break;
            case Routine::Wait::Until:
                guarded(*c, "routine", [&] { ready = !p.until || p.until(); });
                break;
        }
        if (!ready) continue;
        RoutineId id = routines_[i].id;
        resumingRoutine_ = id;
        h.resume();
        resumingRoutine_ = 0;
        // routines_ may have grown while the routine ran; index again.
        RoutineSlot& slot = routines_[i];
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                // The owner may have been destroyed while the routine ran, so it is looked up
                // again before c is used.
                if (handles::resolve(slot.owner.id())) reportFault(*c, "routine", e.what());
            } catch (...) {
                if (handles::resolve(slot.owner.id()))
                    reportFault(*c, "routine", "unknown exception");
            }
            p.error = nullptr;
            slot.stopped = false;
            stopRoutineSlot(slot);
        } else if (slot.stopped || h.done()) {
            // If the routine stopped itself, only the flag was set while it ran. Clearing it lets
            // stopRoutineSlot go through and destroy the handle, now that resumingRoutine_ is 0.
            slot.stopped = false;
            stopRoutineSlot(slot);
        } else {
            noteWait(slot);
        }
    }
    // Owners forget the routines that ended, so their lists hold only what may still run.
    for (const RoutineSlot& r : routines_) {
        if (!r.stopped) continue;
        auto* owner = static_cast<Component*>(handles::resolve(r.owner.id()));
        if (owner && owner->schedule_) std::erase(owner->schedule_->routineSeqs, r.seq);
    }
    // remove_if keeps the order of the rest, so routines_ stays sorted by seq.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineSlot& r) { return r.stopped; }),
                    routines_.end());
}

}  // namespace wh
