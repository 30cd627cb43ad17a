#pragma once
// The input state of one Application run and the feeds into it.
//
// Design: feeds (desktop keyboard and mouse, touch controls, scenario lines) never
// change what the current frame reads directly; they queue events. beginFrame()
// (start of each frame) forgets last frame's edges and applies the queue, so a press
// fed between frames reads "down" for exactly the next frame, and a press and release
// fed together read both down and up in that frame while the key ends released.
// flush() applies the queue without forgetting edges: the UI calls it after routing
// pointer events so presses made by on-screen controls count in the same frame.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "runtime/core/Application.h"
#include "runtime/core/Service.h"

namespace wh {

class InputService : public Service {
public:
    /// Runs in the Input phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Input; }
    /// The current Application's input, created on first use.
    static InputService& get();
    /// The current Application's input if it exists (no Application: nullptr too).
    static InputService* find();

    // ---- feeds ----
    /// A key (KeyCode) went down or up.
    void feedKey(int code, bool down);
    /// Mouse button 0..2 went down or up.
    void feedMouseButton(int button, bool down);
    /// The pointer is now at pixels (origin bottom-left); the move counts as motion.
    void feedPointerPosition(Vec2 pixels);
    /// Pointer motion in pixels without a position (locked cursor).
    void feedPointerMotion(Vec2 delta);
    /// Scroll wheel notches.
    void feedScroll(Vec2 notches);
    /// A named button went down or up (touch buttons, scripts).
    void feedButton(std::string_view name, bool down);
    /// Sets a named axis; the value wins over the keyboard until releaseAxis.
    void setAxis(std::string_view name, float value);
    /// Hands the axis back to its keyboard mapping.
    void releaseAxis(std::string_view name);
    /// Sets the number of fingers held still on the screen (scripts); they are not
    /// routed to the UI.
    void setTouchCount(int count);
    /// A finger event: phase Began, Moved, Stationary, Ended or Canceled at pixels.
    void feedTouch(int fingerId, Vec2 pixels, TouchPhase phase);

    /// A pointer going down, moving or going up, in the order fed this frame: the mouse's
    /// primary button (id -1) and fingers (their ids). The UI routes these.
    struct PointerChange {
        enum Type { Down, Move, Up } type;
        int id;
        Vec2 position;
    };
    const std::vector<PointerChange>& pointerChanges() const { return pointerChanges_; }

    // ---- frame ----
    /// Forgets last frame's edges and applies queued events.
    void beginFrame();
    /// Applies queued events into the current frame.
    void flush();
    void onFrameBegin() override { beginFrame(); }

    // ---- reads (see platform/input.h) ----
    bool key(int code) const { return keysHeld_.count(code) != 0; }
    bool keyDown(int code) const { return keysDown_.count(code) != 0; }
    bool keyUp(int code) const { return keysUp_.count(code) != 0; }
    /// Any key or mouse button held.
    bool anyHeld() const;
    bool anyDown() const { return !keysDown_.empty() || mouseDownMask_ != 0; }
    Vec2 pointer() const { return pointer_; }
    /// Pointer motion this frame in pixels.
    Vec2 pointerDelta() const { return frameMotion_; }
    bool mouse(int b) const { return bit(mouseHeldMask_, b); }
    bool mouseDown(int b) const { return bit(mouseDownMask_, b); }
    bool mouseUp(int b) const { return bit(mouseUpMask_, b); }
    Vec2 scroll() const { return frameScroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    /// Named axis value; raw skips the keyboard easing.
    float axis(std::string_view name, bool raw) const;
    /// Named button held, from any of its sources.
    bool button(std::string_view name) const;
    /// Named button went down this frame (it was not held at the end of the last one).
    bool buttonDown(std::string_view name) const;
    /// Named button went up this frame and no source holds it.
    bool buttonUp(std::string_view name) const;

private:
    enum class Kind { Key, Mouse, Move, Button, Touch };
    struct Event {
        Kind kind;
        int code = 0;
        std::string name;
        bool down = false;
        Vec2 pos{0, 0};
        TouchPhase phase = TouchPhase::Stationary;
    };
    static bool bit(unsigned mask, int b) { return b >= 0 && b < 8 && (mask >> b) & 1u; }
    void apply();
    void rebuildTouches();
    // Keyboard/mouse sources of a named button, plus the fed state.
    bool buttonHeldNow(std::string_view name) const;
    float keyAxisRaw(std::string_view name) const;

    std::vector<Event> queue_;
    std::set<int> keysHeld_, keysDown_, keysUp_;
    unsigned mouseHeldMask_ = 0, mouseDownMask_ = 0, mouseUpMask_ = 0;
    Vec2 pointer_{0, 0};
    Vec2 fedPointer_{0, 0};  // the latest fed position, for presses queued after it
    Vec2 pendingMotion_{0, 0}, frameMotion_{0, 0};
    Vec2 pendingScroll_{0, 0}, frameScroll_{0, 0};
    bool hasPointer_ = false;
    std::set<std::string, std::less<>> fedButtons_;
    // Named buttons held at the end of the previous frame, and this frame's edges.
    std::set<std::string, std::less<>> buttonsHeldBefore_, buttonsDown_, buttonsUp_;
    std::map<std::string, float, std::less<>> axisOverride_;
    // Eased keyboard values of Horizontal and Vertical.
    float smoothH_ = 0, smoothV_ = 0;
    int stillTouches_ = 0;
    std::vector<Touch> fingers_;  // fed fingers, kept across frames until they end
    std::vector<Touch> touches_;  // what this frame reads
    std::vector<PointerChange> pointerChanges_;
};

}  // namespace wh
