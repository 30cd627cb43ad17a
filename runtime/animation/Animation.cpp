// The legacy clip player. Clips carry their own time and weight; a cross-fade
// is a set of weight ramps (target to 1, the rest to 0), and a queued clip
// starts once nothing else is still playing. A ClampForever clip that reached
// its end holds its pose but no longer holds up the queue.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "runtime/animation/AnimationSystem.h"

namespace wh {

// Maps the running time to a position within the clip, 0 to 1. With length 2 and time 3.5 that is
// 1.75 cycles: Loop gives 0.75, PingPong is on its way back at 0.25, and the clamped modes give 1.
// A clip without length counts as one finished cycle, which avoids dividing by zero.
float AnimationClipState::normalizedTime() const {
    float cycles = length > 0 ? time / length : 1.0f;
    switch (wrapMode) {
        case WrapMode::Loop:
            return cycles - std::floor(cycles);
        case WrapMode::PingPong: {
            float p = std::fmod(cycles, 2.0f);
            return p > 1 ? 2 - p : p;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(cycles, 0.0f, 1.0f);
    }
    return 0;
}

// Names stay unique: adding a known name changes that clip in place, so the indices held by fades_
// and queue_ remain valid and its time and weight carry on.
Animation& Animation::addClip(std::string name, float length, WrapMode wrap) {
    for (AnimationClipState& c : clips_) {
        if (c.name == name) {
            c.length = length;
            c.wrapMode = wrap;
            return *this;
        }
    }
    AnimationClipState c;
    c.name = std::move(name);
    c.length = length;
    c.wrapMode = wrap;
    clips_.push_back(std::move(c));
    return *this;
}

// Returns -1 for an unknown name and warns once per name, whichever call came first, so a call
// repeated each frame does not flood the log.
int Animation::indexOf(std::string_view name, const char* call) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    std::string key(name);
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        std::string where = handle() ? gameObject().path() : std::string("(unattached)");
        Log::warning(where + ": Animation." + call + ": clip \"" + key + "\" does not exist");
    }
    return -1;
}

// Leaves the weight to the caller: play sets it to 1, crossFade starts from 0.
void Animation::restart(AnimationClipState& c) {
    c.time = 0;
    c.enabled = true;
}

// A hard cut to one clip. An unknown name returns before anything changes. The queue is left
// alone, which advance relies on when it starts a queued clip while more are waiting.
bool Animation::play(std::string_view name) {
    int idx = indexOf(name, "play");
    if (idx < 0) return false;
    fades_.clear();
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        AnimationClipState& c = clips_[i];
        if (int(i) == idx) {
            restart(c);
            c.weight = 1;
        } else {
            c.enabled = false;
            c.weight = 0;
        }
    }
    return true;
}

// Only records the ramps; advance moves the weights. Fading from A at weight 1 to a stopped B over
// 0.5 seconds leaves both at 0.5 after 0.25 seconds.
bool Animation::crossFade(std::string_view name, float fadeSeconds) {
    if (fadeSeconds <= 0) return play(name);
    int idx = indexOf(name, "crossFade");
    if (idx < 0) return false;
    fades_.clear();
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        AnimationClipState& c = clips_[i];
        if (int(i) == idx) {
            // A target that is already running keeps its time and weight, so reversing a half-done
            // fade continues without a jump.
            if (!c.enabled) {
                restart(c);
                c.weight = 0;
            }
            fades_.push_back({int(i), c.weight, 1, 0, fadeSeconds});
        } else if (c.enabled) {
            fades_.push_back({int(i), c.weight, 0, 0, fadeSeconds});
        }
    }
    return true;
}

bool Animation::playQueued(std::string_view name) {
    int idx = indexOf(name, "playQueued");
    if (idx < 0) return false;
    // A ClampForever clip holding its last pose still counts as playing here, so the new clip is
    // queued and the next advance starts it.
    if (!isPlaying()) return play(name);
    queue_.push_back(idx);
    return true;
}

void Animation::stop() {
    for (AnimationClipState& c : clips_) {
        c.enabled = false;
        c.weight = 0;
        c.time = 0;
    }
    fades_.clear();
    queue_.clear();
}

// Stops one clip and drops its ramp; other fades and the queue carry on.
void Animation::stop(std::string_view name) {
    int idx = indexOf(name, "stop");
    if (idx < 0) return;
    AnimationClipState& c = clips_[idx];
    c.enabled = false;
    c.weight = 0;
    c.time = 0;
    std::erase_if(fades_, [&](const Fade& f) { return f.clip == idx; });
}

// An unknown name is simply not playing; unlike indexOf, this gives no warning.
bool Animation::isPlaying(std::string_view name) const {
    for (const AnimationClipState& c : clips_)
        if (c.name == name) return c.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(),
                       [](const AnimationClipState& c) { return c.enabled; });
}

const AnimationClipState* Animation::clip(std::string_view name) const {
    for (const AnimationClipState& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

// The order matters: times move first, so a Once clip that ends is off before the fades and the
// queue look at it. Negative steps count as zero.
void Animation::advance(float seconds) {
    float dt = std::max(0.0f, seconds);
    for (AnimationClipState& c : clips_) {
        if (!c.enabled) continue;
        c.time += dt * c.speed;
        if (c.wrapMode == WrapMode::Once && c.time >= c.length) {
            c.time = c.length;
            c.enabled = false;
            c.weight = 0;
        }
    }
    for (Fade& f : fades_) {
        AnimationClipState& c = clips_[f.clip];
        f.elapsed += dt;
        float t = f.duration > 0 ? std::min(1.0f, f.elapsed / f.duration) : 1.0f;
        // A clip that has just ended or was stopped keeps its zero weight instead of being raised
        // again by its ramp.
        if (c.enabled) c.weight = f.from + (f.to - f.from) * t;
        // A clip faded out completely is switched off, so it no longer holds up the queue.
        if (t >= 1 && f.to == 0) {
            c.enabled = false;
            c.weight = 0;
        }
    }
    std::erase_if(
        fades_, [&](const Fade& f) { return f.elapsed >= f.duration || !clips_[f.clip].enabled; });
    if (!queue_.empty()) {
        // A ClampForever clip at its end is exempt, because it stays enabled and would otherwise
        // block the queue for good.
        bool busy = std::any_of(clips_.begin(), clips_.end(), [](const AnimationClipState& c) {
            return c.enabled && !(c.wrapMode == WrapMode::ClampForever && c.time >= c.length);
        });
        if (!busy) {
            // Taken off the queue before it plays, one clip per step; play then switches off any
            // clip still holding its pose.
            int next = queue_.front();
            queue_.erase(queue_.begin());
            play(clips_[next].name);
        }
    }
}

void Animation::onEnable() {
    AnimationSystem::get().add(*this);
    // The default clip starts only once, so disabling and enabling the component again does not
    // restart it.
    if (playAutomatically && !autoPlayed_ && !defaultClip.empty()) {
        autoPlayed_ = true;
        play(defaultClip);
    }
}

void Animation::onDisable() {
    // Uses find() so that removal does not create a system only to take this component out of it.
    if (AnimationSystem* s = AnimationSystem::find()) s->remove(*this);
}

}  // namespace wh
